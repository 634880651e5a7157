// SPDX-License-Identifier: MIT
// The stepping engine: one run of a program that a front end moves through
// line by line, forward and back, stopping where its stop rules say. The
// debug adapter and the playground's step view both drive it.
//
// A run reads no input and always ends, so it is determined by the program
// and by the changes made while it was stopped (a value set, a line typed),
// which the engine keeps with the place they were made. Going back is then
// exact: the engine returns to the latest checkpoint of the run's state
// before the place (or to the start) and runs on from there, making those
// changes again where they were made. Checkpoints are taken on the way
// forward, spaced so that taking them costs a small part of running the
// lines between them, and thinned to stay within a memory budget. Only what
// lines past the furthest line reached report is passed on to the output
// sink, so the output seen end to end is script mode's.
//
// A place is "before line L" (the next line to run is L, as a breakpoint on
// L stops) or, for a stop on a diagnostic, "after line L", the line that
// reported it. Either way shownLine() is L.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "driver/run.h"
#include "eval/run_observer.h"
#include "eval/run_sink.h"
#include "stepping/frontier_sink.h"
#include "stepping/program_lines.h"
#include "stepping/stop_rules.h"

namespace blocklang {

enum class Motion {
    toEnd,     // on to a stop rule or the end ("continue")
    stepOver,  // to the next statement line at this block's depth or above
    stepIn,    // to the next statement line
    stepOut,   // to the first statement line after the current block's "FINISH"
};

enum class StopReason {
    running,  // the line budget ran out first; resume again
    entry,
    step,
    breakpoint,
    exception,
    dataBreakpoint,
    pause,
    ended,  // the run is over
};

struct Stop {
    StopReason reason = StopReason::running;
    std::int64_t line = 0;                // the line shown
    std::int64_t breakpointId = 0;        // breakpoint: the rule's id
    Severity severity = Severity::error;  // exception: the diagnostic's severity
    std::string change{};                 // dataBreakpoint: "name: old -> new"
};

/// Hears of a log point that a forward motion passes, before its line runs.
class LogListener {
public:
    LogListener() = default;
    LogListener(const LogListener&) = delete;
    LogListener& operator=(const LogListener&) = delete;

    virtual void logPointReached(const LineBreakpoint& breakpoint) = 0;

protected:
    LogListener(LogListener&&) = default;
    LogListener& operator=(LogListener&&) = default;
    ~LogListener() = default;
};

enum class TypedLineResult { ran, refused };

class StepEngine {
public:
    /// A run of program, passing what it reports to output; no line has run.
    StepEngine(std::string programText, RunSink& output);
    StepEngine(const StepEngine&) = delete;
    StepEngine& operator=(const StepEngine&) = delete;
    ~StepEngine() = default;

    [[nodiscard]] const ProgramLines& program() const { return lines; }
    [[nodiscard]] std::string_view programText() const { return text; }
    [[nodiscard]] const Run& run() const { return *current; }

    /// True once the run is over.
    [[nodiscard]] bool isOver() const { return over; }

    /// The line shown at the place reached.
    [[nodiscard]] std::int64_t shownLine() const;

    /// Script mode's exit status for the run so far: 1 once it reported an
    /// error, else 0.
    [[nodiscard]] int exitStatus() const { return sink.reportedError() ? 1 : 0; }

    /// The stop rules from now on.
    void setRules(StopRules stopRules);
    [[nodiscard]] const StopRules& rules() const { return stops; }

    /// Runs with no stop rule until linesRun lines have run or the run is
    /// over, going back first (to the latest checkpoint) when they lie
    /// behind.
    void runTo(std::int64_t linesRun);

    /// Runs at most count more lines with no stop rule; returns true when
    /// the run is over.
    bool advance(std::size_t count);

    /// Lets observer watch the run from now on, or nothing when null.
    void observe(RunObserver* observer);

    /// Runs to the first line that runs a statement and stops there
    /// (entry), or to the end when there is none.
    Stop enter();

    /// Begins a forward motion from the place reached.
    void begin(Motion motion);

    /// Asks the motion under way to stop at the next statement line (pause).
    void pauseSoon();

