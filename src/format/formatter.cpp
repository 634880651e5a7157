// SPDX-License-Identifier: MIT
#include "format/formatter.h"

#include "base/words.h"
#include "driver/keywords.h"

namespace blocklang {
namespace {

std::string indentFor(std::size_t depth, const FormatStyle& style) {
    return style.useTabs ? std::string(depth, '\t') : std::string(depth * style.indentWidth, ' ');
}

// One line without its ending, at depth.
std::string formatLine(std::string_view line, std::size_t depth, const FormatStyle& style) {
    std::string_view rest = line;
    const std::string_view first = nextWord(rest);
    if (first.empty()) {
        return {};
    }
    std::string out = indentFor(depth, style);
    out += first;
    if (statementOf(first) == Statement::comment) {
        out += rest;
        return out;
    }
    for (std::string_view word = nextWord(rest); !word.empty(); word = nextWord(rest)) {
        out += ' ';
        out += word;
    }
    return out;
}

std::string formatRange(std::string_view text, std::size_t firstLine, std::size_t lastLine,
                        const FormatStyle& style) {
    std::string out;
    out.reserve(text.size());
    std::size_t depth = 0;
    std::size_t index = 0;
    for (std::size_t start = 0; start < text.size(); ++index) {
        const std::size_t feed = text.find('\n', start);
        const std::size_t end = feed == std::string_view::npos ? text.size() : feed;
        std::string_view line = text.substr(start, end - start);
        std::string_view ending = text.substr(end, feed == std::string_view::npos ? 0 : 1);
        if (!line.empty() && line.back() == '\r' && !ending.empty()) {
            line.remove_suffix(1);
            ending = text.substr(end - 1, 2);
        }
        std::string_view words = line;
        const Statement statement = statementOf(nextWord(words));
        if (statement == Statement::finish && depth > 0) {
            --depth;
        }
        const bool shebang = index == 0 && line.starts_with("#!");
        if (index >= firstLine && index <= lastLine && !shebang) {
            out += formatLine(line, depth, style);
        } else {
            out += line;
        }
        out += ending;
        if (statement == Statement::start) {
            ++depth;
        }
        start = feed == std::string_view::npos ? text.size() : feed + 1;
    }
    return out;
}

}  // namespace

std::string formatProgram(std::string_view text, const FormatStyle& style) {
    return formatRange(text, 0, static_cast<std::size_t>(-1), style);
}

std::string formatLines(std::string_view text, std::size_t firstLine, std::size_t lastLine,
                        const FormatStyle& style) {
    return formatRange(text, firstLine, lastLine, style);
}

}  // namespace blocklang
