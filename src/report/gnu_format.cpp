// SPDX-License-Identifier: MIT
#include "report/gnu_format.h"

#include <cstddef>

#include "report/messages.h"

namespace blocklang {
namespace {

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

// The bytes of a UTF-8 sequence after its first take no column of their own.
bool takesColumn(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0U) != 0x80U;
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
    out += diagnostic.lineText;
    out += '\n';
    out.append(margin.size(), ' ');
    out += " | ";
    const std::size_t start = diagnostic.column - 1;
    for (std::size_t i = 0; i < start && i < diagnostic.lineText.size(); ++i) {
        // A tab stays a tab, so the caret lines up under it on any tab width.
        const char byte = diagnostic.lineText[i];
        if (byte == '\t') {
            out += '\t';
        } else if (takesColumn(byte)) {
            out += ' ';
        }
    }
    std::string marks = "^";
    for (std::size_t i = 1; i < diagnostic.word.size(); ++i) {
        if (takesColumn(diagnostic.word[i])) {
            marks += '~';
        }
    }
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
    out += messageOf(diagnostic);
    out += '\n';
    if (style.caret) {
        appendCaretLines(diagnostic, style.colour, out);
    }
}

}  // namespace blocklang
