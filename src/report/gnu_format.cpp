// SPDX-License-Identifier: MIT
#include "report/gnu_format.h"

#include <algorithm>  // std::max
#include <cstddef>

#include "report/diagnostic_kinds.h"
#include "report/escaped_text.h"

namespace blocklang {
namespace {

// Builds the text of one diagnostic by appending to a string the caller owns. The place comes
// first, then the severity label and the message, and on request the source line with a caret line
// under it. Colour only wraps finished pieces, so the words and their layout are the same with and
// without it.
constexpr std::string_view bold = "\x1b[01m";
constexpr std::string_view red = "\x1b[01;31m";
constexpr std::string_view magenta = "\x1b[01;35m";
constexpr std::string_view green = "\x1b[01;32m";
constexpr std::string_view cyan = "\x1b[01;36m";
constexpr std::string_view plain = "\x1b[m";

void appendPainted(std::string_view text, std::string_view colour, bool painted, std::string& out) {
    if (painted) {
        out += colour;
    }
    out += text;
    if (painted) {
        out += plain;
    }
}

std::string_view colourOf(Severity severity) {
    switch (severity) {
    case Severity::error:
        return red;
    case Severity::warning:
        return magenta;
    case Severity::note:
        return cyan;
    }
    return red;
}

// The margin before " | ", as wide as the line number and at least five.
std::string marginFor(std::int64_t line) {
    std::string number = std::to_string(line);
    constexpr std::size_t width = 5;
    if (number.size() < width) {
        number.insert(0, width - number.size(), ' ');
    }
    return number;
}

}  // namespace

void appendCaretLines(const Diagnostic& diagnostic, bool colour, std::string& out) {
    if (diagnostic.lineText.empty()) {
        return;
    }
    const std::string margin = marginFor(diagnostic.line);
    out += margin;
    out += " | ";
    appendEscaped(diagnostic.lineText, out);
    out += '\n';
    // As wide as the numbered margin, so that the text of both lines starts in the same column.
    out.append(margin.size(), ' ');
    out += " | ";
    // The caret stands under the word as the line is shown: an escaped byte
    // is four columns wide, and a tab stays a tab, so that the caret lines
    // up under it on any tab width.
    const std::string_view line = diagnostic.lineText;
    // The column counts bytes from 1, so column 1 needs no padding.
    const std::size_t start = diagnostic.column - 1;
    // The second bound stops the padding at the line's end, since shownUnitAt needs an offset
    // below the size.
    for (std::size_t offset = 0; offset < start && offset < line.size();) {
        const ShownUnit unit = shownUnitAt(line, offset);
        if (line[offset] == '\t') {
            out += '\t';
        } else {
            out.append(unit.columns, ' ');
        }
        // Stepping by whole units gives a two-byte letter one space, not two.
        offset += unit.bytes;
    }
    std::string marks = "^";
    // The caret covers the first column and tildes the rest: "area" gives "^~~~". An empty word
    // counts as one column, which keeps the subtraction from wrapping below zero.
    marks.append(std::max<std::size_t>(escapedColumns(diagnostic.word), 1) - 1, '~');
    appendPainted(marks, green, colour, out);
    out += '\n';
}

void appendGnuReport(std::string_view fileName, const Diagnostic& diagnostic, GnuStyle style,
                     std::string& out) {
    std::string place;
    if (!fileName.empty()) {
        place += fileName;
        place += ':';
    }
    place += std::to_string(diagnostic.line);
    place += ':';
    place += std::to_string(diagnostic.column);
    place += ':';
    appendPainted(place, bold, style.colour, out);
    out += ' ';
    const Severity severity = severityOf(diagnostic.kind);
    std::string label(severityName(severity));
    label += ':';
    appendPainted(label, colourOf(severity), style.colour, out);
    out += ' ';
    appendEscaped(messageOf(diagnostic), out);
    out += '\n';
    if (style.caret) {
        appendCaretLines(diagnostic, style.colour, out);
    }
}

}  // namespace blocklang