    /// Runs at most lineBudget lines of the motion begun; returns where it
    /// stopped, or running when the budget ran out first.
    [[nodiscard]] Stop resume(std::size_t lineBudget, LogListener& logs);

    /// Goes back to where a step over would have come from, or to the
    /// latest stop rule met on the way there.
    Stop stepBack();

    /// Goes back to the latest stop rule met before the place reached, or
    /// to the first statement line (entry).
    Stop reverseContinue();

    /// Starts the run again from its first line, forgetting the changes made
    /// while stopped; everything is written again. Then enter() or begin().
    void restart();

    /// Evaluates expression on the place reached, with no side effects.
    /// Returns false after reporting why to diagnostics.
    [[nodiscard]] bool evaluate(std::string_view expression, RunSink& diagnostics,
                                std::int32_t& value) const;

    /// Gives the live variable name the value, from here on in this run;
    /// false when no variable has that name.
    [[nodiscard]] bool setValue(std::string_view name, std::int32_t value);

    /// Runs line as a line typed at the place reached, as the interactive
    /// mode runs it, with what it reports going to out. A line that opens
    /// or closes a block is refused: the program's own lines do that.
    [[nodiscard]] TypedLineResult runTypedLine(std::string_view line, RunSink& out);

    /// The first diagnostic of severity that the line shown reported.
    [[nodiscard]] const std::optional<KeptDiagnostic>& diagnosticOf(Severity severity) const {
        return sink.firstOf(severity);
    }

    /// The line of each frame at the place reached, innermost first: the
    /// line shown, then the "START" line of each open block outward.
    [[nodiscard]] std::vector<std::int64_t> frameLines() const;

private:
    // A place in the run as one number, in the order a run passes them:
    // before line L is 2L, after line L is 2L + 1.
    using Place = std::int64_t;

    struct Change {
        std::int64_t afterLine;  // the lines run when it was made
        std::string name{};      // a value set: the variable
        std::int32_t value = 0;
        std::string line{};  // a typed line, when name is empty
    };

    [[nodiscard]] Place place() const;
    [[nodiscard]] std::size_t depthAt(std::int64_t line) const;
    void runFromStart();
    void runLine(std::int64_t line);
    void makeChangesAt(std::int64_t afterLine);
    void makeChange(const Change& change);
    void keepChange(Change change);
    void goTo(Place destination);
    void rewindTo(std::int64_t linesRun);
    void keepCheckpoint();
    void endInput();
    [[nodiscard]] bool conditionHolds(const LineBreakpoint& breakpoint) const;
    [[nodiscard]] std::optional<Stop> stopBefore(std::int64_t line, LogListener& logs) const;
    [[nodiscard]] std::optional<Stop> stopAfter(std::int64_t line);
    [[nodiscard]] std::optional<Stop> diagnosticStop(std::int64_t line) const;
    [[nodiscard]] std::optional<Stop> watchedChange(std::int64_t line);
    void rememberWatched();
    [[nodiscard]] std::size_t firstBreakpointFrom(std::int64_t line) const;
    [[nodiscard]] const LineBreakpoint* breakpointAt(std::int64_t line) const;
    [[nodiscard]] bool rulesNeedARun(Place from) const;
    Stop goBackTo(Place earliest, const Stop& fallback);
    [[nodiscard]] Stop lastStopBetween(Place earliest, Place beforePlace, const Stop& fallback);

    std::string text;
    ProgramLines lines;
    FrontierSink sink;
    std::unique_ptr<Run> current;
    RunObserver* watcher = nullptr;
    bool over = false;
    bool afterReport = false;  // the place is after the line shown
    StopRules stops;
    std::vector<Change> changes;  // in the order made, so by afterLine
    std::size_t nextChange = 0;
    // The motion under way.
    std::int64_t stepTarget = 0;  // the line a step stops at; 0 for none
    bool checkFirst = true;       // whether the next line's stop rules apply
    std::size_t nextBreakpoint = 0;
    std::vector<std::optional<std::int32_t>> watchedValues;

    struct Checkpoint {
        RunCheckpoint state;
        std::size_t nextChange = 0;
        bool reportedError = false;
    };
    std::vector<Checkpoint> checkpoints;  // by line count, each after the one before
    std::size_t checkpointBytes = 0;
};

}  // namespace blocklang
