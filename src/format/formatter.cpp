// SPDX-License-Identifier: MIT
// One pass over the lines: the depth is counted on every line, and each line
// in the range is rebuilt from its words. The result is built in one string
// whose size is known to be close to the input's: the capped indent bounds
// what a line can gain.
#include "format/formatter.h"

#include <algorithm>  // std::min
#include <limits>

#include "base/lines.h"
#include "base/words.h"
#include "driver/keywords.h"

namespace blocklang {
namespace {

struct SourceLine {
    std::string_view text;    // without its ending
    std::string_view ending;  // "\n", "\r\n", or nothing for a last line without "\n"
};

// Cuts the next line off rest, as the interpreter's line reader does.
SourceLine nextLine(std::string_view& rest) {
    const std::size_t end = nextLineStart(rest, 0);
    const std::string_view text = textOfLine(rest.substr(0, end));
    const SourceLine line{text, rest.substr(text.size(), end - text.size())};
    rest.remove_prefix(end);
    return line;
}

// The interpreter's depth at each line, from the first words alone.
class BlockDepth {
public:
    /// The depth of the line whose first word is first, and the depth after it.
    std::size_t lineDepth(std::string_view first) {
        switch (statementOf(first)) {
        case Statement::start:
            return open++;
        case Statement::finish:
            if (open > 0) {
                --open;
            }
            return open;
        default:
            return open;
        }
    }

private:
    std::size_t open = 0;
};

void appendIndent(std::size_t depth, const FormatStyle& style, std::string& out) {
    const std::size_t width = style.useTabs ? 1 : style.indentWidth;
    const char blank = style.useTabs ? '\t' : ' ';
    for (std::size_t level = 0; level < std::min(depth, maxIndentDepth); ++level) {
        out.append(width, blank);
    }
}

// The "#!" line, and a first line that would become one without its
// leading blanks, which the interpreter runs as an update line: both keep
// their bytes.
bool keepsItsBytes(std::string_view first, std::size_t index) {
    return index == 0 && first.starts_with("#!");
}

void appendFormatted(std::string_view first, std::string_view rest, std::size_t depth,
                     const FormatStyle& style, std::string& out) {
    if (first.empty()) {
        return;
    }
    appendIndent(depth, style, out);
    out += first;
    if (statementOf(first) == Statement::comment) {
        out += rest;
        return;
    }
    for (std::string_view word = nextWord(rest); !word.empty(); word = nextWord(rest)) {
        out += ' ';
        out += word;
    }
}

}  // namespace

std::string formatLines(std::string_view text, std::size_t firstLine, std::size_t lastLine,
                        const FormatStyle& style) {
    std::string out;
    out.reserve(text.size() + text.size() / 4);
    BlockDepth depth;
    std::string_view rest = text;
    for (std::size_t index = 0; !rest.empty(); ++index) {
        const SourceLine line = nextLine(rest);
        std::string_view afterFirst = line.text;
        const std::string_view first = nextWord(afterFirst);
        const std::size_t lineDepth = depth.lineDepth(first);
        const bool inRange = index >= firstLine && index <= lastLine;
        if (!inRange || keepsItsBytes(first, index)) {
            out += line.text;
        } else {
            appendFormatted(first, afterFirst, lineDepth, style, out);
        }
        out += line.ending;
    }
    return out;
}

std::string formatProgram(std::string_view text, const FormatStyle& style) {
    return formatLines(text, 0, std::numeric_limits<std::size_t>::max(), style);
}

}  // namespace blocklang
