// SPDX-License-Identifier: MIT
// The one way to watch a run, as a debug hook with an event mask: a front
// end that explains or steps a program (the language server's analysis, the
// playground's stacks, a debugger) derives from RunObserver, overrides the
// events it wants, names them in its mask, and hands it to Run::observe.
// Events it does not ask for are never sent, and each has an empty default.
//
// Who tells what:
//   - lines, blocks, end: pullLines (driver/line_loop.h), from around the
//     loop, so that a plain run's loop pays one test a run for them. A front
//     end that runs its lines one by one with Run::runLine knows them itself.
//   - names: the statements and the evaluator, as they meet a name.
//   - stacks: the evaluator, after each word of an expression.
// In a plain run (no observer) a statement that meets a name tests a null
// pointer, and that is all; the evaluator keeps operator words, rather than
// their bytes alone, only while names or stacks are watched.
//
// A declaration is known by its line, its id: a "VAR" line declares at most
// one name. Lines are 1-based; columns are 1-based byte columns in the
// line's text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace blocklang {

class RunObserver {
public:
    /// The kinds of event, as bits of a mask.
    enum Event : unsigned {
        watchLines = 1U << 0,   // lineRan
        watchBlocks = 1U << 1,  // blockOpened, blockClosed
        watchNames = 1U << 2,   // declared, used, updated
        watchStacks = 1U << 3,  // stacks
        watchEnd = 1U << 4,     // ended
    };

    /// An observer that hears the events whose bits mask holds.
    explicit RunObserver(unsigned mask) : eventMask(mask) {}
    RunObserver(const RunObserver&) = delete;
    RunObserver& operator=(const RunObserver&) = delete;

    /// True when the mask holds every bit of events.
    [[nodiscard]] bool wants(unsigned events) const { return (eventMask & events) == events; }

    /// A line is about to run; each event until the next one belongs to it.
    /// The "#!" first line of a program file is counted but not run, and not
    /// told.
    virtual void lineRan(std::int64_t /*line*/) {}

    /// The "START" at line opened a block; the "FINISH" at line closed the
    /// innermost one (the outermost block too, which ends the run). Told
    /// after the line's other events, before the next line runs.
    virtual void blockOpened(std::int64_t /*line*/) {}
    virtual void blockClosed(std::int64_t /*line*/) {}

    /// A "VAR" line declared name, at column, in the block at depth (0 is the
    /// outermost), with value.
    virtual void declared(std::size_t /*column*/, std::string_view /*name*/, std::size_t /*depth*/,
                          std::int32_t /*value*/) {}

    /// An expression or a statement read name at column; declaration is the
    /// id (the line) of the declaration it resolved to, or 0 when it is
    /// undefined.
    virtual void used(std::size_t /*column*/, std::string_view /*name*/,
                      std::int64_t /*declaration*/) {}

    /// An update line stored value in the variable whose declaration's id
    /// (its line) is declaration; its name stands at column.
    virtual void updated(std::size_t /*column*/, std::string_view /*name*/,
                         std::int64_t /*declaration*/, std::int32_t /*value*/) {}

    /// Called after each word of an expression has been handled (pushed, or
    /// pushed after the reductions it caused), and once more with an empty
    /// word after the final reductions of an expression that has a value.
    /// operands is bottom first; operators holds one character per pending
    /// operator, bottom first. Views are valid only during the call.
    virtual void stacks(std::string_view /*word*/, std::span<const std::int32_t> /*operands*/,
                        std::string_view /*operators*/) {}

    /// The run is over: line is the last line it counted (0 when none was).
    virtual void ended(std::int64_t /*line*/) {}

protected:
    RunObserver(RunObserver&&) = default;
    RunObserver& operator=(RunObserver&&) = default;
    ~RunObserver() = default;

private:
    unsigned eventMask;
};

}  // namespace blocklang
