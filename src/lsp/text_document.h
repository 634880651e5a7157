// SPDX-License-Identifier: MIT
// An open document's text, and its lines as the client cuts them: at
// "\r\n", "\n" and a lone "\r". (A run cuts lines at "\n" alone, so a lone
// "\r" is a line break for the client and a blank inside a line for the
// run; positions are converted through byte offsets, which both agree on.)
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "lsp/position_encoding.h"

namespace blocklang {

struct ClientPosition {
    std::uint32_t line = 0;       // 0-based
    std::uint32_t character = 0;  // code units in the session's encoding
};

class TextDocument {
public:
    explicit TextDocument(std::string content = {});

    [[nodiscard]] const std::string& text() const { return bytes; }

    /// The number of lines as the client counts them: one more than breaks.
    [[nodiscard]] std::uint32_t lineCount() const {
        return static_cast<std::uint32_t>(lineStarts.size());
    }

    /// The byte offset of position, clamped to its line (and the last line).
    [[nodiscard]] std::size_t offsetOf(ClientPosition position, PositionEncoding encoding) const;

    /// The position of the byte at offset (clamped to the text).
    [[nodiscard]] ClientPosition positionOf(std::size_t offset, PositionEncoding encoding) const;

    /// The position just past the last byte.
    [[nodiscard]] ClientPosition endPosition(PositionEncoding encoding) const {
        return positionOf(bytes.size(), encoding);
    }

    /// Replaces the bytes in [begin, end) with replacement.
    void replace(std::size_t begin, std::size_t end, std::string_view replacement);

    /// Replaces the whole text.
    void assign(std::string content);

private:
    /// The client's line content (without its break).
    [[nodiscard]] std::string_view lineAt(std::uint32_t line) const;

    /// Cuts lines in bytes[begin, end) and appends their starts after begin.
    void appendLineStarts(std::size_t begin, std::size_t end,
                          std::vector<std::size_t>& starts) const;

    std::string bytes;
    std::vector<std::size_t> lineStarts;  // lineStarts[0] is 0
    // Where the last UTF-16 conversion stopped, on which line: a request
    // converts its positions mostly in the text's order, and a line of many
    // words is then read once rather than once per word.
    mutable UnitCursor cursor;
    mutable std::uint32_t cursorLine = UINT32_MAX;
};

}  // namespace blocklang
