// SPDX-License-Identifier: MIT
// A window on what a run does with names, for front ends that explain a
// program rather than run it (the language server's analysis). The
// statements and the evaluator tell it of names, as the run sink's
// nameObserver (the evaluator only while an evaluation observer watches its
// stacks, so that a plain evaluation tests nothing more); pullWatchedLines
// (driver/watched_lines.h) of lines, blocks and the end. In a plain run a
// statement that meets a name tests a null pointer, and that is all.
//
// A declaration is known by its line: a "VAR" line declares at most one
// name. Columns are 1-based byte columns in the line's text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace blocklang {

class NameObserver {
public:
    NameObserver() = default;
    NameObserver(const NameObserver&) = delete;
    NameObserver& operator=(const NameObserver&) = delete;

    /// A line is about to run; each event until the next one belongs to it.
    virtual void lineRan(std::int64_t line) = 0;

    /// A "VAR" line declared name, at column, in the block at depth (0 is the
    /// outermost), with value.
    virtual void declared(std::size_t column, std::string_view name, std::size_t depth,
                          std::int32_t value) = 0;

    /// An expression or a statement read name at column; declaredLine is the
    /// line of the declaration it resolved to, or 0 when it is undefined.
    virtual void used(std::size_t column, std::string_view name, std::int64_t declaredLine) = 0;

    /// An update line stored value in the variable declared at declaredLine,
    /// whose name stands at column.
    virtual void updated(std::size_t column, std::string_view name, std::int64_t declaredLine,
                         std::int32_t value) = 0;

    /// A "START" line opened a block; a "FINISH" line closed the innermost
    /// one (the outermost block too, which ends the run).
    virtual void blockOpened() = 0;
    virtual void blockClosed() = 0;

    /// The run is over: line is the last line it ran (0 when none did).
    virtual void ended(std::int64_t line) = 0;

protected:
    NameObserver(NameObserver&&) = default;
    NameObserver& operator=(NameObserver&&) = default;
    ~NameObserver() = default;
};

}  // namespace blocklang
