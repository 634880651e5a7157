// SPDX-License-Identifier: MIT
// The line rule: a text is cut into lines at line feeds. A carriage return
// directly before a line feed belongs to the line's ending; any other
// carriage return, one that ends the text included, belongs to the line's
// text, where the word rule reads it as a blank. The last line need not end
// with a line feed; a text that ends with one has no empty line after it.
//
// The line reader, the formatter, the analysis and the language server cut
// lines with these functions, so that all of them see the same lines.
#pragma once

#include <cstddef>
#include <string_view>

namespace blocklang {

/// Where the line after the one that begins at start begins: just after
/// its line feed, or text.size() when it has none.
[[nodiscard]] constexpr std::size_t nextLineStart(std::string_view text, std::size_t start) {
    const std::size_t feed = text.find('\n', start);
    return feed == std::string_view::npos ? text.size() : feed + 1;
}

/// The text of a line given its bytes before its line feed: without a
/// carriage return at their end, which belongs to the line's ending.
[[nodiscard]] constexpr std::string_view textBeforeFeed(std::string_view line) {
    if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    return line;
}

/// The text of a line given its bytes, up to and including its line feed
/// when it has one: without the line feed and the carriage return before
/// it. A line without a line feed (the text's last) is its own text.
[[nodiscard]] constexpr std::string_view textOfLine(std::string_view line) {
    if (!line.empty() && line.back() == '\n') {
        line.remove_suffix(1);
        return textBeforeFeed(line);
    }
    return line;
}

}  // namespace blocklang
