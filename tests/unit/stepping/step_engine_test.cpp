// SPDX-License-Identifier: MIT
#include "stepping/step_engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "recording_sink.h"
#include "views/scope_view.h"
#include "views/table_view.h"

namespace blocklang {
namespace {

// Runs a StepEngine over small programs and checks that the places it reaches, forward or back,
// have the state that a run straight to them would have. The table and the open blocks become
// text, and a second engine, stopped by a breakpoint at the same line, gives the text to compare
// with. Where a test sets rules, it does so before enter; then begin names a motion and resume
// carries it out, while stepBack and reverseContinue return their stop directly. The sink collects
// values and diagnostics across all of this, so lines run again must not add to it twice.
constexpr std::string_view walk =
    "VAR total = 0\n"            // 1
    "START\n"                    // 2
    "VAR inner = 5\n"            // 3
    "total = total + inner\n"    // 4
    "PRINT total\n"              // 5
    "FINISH\n"                   // 6
    "COM after the block\n"      // 7
    "total = total * 3\n"        // 8
    "PRINT total\n"              // 9
    "total = total + nothing\n"  // 10
    "PRINT total\n";             // 11

class NoLogs final : public LogListener {
public:
    void logPointReached(const LineBreakpoint& breakpoint) override {
        lines.push_back(breakpoint.line);
    }
    std::vector<std::int64_t> lines;
};

// The table and blocks as text, to compare places.
std::string stateOf(const StepEngine& engine) {
    std::string text;
    appendTableView(engine.run().table(), text);
    appendScopeView(engine.run().scopes(), engine.run().table(), text);
    return text;
}

// The state after the lines before line, in a run of its own.
std::string freshStateBefore(std::int64_t line) {
    RecordingSink sink;
    StepEngine engine(std::string(walk), sink);
    NoLogs logs;
    StopRules rules;
    rules.breakpoints.push_back(LineBreakpoint{.line = line, .id = 1});
    engine.setRules(rules);
    if (engine.enter().line != line) {
        engine.begin(Motion::toEnd);
        static_cast<void>(engine.resume(1000, logs));
    }
    return stateOf(engine);
}

// Carries out one whole motion and returns where it stopped. The first argument of resume is far
// above the number of lines in the programs here, so one call is enough.
Stop step(StepEngine& engine, Motion motion) {
    NoLogs logs;
    engine.begin(motion);
    return engine.resume(1000000, logs);
}

TEST(StepEngine, StepsForwardAndBackThroughTheSamePlacesWithTheSameState) {
    RecordingSink sink;
    StepEngine engine(std::string(walk), sink);
    ASSERT_EQ(engine.enter().line, 1);
    std::vector<std::int64_t> forward{1};
    std::vector<std::string> states{stateOf(engine)};
    for (const Motion motion :
         {Motion::stepIn, Motion::stepIn, Motion::stepOut, Motion::stepOver}) {
        forward.push_back(step(engine, motion).line);
        states.push_back(stateOf(engine));
        EXPECT_EQ(states.back(), freshStateBefore(forward.back())) << "at line " << forward.back();
    }
    EXPECT_EQ(forward, (std::vector<std::int64_t>{1, 2, 3, 8, 9}));
    EXPECT_EQ(sink.values, std::vector<std::int32_t>{5});
    // Back: over the block in one step, as next went over it.
    std::vector<std::int64_t> backward;
    for (int count = 0; count < 3; ++count) {
        backward.push_back(engine.stepBack().line);
        EXPECT_EQ(stateOf(engine), freshStateBefore(backward.back()))
            << "at line " << backward.back();
    }
    EXPECT_EQ(backward, (std::vector<std::int64_t>{8, 2, 1}));
    EXPECT_EQ(engine.stepBack().reason, StopReason::entry) << "nothing before the first line";
    // Forward again to the end: each value and diagnostic is passed on once.
    EXPECT_EQ(step(engine, Motion::toEnd).reason, StopReason::ended);
    EXPECT_EQ(sink.values, (std::vector<std::int32_t>{5, 15, 15}));
    EXPECT_EQ(sink.errors().size(), 1U);
    EXPECT_EQ(engine.exitStatus(), 1);
}

TEST(StepEngine, AProgramWithoutStatementsEndsAtOnceHoweverItIsStarted) {
    for (const std::string_view program : {"", "COM only\n\n", "FINISH\nPRINT 1\n"}) {
        SCOPED_TRACE(program);
        RecordingSink sink;
        StepEngine entered{std::string(program), sink};
        const Stop entry = entered.enter();
        StepEngine run{std::string(program), sink};
        const Stop end = step(run, Motion::toEnd);
        EXPECT_EQ(end.reason, StopReason::ended);
        // Entering may end at once or stop first, as it can at an outermost FINISH. Both are
        // accepted, but after such a stop a single step must end the run.
        if (entry.reason != StopReason::ended) {
            EXPECT_EQ(step(entered, Motion::stepOver).reason, StopReason::ended);
        }
        EXPECT_TRUE(sink.values.empty());
    }
}

TEST(StepEngine, GoingBackStopsAtTheLatestPlaceAConditionHolds) {
    RecordingSink sink;
    StepEngine engine(std::string(walk), sink);
    StopRules rules;
    rules.breakpoints = {LineBreakpoint{.line = 4, .id = 1, .condition = "inner"},
                         LineBreakpoint{.line = 5, .id = 2, .condition = "total - 5"},
                         LineBreakpoint{.line = 8, .id = 3, .condition = "total"},
                         LineBreakpoint{.line = 9, .id = 4, .condition = "total - 15"},
                         LineBreakpoint{.line = 11, .id = 5}};
    engine.setRules(rules);
    static_cast<void>(engine.enter());
    std::vector<std::int64_t> lines;
    for (int count = 0; count < 3; ++count) {
        lines.push_back(step(engine, Motion::toEnd).line);
    }
    for (int count = 0; count < 3; ++count) {
        const Stop stop = engine.reverseContinue();
        lines.push_back(stop.line);
        EXPECT_EQ(stateOf(engine), freshStateBefore(stop.line)) << "at line " << stop.line;
    }
    EXPECT_EQ(lines, (std::vector<std::int64_t>{4, 8, 11, 8, 4, 1}));
}

TEST(StepEngine, ReverseContinueFindsTheLastDiagnosticAndChangesStayThroughGoingBack) {
    RecordingSink sink;
    StepEngine engine(std::string(walk), sink);
    StopRules rules;
    rules.onErrors = true;
    engine.setRules(rules);
    static_cast<void>(engine.enter());
    const Stop error = step(engine, Motion::toEnd);
    ASSERT_EQ(error.reason, StopReason::exception);
    EXPECT_EQ(error.line, 10);
    ASSERT_TRUE(engine.diagnosticOf(Severity::error));
    EXPECT_EQ(engine.diagnosticOf(Severity::error)->view().word, "nothing");
    EXPECT_EQ(engine.stepBack().line, 10) << "before the line that reported it";
    EXPECT_TRUE(engine.setValue("total", 100));
    const Stop again = step(engine, Motion::toEnd);
    EXPECT_EQ(again.line, 10);
    EXPECT_EQ(step(engine, Motion::stepIn).line, 11);
    EXPECT_EQ(engine.reverseContinue().line, 10) << "the last error before the place reached";
    EXPECT_EQ(engine.reverseContinue().reason, StopReason::entry);
    EXPECT_EQ(step(engine, Motion::toEnd).line, 10);
    std::int32_t value = 0;
    EXPECT_TRUE(engine.evaluate("total", sink, value));
    EXPECT_EQ(value, 100) << "the value set at line 10 is set again on the way";
}

}  // namespace
}  // namespace blocklang

