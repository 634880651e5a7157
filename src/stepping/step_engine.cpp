// SPDX-License-Identifier: MIT
#include "stepping/step_engine.h"

#include <algorithm>
#include <numeric>  // std::accumulate
#include <utility>

#include "base/words.h"
#include "driver/keywords.h"
#include "eval/evaluator.h"

namespace blocklang {
namespace {

// As script mode runs a program file; the engine finds the end of the
// input itself.
constexpr InputRules programRules{
    .interpreterLine = true, .printHint = true, .openBlocksReported = false};
// As the interactive mode runs a typed line.
constexpr InputRules typedRules{
    .failedDeclarationEnds = false, .printHint = true, .openBlocksReported = false};

// Checkpoints lie at least this many lines apart, and at least so many
// lines per live variable, so that copying the variables costs a small part
// of running the lines between two checkpoints.
constexpr std::int64_t fewestLinesApart = 4096;
// The fixed minimum governs up to 256 variables (16 * 256 = 4096); with 1000 variables checkpoints
// lie at least 16000 lines apart.
constexpr std::int64_t linesPerVariable = 16;
// The most bytes the checkpoints hold; past it every other one goes.
constexpr std::size_t checkpointBudget = std::size_t{256} << 20;

// Doubling leaves room for a stop on a diagnostic between two lines: before(3) is 6, after(3) is
// 7, before(4) is 8.
constexpr std::int64_t before(std::int64_t line) {
    return 2 * line;
}
constexpr std::int64_t after(std::int64_t line) {
    return 2 * line + 1;
}

// Drops what it is told: a condition's diagnostics, a change made again.
class SilentSink final : public RunSink {
public:
    void value(std::int32_t /*value*/) override {}
    void report(const Diagnostic& /*diagnostic*/) override {}
};

// A name with no live variable reads differently from a variable holding 0.
std::string shownValue(const std::optional<std::int32_t>& value) {
    return value ? std::to_string(*value) : "(none)";
}

}  // namespace

// The member order matters: lines holds views into text, so text must be set first and must not
// change afterwards.
StepEngine::StepEngine(std::string programText, RunSink& output)
    : text(std::move(programText)), lines(text), sink(output) {
    runFromStart();
}

// Past the last line (or in an empty program) the top level is all there is.
std::size_t StepEngine::depthAt(std::int64_t line) const {
    // depthBefore indexes without a range check, and the shown line can be one past the last.
    return line >= 1 && line <= lines.count() ? lines.depthBefore(line) : 1;
}

std::int64_t StepEngine::shownLine() const {
    const std::int64_t linesRun = current->lineNumber();
    return afterReport ? linesRun : linesRun + 1;
}

StepEngine::Place StepEngine::place() const {
    return afterReport ? after(current->lineNumber()) : before(current->lineNumber() + 1);
}

void StepEngine::setRules(StopRules stopRules) {
    stops = std::move(stopRules);
    // firstBreakpointFrom searches by halves and the cursor in resume moves forward only, so both
    // need the breakpoints in line order.
    std::sort(stops.breakpoints.begin(), stops.breakpoints.end(),
              [](const LineBreakpoint& a, const LineBreakpoint& b) { return a.line < b.line; });
    // The rules may change while a motion is under way.
    nextBreakpoint = firstBreakpointFrom(current->lineNumber() + 1);
    // watchedChange indexes watchedValues by the position in watchedNames, so the values are taken
    // again whenever the names change.
    rememberWatched();
}

// The run refers to the sink, so the old run goes before the sink starts
// again.
void StepEngine::runFromStart() {
    current.reset();
    sink.runAgain();
    current = std::make_unique<Run>(sink);
    // A new Run has no observer yet, so the remembered one is attached before any line runs.
    current->observe(watcher);
    over = false;
    afterReport = false;
    nextChange = 0;
    makeChangesAt(0);
}

void StepEngine::restart() {
    changes.clear();
    checkpoints.clear();
    checkpointBytes = 0;
    current.reset();
    sink.forgetFrontier();
    runFromStart();
}

void StepEngine::runLine(std::int64_t line) {
    // The sink must know the line before it runs, to decide whether its reports pass on and to
    // drop the previous line's diagnostics.
    sink.lineBegins(line);
    if (current->runLine(lines.text(line), programRules) != LineOutcome::next) {
        over = true;
    }
    // Changes come before the checkpoint, so a saved state already includes those made after this
    // line and its nextChange points past them. On lines run for the first time there are none
    // left to make.
    makeChangesAt(line);
    keepCheckpoint();
}

void StepEngine::keepCheckpoint() {
    const std::int64_t linesRun = current->lineNumber();
    const std::int64_t last = checkpoints.empty() ? 0 : checkpoints.back().state.lineNumber();
    const auto variables = static_cast<std::int64_t>(current->table().size());
    // After going back, the last checkpoint may lie ahead; the difference is then negative and no
    // duplicate is taken, which keeps the list in line order.
    if (over || linesRun - last < std::max(fewestLinesApart, linesPerVariable * variables)) {
        return;
    }
    checkpoints.push_back(Checkpoint{current->checkpoint(), nextChange, sink.reportedError()});
    checkpointBytes += checkpoints.back().state.bytes();
    if (checkpointBytes <= checkpointBudget) {
        return;
    }
    // Every other one goes, the latest stays: the spacing doubles.
    std::vector<Checkpoint> kept;
    checkpointBytes = 0;
    // The starting index makes the last element survive: of 5 checkpoints 0, 2 and 4 stay, of 4
    // checkpoints 1 and 3. A lone checkpoint stays even when it exceeds the budget.
    for (std::size_t index = checkpoints.size() % 2 == 0 ? 1 : 0; index < checkpoints.size();
         index += 2) {
        checkpointBytes += checkpoints[index].state.bytes();
        kept.push_back(std::move(checkpoints[index]));
    }
    checkpoints = std::move(kept);
}

// Returns to the latest checkpoint at most linesRun lines in, or to the start.
void StepEngine::rewindTo(std::int64_t linesRun) {
    // Finds the first checkpoint past linesRun; the one before it is wanted. With checkpoints at
    // 4096 and 8192, 8191 gives 4096 and 8192 gives 8192. A negative linesRun leads to the start.
    // The caller runs the lines that remain.
    const auto later = std::upper_bound(checkpoints.begin(), checkpoints.end(), linesRun,
                                        [](std::int64_t count, const Checkpoint& saved) {
                                            return count < saved.state.lineNumber();
                                        });
    if (later == checkpoints.begin()) {
        runFromStart();
        return;
    }
    const Checkpoint& saved = *std::prev(later);
    current->restore(saved.state);
    // The lines before the checkpoint are not run again, so whether they reported an error has to
    // come from the checkpoint, or the exit status would forget it.
    sink.resumeAfter(saved.state.lineNumber(), saved.reportedError);
    over = false;
    afterReport = false;
    // The restored state already holds the earlier changes; making them again would apply them
    // twice.
    nextChange = saved.nextChange;
}

void StepEngine::makeChangesAt(std::int64_t afterLine) {
    // Several changes can share one place and are made in the order they were kept. The cursor
    // relies on changes being sorted by afterLine.
    while (nextChange < changes.size() && changes[nextChange].afterLine == afterLine) {
        makeChange(changes[nextChange]);
        ++nextChange;
    }
}

void StepEngine::makeChange(const Change& change) {
    // An empty name marks a typed line; otherwise the change sets a variable.
    if (!change.name.empty()) {
        static_cast<void>(current->setValue(change.name, change.value));
        return;
    }
    SilentSink silent;
    // What the typed line reported went to its own output when it was typed, so the repeat is
    // dropped and touches neither the program's output nor its error state.
    sink.divert(&silent);
    static_cast<void>(current->runTypedLine(change.line, typedRules));
    sink.divert(nullptr);
}

// A change made while stopped gives the run a new future: the changes made
// later (kept after a step back) are dropped, and the lines from here on
// write again.
void StepEngine::keepChange(Change change) {
    // Changes already kept at this same line stay, since they are part of the present state; the
    // new one goes after them.
    const std::int64_t afterLine = current->lineNumber();
    changes.erase(std::remove_if(changes.begin(), changes.end(),
                                 [&](const Change& kept) { return kept.afterLine > afterLine; }),
                  changes.end());
    changes.push_back(std::move(change));
    // The new change is already in effect in the current run, so the cursor moves past it.
    nextChange = changes.size();
    sink.moveFrontierBack(afterLine);
    // The checkpoints from here on hold the old future.
    checkpoints.erase(std::find_if(checkpoints.begin(), checkpoints.end(),
                                   [&](const Checkpoint& saved) {
                                       // A checkpoint at exactly afterLine goes as well: it was
                                       // taken before this change, and restoring it would lose the
                                       // change.
                                       return saved.state.lineNumber() >= afterLine;
                                   }),
                      checkpoints.end());
    checkpointBytes = std::accumulate(
        checkpoints.begin(), checkpoints.end(), std::size_t{0},
        [](std::size_t sum, const Checkpoint& saved) { return sum + saved.state.bytes(); });
}

void StepEngine::endInput() {
    // The end of the input counts as a line of its own, so its reports pass the frontier once and
    // are not written again after going back.
    sink.lineBegins(lines.count() + 1);
    current->endInput();
    over = true;
}

// Runs silently to destination, from the start again when it lies behind.
void StepEngine::goTo(Place destination) {
    // before(5) = 10 needs 4 lines run, after(5) = 11 needs 5.
    const std::int64_t linesToRun = destination / 2 - (destination % 2 == 0 ? 1 : 0);
    if (destination < place()) {
        rewindTo(linesToRun);
    }
    // No stop rule is consulted here, and the loop gives up early if the run ends before the
    // destination.
    while (!over && current->lineNumber() < linesToRun) {
        runLine(current->lineNumber() + 1);
    }
    afterReport = destination % 2 == 1;
}

void StepEngine::runTo(std::int64_t linesRun) {
    // Having run linesRun lines is the same as standing before the next one.
    goTo(before(linesRun + 1));
}

bool StepEngine::advance(std::size_t count) {
    for (; count > 0 && !over; --count) {
        const std::int64_t line = current->lineNumber() + 1;
        // Reaching the end takes a turn of its own: with three lines and no outermost "FINISH",
        // advance(3) can return false and the next call ends the run.
        if (line > lines.count()) {
            endInput();
            break;
        }
        runLine(line);
    }
    afterReport = false;
    return over;
}

void StepEngine::observe(RunObserver* observer) {
    // Kept as well as passed on, because runFromStart builds a new Run that has to be given the
    // observer again.
    watcher = observer;
    current->observe(observer);
}

Stop StepEngine::enter() {
    // Blank lines, comments and the interpreter line ahead of the first statement are run without
    // stopping, even if a breakpoint lies on them.
    const std::int64_t first = lines.statementFrom(1);
    if (first == 0) {
        goTo(before(lines.count() + 1));
        endInput();
        return Stop{.reason = StopReason::ended};
    }
    goTo(before(first));
    return Stop{.reason = StopReason::entry, .line = first};
}

// Turns the motion into one target line, worked out from the text before any line runs; resume
// then does the running. With a top-level "START" on 3, its "FINISH" on 6 and statements on 4 and
// 7, a step over from 3 targets 7, a step in targets 4, and a step out from 4 targets 7. A target
// of 0 leaves just the stop rules and the end of the run.
void StepEngine::begin(Motion motion) {
    const std::int64_t line = shownLine();
    const std::size_t depth = depthAt(line);
    // Whether line has run (after a diagnostic) or is about to, a step
    // lands past it.
    const std::int64_t from = line;
    switch (motion) {
    case Motion::toEnd:
        stepTarget = 0;
        break;
    case Motion::stepOver:
        stepTarget = lines.nextStatement(from, depth);
        break;
    case Motion::stepIn:
        stepTarget = lines.statementFrom(from + 1);
        break;
    case Motion::stepOut:
        // At the top level there is no block to leave, so the run goes on as for toEnd.
        stepTarget = depth <= 1 ? 0 : lines.nextStatement(from, depth - 1);
        break;
    }
    // When stopped before a line, its rules are not checked again, or a breakpoint there would
    // hold the run in place. After a diagnostic the next line is a new one and must be checked.
    checkFirst = afterReport;
    afterReport = false;
    nextBreakpoint = firstBreakpointFrom(current->lineNumber() + 1);
    // Starting from the present values keeps a change made while stopped from counting as one the
    // program made.
    rememberWatched();
}

void StepEngine::pauseSoon() {
    // Replaces the target of the motion under way; resume reports arrival there as
    // StopReason::step.
    stepTarget = lines.statementFrom(current->lineNumber() + 1);
    // The target may be the very next line, which must be checked even if no line of the motion
    // has run yet.
    checkFirst = true;
}

// Each turn handles one line: rules before it, the line, then rules after it. The motion's state
// lives in members, so when the budget runs out the next call carries on from the same place.
Stop StepEngine::resume(std::size_t lineBudget, LogListener& logs) {
    for (; lineBudget > 0; --lineBudget) {
        if (over) {
            return Stop{.reason = StopReason::ended};
        }
        const std::int64_t line = current->lineNumber() + 1;
        if (line > lines.count()) {
            endInput();
            return Stop{.reason = StopReason::ended};
        }
        if (checkFirst) {
            if (auto stop = stopBefore(line, logs)) {
                return *stop;
            }
        }
        checkFirst = true;
        // The cursor saves a search per line; it moves past this line's breakpoints before the
        // line runs, ready for the next one.
        while (nextBreakpoint < stops.breakpoints.size() &&
               stops.breakpoints[nextBreakpoint].line <= line) {
            ++nextBreakpoint;
        }
        runLine(line);
        if (auto stop = stopAfter(line)) {
            return *stop;
        }
    }
    return Stop{};
}

std::size_t StepEngine::firstBreakpointFrom(std::int64_t line) const {
    return static_cast<std::size_t>(
        std::lower_bound(stops.breakpoints.begin(), stops.breakpoints.end(), line,
                         [](const LineBreakpoint& b, std::int64_t l) { return b.line < l; }) -
        stops.breakpoints.begin());
}

// Searches afresh instead of using the nextBreakpoint cursor, which belongs to the forward motion.
const LineBreakpoint* StepEngine::breakpointAt(std::int64_t line) const {
    const std::size_t index = firstBreakpointFrom(line);
    return index < stops.breakpoints.size() && stops.breakpoints[index].line == line
               ? &stops.breakpoints[index]
               : nullptr;
}

bool StepEngine::conditionHolds(const LineBreakpoint& breakpoint) const {
    if (breakpoint.condition.empty()) {
        return true;
    }
    // The condition's own diagnostics must not reach the program's output or its exit status.
    SilentSink silent;
    std::int32_t value = 0;
    // A condition that cannot be evaluated stops the run, so that its
    // fault is seen rather than hidden.
    return !evaluate(breakpoint.condition, silent, value) || value != 0;
}

// The breakpoint is tested before the step target, so a line that is both is reported as a
// breakpoint. A log point tells the listener and falls through, so a step can still stop on its
// line.
std::optional<Stop> StepEngine::stopBefore(std::int64_t line, LogListener& logs) const {
    if (nextBreakpoint < stops.breakpoints.size() &&
        stops.breakpoints[nextBreakpoint].line == line) {
        const LineBreakpoint& breakpoint = stops.breakpoints[nextBreakpoint];
        if (conditionHolds(breakpoint)) {
            if (breakpoint.logMessage.empty()) {
                return Stop{
                    .reason = StopReason::breakpoint, .line = line, .breakpointId = breakpoint.id};
            }
            logs.logPointReached(breakpoint);
        }
    }
    if (line == stepTarget) {
        return Stop{.reason = StopReason::step, .line = line};
    }
    return std::nullopt;
}

std::optional<Stop> StepEngine::diagnosticStop(std::int64_t line) const {
    // An error takes precedence over a warning from the same line, whichever came first. The sink
    // cleared both when the line began, so they belong to this line.
    if (stops.onErrors && sink.firstOf(Severity::error)) {
        return Stop{.reason = StopReason::exception, .line = line, .severity = Severity::error};
    }
    if (stops.onWarnings && sink.firstOf(Severity::warning)) {
        return Stop{.reason = StopReason::exception, .line = line, .severity = Severity::warning};
    }
    return std::nullopt;
}

// A diagnostic or a watched change is reported even when the line also ended the run; the next
// resume then finds over set and returns ended.
std::optional<Stop> StepEngine::stopAfter(std::int64_t line) {
    if (auto stop = diagnosticStop(line)) {
        // Keeps the reporting line as the shown one, though it has already run.
        afterReport = true;
        return stop;
    }
    if (auto stop = watchedChange(line)) {
        return stop;
    }
    if (over) {
        return Stop{.reason = StopReason::ended};
    }
    return std::nullopt;
}

void StepEngine::rememberWatched() {
    watchedValues.clear();
    for (const std::string& name : stops.watchedNames) {
        const VariableHandle variable = current->table().lookup(name);
        watchedValues.push_back(variable ? std::optional(current->table().variable(variable).value)
                                         : std::nullopt);
    }
}

// Compares each watched name with its value at the last check. Appearing and disappearing count as
// changes too: a variable that held 5 and is gone gives "x: 5 -> (none)".
std::optional<Stop> StepEngine::watchedChange(std::int64_t line) {
    std::optional<Stop> stop;
    for (std::size_t index = 0; index < stops.watchedNames.size(); ++index) {
        const VariableHandle variable = current->table().lookup(stops.watchedNames[index]);
        const std::optional<std::int32_t> now =
            variable ? std::optional(current->table().variable(variable).value) : std::nullopt;
        // The first changed name in the order of watchedNames is reported; the loop goes on so
        // that the other values are brought up to date as well.
        if (now != watchedValues[index] && !stop) {
            stop = Stop{.reason = StopReason::dataBreakpoint,
                        .line = line + 1,
                        .change = stops.watchedNames[index] + ": " +
                                  shownValue(watchedValues[index]) + " -> " + shownValue(now)};
        }
        watchedValues[index] = now;
    }
    return stop;
}

Stop StepEngine::stepBack() {
    if (afterReport) {
        const std::int64_t line = current->lineNumber();
        // The reporting line has already run, so undoing it is the whole step; stop rules are not
        // consulted.
        goTo(before(line));
        return Stop{.reason = StopReason::step, .line = line};
    }
    const std::int64_t line = shownLine();
    // From the line after a "FINISH" this lands on the matching "START", as the block's inside is
    // deeper. From the first line inside a block it also finds the "START", which is shallower.
    const std::int64_t previous = lines.previousStatement(line, depthAt(line));
    // Nothing lies further back at this depth, so the place stays as it is.
    if (previous == 0) {
        return Stop{.reason = StopReason::entry, .line = line};
    }
    return goBackTo(before(previous), Stop{.reason = StopReason::step, .line = previous});
}

Stop StepEngine::reverseContinue() {
    const std::int64_t first = lines.statementFrom(1);
    if (first == 0 || before(first) >= place()) {
        return Stop{.reason = StopReason::entry, .line = shownLine()};
    }
    return goBackTo(before(first), Stop{.reason = StopReason::entry, .line = first});
}

// Where a rule stops between earliest and here: known from the text when
// only breakpoints without conditions can stop, else found by a run.
Stop StepEngine::goBackTo(Place earliest, const Stop& fallback) {
    const Place here = place();
    Stop stop = fallback;
    Place destination = earliest;
    if (rulesNeedARun(earliest)) {
        stop = lastStopBetween(earliest, here, fallback);
        // A diagnostic stops after its line; the other reasons, the fallback's included, stop
        // before theirs.
        destination = stop.reason == StopReason::exception ? after(stop.line) : before(stop.line);
    } else {
        // The breakpoints are in line order, so the last match is the latest. The bound is strict:
        // a breakpoint on the line about to run is not found again, but one on a line that has
        // just reported a diagnostic is.
        for (const LineBreakpoint& breakpoint : stops.breakpoints) {
            if (before(breakpoint.line) >= earliest && before(breakpoint.line) < here &&
                breakpoint.logMessage.empty()) {
                stop = Stop{.reason = StopReason::breakpoint,
                            .line = breakpoint.line,
                            .breakpointId = breakpoint.id};
                destination = before(breakpoint.line);
            }
        }
    }
    goTo(destination);
    return stop;
}

bool StepEngine::rulesNeedARun(Place from) const {
    if (!stops.watchedNames.empty() || stops.onErrors || stops.onWarnings) {
        return true;
    }
    // A condition depends on values at its line, which the text alone cannot give; conditions
    // ahead of the range do not matter.
    return std::any_of(stops.breakpoints.begin(), stops.breakpoints.end(),
                       [&](const LineBreakpoint& breakpoint) {
                           return !breakpoint.condition.empty() && before(breakpoint.line) >= from;
                       });
}

// Runs from the start to before, noting the latest stop from earliest on.
Stop StepEngine::lastStopBetween(Place earliest, Place beforePlace, const Stop& fallback) {
    // From the checkpoint before the line ahead of earliest: a watched
    // value compares with its value there.
    rewindTo(earliest / 2 - 2);
    rememberWatched();
    Stop latest = fallback;
    while (!over && before(current->lineNumber() + 1) < beforePlace &&
           current->lineNumber() < lines.count()) {
        const std::int64_t line = current->lineNumber() + 1;
        const LineBreakpoint* breakpoint = breakpointAt(line);
        if (breakpoint != nullptr && breakpoint->logMessage.empty() && before(line) >= earliest &&
            conditionHolds(*breakpoint)) {
            latest = Stop{
                .reason = StopReason::breakpoint, .line = line, .breakpointId = breakpoint->id};
        }
        // The places of one turn are tested in the order the run passes them (before, after,
        // before the next), so overwriting latest leaves the last one.
        runLine(line);
        if (auto stop = diagnosticStop(line);
            stop && after(line) >= earliest && after(line) < beforePlace) {
            latest = *stop;
        }
        // watchedChange runs for lines outside the range too, because it moves the remembered
        // values along; the bounds decide just whether its stop counts.
        if (auto stop = watchedChange(line);
            stop && before(line + 1) >= earliest && before(line + 1) < beforePlace) {
            latest = *stop;
        }
    }
    return latest;
}

bool StepEngine::evaluate(std::string_view expression, RunSink& diagnostics,
                          std::int32_t& value) const {
    // Reports go to the caller's sink under the shown line's number, so the run's kept diagnostics
    // and exit status are not affected.
    const LineContext line{diagnostics, shownLine(), expression};
    return evaluateExpression(current->table(), line, expression, expression.substr(0, 0), value);
}

bool StepEngine::setValue(std::string_view name, std::int32_t value) {
    if (!current->setValue(name, value)) {
        return false;
    }
    // Kept once the set has succeeded, so a name without a variable leaves the changes and the
    // frontier as they were.
    keepChange(
        Change{.afterLine = current->lineNumber(), .name = std::string(name), .value = value});
    return true;
}

TypedLineResult StepEngine::runTypedLine(std::string_view line, RunSink& out) {
    std::string_view rest = line;
    const Statement kind = statementOf(nextWord(rest));
    // Refused before anything runs: block depths are fixed from the program text, and a typed
    // "START" or "FINISH" would put the run out of step with them.
    if (kind == Statement::start || kind == Statement::finish) {
        return TypedLineResult::refused;
    }
    sink.divert(&out);
    static_cast<void>(current->runTypedLine(line, typedRules));
    sink.divert(nullptr);
    // Kept whatever the outcome, since a line that reported an error may still have to be made
    // again to reach the same state.
    keepChange(Change{.afterLine = current->lineNumber(), .line = std::string(line)});
    return TypedLineResult::ran;
}

std::vector<std::int64_t> StepEngine::frameLines() const {
    std::vector<std::int64_t> frames;
    std::int64_t line = shownLine();
    // Past the last line there is no frame to show, and blockStart would index out of range.
    if (line > lines.count()) {
        return frames;
    }
    frames.push_back(line);
    for (std::int64_t start = lines.blockStart(line); start != 0; start = lines.blockStart(start)) {
        frames.push_back(start);
    }
    return frames;
}

}  // namespace blocklang
