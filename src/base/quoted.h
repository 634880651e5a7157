// SPDX-License-Identifier: MIT
// A word in single quotes, as messages name words.
#pragma once

#include <string>
#include <string_view>

namespace blocklang {

/// 'word'. Built by appending: GCC 12 warns falsely about "'" + string.
[[nodiscard]] inline std::string quoted(std::string_view word) {
    std::string text;
    text.reserve(word.size() + 2);
    text += '\'';
    text += word;
    text += '\'';
    return text;
}

}  // namespace blocklang
