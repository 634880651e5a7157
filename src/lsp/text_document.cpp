// SPDX-License-Identifier: MIT
#include "lsp/text_document.h"

#include <algorithm>
#include <utility>  // std::move

#include "base/vector_splice.h"

namespace blocklang {

TextDocument::TextDocument(std::string content) {
    assign(std::move(content));
}

void TextDocument::assign(std::string content) {
    bytes = std::move(content);
    cursorLine = UINT32_MAX;
    lineStarts.assign(1, 0);
    appendLineStarts(0, bytes.size(), lineStarts);
}

void TextDocument::appendLineStarts(std::size_t begin, std::size_t end,
                                    std::vector<std::size_t>& starts) const {
    for (std::size_t index = begin; index < end; ++index) {
        const char byte = bytes[index];
        if (byte == '\n') {
            starts.push_back(index + 1);
        } else if (byte == '\r') {
            if (index + 1 < bytes.size() && bytes[index + 1] == '\n') {
                ++index;
            }
            starts.push_back(index + 1);
        }
    }
}

std::string_view TextDocument::lineAt(std::uint32_t line) const {
    const std::size_t begin = lineStarts[line];
    std::size_t end = line + 1 < lineStarts.size() ? lineStarts[line + 1] : bytes.size();
    if (end > begin && bytes[end - 1] == '\n') {
        --end;
    }
    if (end > begin && bytes[end - 1] == '\r') {
        --end;
    }
    return std::string_view(bytes).substr(begin, end - begin);
}

std::size_t TextDocument::offsetOf(ClientPosition position, PositionEncoding encoding) const {
    if (position.line >= lineStarts.size()) {
        return bytes.size();
    }
    const std::string_view line = lineAt(position.line);
    return lineStarts[position.line] + byteOffsetOf(line, position.character, encoding);
}

ClientPosition TextDocument::positionOf(std::size_t offset, PositionEncoding encoding) const {
    offset = std::min(offset, bytes.size());
    const auto after = std::upper_bound(lineStarts.begin(), lineStarts.end(), offset);
    const auto line = static_cast<std::uint32_t>(after - lineStarts.begin() - 1);
    const std::size_t begin = lineStarts[line];
    // An offset inside a "\r\n" counts as the end of its line.
    const std::string_view content = lineAt(line);
    const std::size_t within = std::min(offset - begin, content.size());
    if (encoding == PositionEncoding::utf8) {
        return ClientPosition{line, static_cast<std::uint32_t>(within)};
    }
    if (cursorLine != line) {
        cursor.reset();
        cursorLine = line;
    }
    return ClientPosition{line, cursor.unitsTo(content, within)};
}

// Only the lines around the change are cut again: from the line before the
// one where it begins (a "\r" there may now pair with a "\n"), to the line
// after the one where it ends.
void TextDocument::replace(std::size_t begin, std::size_t end, std::string_view replacement) {
    begin = std::min(begin, bytes.size());
    end = std::clamp(end, begin, bytes.size());
    const auto firstLine = static_cast<std::size_t>(
        std::upper_bound(lineStarts.begin(), lineStarts.end(), begin) - lineStarts.begin() - 1);
    const std::size_t keptLines = firstLine == 0 ? 1 : firstLine;
    const std::size_t scanFrom = lineStarts[keptLines - 1];
    const auto lastLine = static_cast<std::size_t>(
        std::upper_bound(lineStarts.begin(), lineStarts.end(), end) - lineStarts.begin() - 1);
    const std::size_t resumeLine = std::min(lastLine + 2, lineStarts.size());
    const std::size_t oldResume =
        resumeLine < lineStarts.size() ? lineStarts[resumeLine] : bytes.size();

    bytes.replace(begin, end - begin, replacement);
    cursorLine = UINT32_MAX;
    const std::size_t newResume = oldResume - (end - begin) + replacement.size();

    std::vector<std::size_t> cutAgain;
    appendLineStarts(scanFrom, newResume, cutAgain);
    // A break found at newResume is the kept line start itself.
    if (resumeLine < lineStarts.size() && !cutAgain.empty() && cutAgain.back() == newResume) {
        cutAgain.pop_back();
    }
    // The starts after the change move in place: a keystroke in a long
    // document neither allocates nor copies its whole index.
    const std::size_t moved = replacement.size() - (end - begin);  // wraps when negative
    std::for_each(lineStarts.begin() + static_cast<std::ptrdiff_t>(resumeLine), lineStarts.end(),
                  [moved](std::size_t& start) { start += moved; });
    spliceVector(lineStarts, keptLines, resumeLine, std::move(cutAgain));
}

}  // namespace blocklang
