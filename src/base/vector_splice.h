// SPDX-License-Identifier: MIT
// Replacing a stretch of a long list in place: what follows the stretch
// moves only when the replacement is longer or shorter, and the list is
// never copied whole. The analysis splices its lists so after an edit, and
// the server's document its line starts.
#pragma once

#include <algorithm>  // std::move
#include <cstddef>
#include <iterator>  // std::make_move_iterator
#include <vector>

namespace blocklang {

/// Replaces values[begin, end) with the values of replacement, moved from it.
template <typename Value>
void spliceVector(std::vector<Value>& values, std::size_t begin, std::size_t end,
                  std::vector<Value>&& replacement) {
    // Sizes are 32 bits in the WebAssembly build, as wide as an offset.
    const auto at = values.begin() + static_cast<std::ptrdiff_t>(begin);
    const auto stop = values.begin() + static_cast<std::ptrdiff_t>(end);
    const std::size_t replaced = end - begin;
    if (replacement.size() <= replaced) {
        const auto last = std::move(replacement.begin(), replacement.end(), at);
        values.erase(last, stop);
        return;
    }
    const auto split = replacement.begin() + static_cast<std::ptrdiff_t>(replaced);
    std::move(replacement.begin(), split, at);
    values.insert(stop, std::make_move_iterator(split), std::make_move_iterator(replacement.end()));
}

}  // namespace blocklang
