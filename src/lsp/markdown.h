// SPDX-License-Identifier: MIT
// Bits of Markdown for hover texts.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

namespace blocklang {

/// text as inline code, fenced by more backticks than any run inside it.
[[nodiscard]] inline std::string inlineCode(std::string_view text) {
    std::size_t longest = 0;
    std::size_t run = 0;
    for (const char byte : text) {
        run = byte == '`' ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    const std::string fence(longest + 1, '`');
    const bool pad = text.empty() || text.front() == '`' || text.back() == '`';
    return fence + (pad ? " " : "") + std::string(text) + (pad ? " " : "") + fence;
}

}  // namespace blocklang