namespace blocklang {
namespace {

// 20,000 lines that count, so that going back passes checkpoints.
std::string countingProgram() {
    std::string text = "VAR n = 0\n";
    for (int line = 2; line <= 20000; ++line) {
        text += line % 1000 == 0 ? "START\nFINISH\n" : "n ++\n";
        line += line % 1000 == 0 ? 1 : 0;
    }
    return text;
}

std::int32_t valueOf(const StepEngine& engine, std::string_view name) {
    // A sink of its own keeps whatever the evaluation reports out of the sink of the engine under
    // test.
    RecordingSink sink;
    std::int32_t value = 0;
    EXPECT_TRUE(engine.evaluate(name, sink, value));
    return value;
}

TEST(StepEngine, GoesBackThroughCheckpointsToTheExactStateWithTheChangesMadeOnTheWay) {
    const std::string text = countingProgram();
    const ProgramLines lines(text);
    // The value of n before line, counted from the text.
    const auto expected = [&](std::int64_t line) {
        std::int32_t n = 0;
        for (std::int64_t at = 2; at < line; ++at) {
            n += lines.text(at) == "n ++" ? 1 : 0;
        }
        return n;
    };
    RecordingSink sink;
    StepEngine engine(text, sink);
    StopRules rules;
    for (const std::int64_t line : {5003, 12005, 19007}) {
        rules.breakpoints.push_back(LineBreakpoint{.line = line, .id = line});
    }
    engine.setRules(rules);
    static_cast<void>(engine.enter());
    EXPECT_EQ(step(engine, Motion::toEnd).line, 5003);
    EXPECT_EQ(step(engine, Motion::toEnd).line, 12005);
    EXPECT_TRUE(engine.setValue("n", -1000));
    EXPECT_EQ(step(engine, Motion::toEnd).line, 19007);
    EXPECT_EQ(valueOf(engine, "n"), -1000 + expected(19007) - expected(12005));
    EXPECT_EQ(engine.stepBack().line, 19006);
    EXPECT_EQ(valueOf(engine, "n"), -1000 + expected(19006) - expected(12005));
    EXPECT_EQ(engine.reverseContinue().line, 12005);
    EXPECT_EQ(valueOf(engine, "n"), -1000) << "the change made here is made again";
    EXPECT_EQ(engine.reverseContinue().line, 5003);
    EXPECT_EQ(valueOf(engine, "n"), expected(5003));
    EXPECT_EQ(step(engine, Motion::toEnd).line, 12005);
    EXPECT_EQ(step(engine, Motion::toEnd).line, 19007);
    EXPECT_EQ(valueOf(engine, "n"), -1000 + expected(19007) - expected(12005));
}

}  // namespace
}  // namespace blocklang
