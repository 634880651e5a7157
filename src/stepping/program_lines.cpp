// SPDX-License-Identifier: MIT
#include "stepping/program_lines.h"

#include <algorithm>  // std::min

#include "base/words.h"
#include "driver/keywords.h"
#include "driver/line_reader.h"
#include "driver/run.h"

namespace blocklang {
namespace {

// As script mode takes a program file's lines.
constexpr InputRules programRules{.interpreterLine = true};

}  // namespace

ProgramLines::ProgramLines(std::string_view text) {
    LineReader reader(text);
    std::vector<std::int64_t> openStarts;  // the "START" line of each inner block
    std::string_view line;
    while (reader.nextLine(line)) {
        const auto number = static_cast<std::int64_t>(lines.size()) + 1;
        std::string_view rest = line;
        const Statement kind = statementOf(nextWord(rest));
        Line entry{.text = line,
                   .depth = openStarts.size() + 1,
                   .blockStart = openStarts.empty() ? 0 : openStarts.back(),
                   .statement = kind != Statement::blank && kind != Statement::comment &&
                                !programRules.skips(number - 1, line)};
        lines.push_back(entry);
        // Lines after the outermost "FINISH" are still stored, so count() covers the whole text,
        // but they no longer open or close blocks.
        if (lastRunnable != 0 || !entry.statement) {
            continue;
        }
        if (kind == Statement::start) {
            openStarts.push_back(number);
        } else if (kind == Statement::finish) {
            if (openStarts.empty()) {
                lastRunnable = number;
            } else {
                openStarts.pop_back();
            }
        }
    }
    // With no outermost "FINISH" the run can reach the last line; for an empty text this stays 0.
    if (lastRunnable == 0) {
        lastRunnable = count();
    }
}

std::int64_t ProgramLines::statementFrom(std::int64_t line) const {
    for (std::int64_t next = line < 1 ? 1 : line; next <= lastRunnable; ++next) {
        if (runsStatement(next)) {
            return next;
        }
    }
    return 0;
}

std::int64_t ProgramLines::nextStatement(std::int64_t line, std::size_t depth) const {
    for (std::int64_t next = line + 1; next <= lastRunnable; ++next) {
        // runsStatement comes first because it checks the range that depthBefore indexes without
        // checking. From a "START" at depth 1, its block's lines and "FINISH" have depth 2 or more
        // and are passed over.
        if (runsStatement(next) && depthBefore(next) <= depth) {
            return next;
        }
    }
    return 0;
}

std::int64_t ProgramLines::previousStatement(std::int64_t line, std::size_t depth) const {
    // The clamp lets callers pass a line beyond the end of the program.
    for (std::int64_t earlier = std::min(line - 1, lastRunnable); earlier >= 1; --earlier) {
        if (runsStatement(earlier) && depthBefore(earlier) <= depth) {
            return earlier;
        }
    }
    return 0;
}

}  // namespace blocklang
