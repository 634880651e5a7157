// SPDX-License-Identifier: MIT
// A program's lines and the blocks they make, known from the text alone.
//
// A run takes the lines in order and only "START" and "FINISH" change the
// blocks, so which blocks are open before a line runs, and which "START"
// opened each, never depends on values: the stepping engine reads where a
// step over, a step out or a step back lands from here, and only a failed
// "VAR", which ends the run early, is left for the run itself to find.
//
// Lines are numbered from 1 as the run counts them; the interpreter line of
// a program file ("#!..." first) is counted but never runs a statement.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace blocklang {

class ProgramLines {
public:
    /// The lines of text, cut as a run cuts them; text must outlive this.
    explicit ProgramLines(std::string_view text);

    /// The number of lines.
    [[nodiscard]] std::int64_t count() const { return static_cast<std::int64_t>(lines.size()); }

    /// The text of line (1 .. count()), without its line end.
    [[nodiscard]] std::string_view text(std::int64_t line) const { return at(line).text; }

    /// True when line runs a statement: it comes before the outermost
    /// "FINISH" (or is that line) and its first word is not "COM" nor
    /// missing.
    [[nodiscard]] bool runsStatement(std::int64_t line) const {
        return line >= 1 && line <= lastRunnable && at(line).statement;
    }

    /// The blocks open before line runs: 1 at the top level.
    [[nodiscard]] std::size_t depthBefore(std::int64_t line) const { return at(line).depth; }

    /// The "START" line of the innermost block open before line runs, or 0
    /// at the top level.
    [[nodiscard]] std::int64_t blockStart(std::int64_t line) const { return at(line).blockStart; }

    /// The first line from line on that runs a statement, or 0 when none does.
    [[nodiscard]] std::int64_t statementFrom(std::int64_t line) const;

    /// The first line after line that runs a statement with at most depth
    /// blocks open before it, or 0 when none does.
    [[nodiscard]] std::int64_t nextStatement(std::int64_t line, std::size_t depth) const;

    /// The last line before line that runs a statement with at most depth
    /// blocks open before it, or 0 when none does.
    [[nodiscard]] std::int64_t previousStatement(std::int64_t line, std::size_t depth) const;

private:
    struct Line {
        std::string_view text;
        std::size_t depth = 1;
        std::int64_t blockStart = 0;
        bool statement = false;
    };

    [[nodiscard]] const Line& at(std::int64_t line) const {
        return lines[static_cast<std::size_t>(line - 1)];
    }

    std::vector<Line> lines;
    std::int64_t lastRunnable = 0;  // the outermost "FINISH", or the last line
};

}  // namespace blocklang
