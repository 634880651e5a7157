// SPDX-License-Identifier: MIT
#include "driver/line_loop.h"
#include "driver/line_reader.h"

#include <gtest/gtest.h>

#include <algorithm>  // std::count_if
#include <string>
#include <vector>

#include "recording_sink.h"

namespace blocklang {
namespace {

// Feeds whole programs as text to the line loop and compares what comes out: the classic session
// text, the outcome, the recorded events and the state left in the Run. A test's source goes
// through a LineReader into pullLines, which runs it on a Run that reports to a RecordingSink. The
// run helpers wrap that path and add the failed-declaration message. A Run keeps its variables,
// open blocks and line count from one call to the next, which several tests use by running more
// source on the same Run.
struct RunResult {
    std::string output;  // as the classic session shows it
    LineOutcome outcome;
};

// Runs source through a run that may have run other lines before.
RunResult run(Run& program, RecordingSink& sink, std::string_view source) {
    // Only the classic text is cleared, so output holds what this call wrote, while sink.events
    // keeps the events of earlier calls.
    sink.classic.clear();
    LineReader input(source);
    const PullResult result = pullLines(program, input, InputRules{});
    // pullLines hands back the failed line but does not write the closing error text, so it is
    // appended here, under the number of the line the run stopped at.
    if (result.outcome == LineOutcome::declarationFailed) {
        appendClassicFailedDeclaration(program.lineNumber(), result.lastLine, sink.classic);
    }
    return {sink.classic, result.outcome};
}

RunResult run(std::string_view source) {
    RecordingSink sink;
    blocklang::Run program(sink);
    return run(program, sink, source);
}

bool holds(const Run& program, std::string_view name) {
    return static_cast<bool>(program.table().lookup(name));
}

TEST(LineLoop, SampleRun) {
    const RunResult result = run(
        "COM demo\nVAR a = 5\nSTART\nVAR b = a * 2\nPRINT a + b\nb ++\nPRINT b\nFINISH\nPRINT b\n");
    EXPECT_EQ(result.output, "15\n11\nLINE 9:b IS UNDEFINED\n");
    EXPECT_NE(result.outcome, LineOutcome::declarationFailed);
}

TEST(LineLoop, Programs) {
    const struct {
        const char* source;
        const char* output;
    } cases[] = {
        {"", ""},
        {"FINISH\nPRINT 1\n", ""},
        {"START\nPRINT 1\nFINISH\nPRINT 2\nFINISH\nPRINT 3\n", "1\n2\n"},
        {"START\nVAR x = 1\nPRINT x", "1\n"},
        {"START\nVAR x = 1\nFINISH\nPRINT x\nVAR x = 2\nPRINT x\n", "LINE 4:x IS UNDEFINED\n2\n"},
        {"VAR x = 1\nSTART\nx = 5\nFINISH\nPRINT x\n", "5\n"},
        {"\n \t\n\nnosuch\n", "LINE 4:nosuch IS UNDEFINED\n"},
        {"   PRINT 1\n\tPRINT\t2\n", "1\n2\n"},
        {"COMMENT here\nprint 1\n", "LINE 1:COMMENT IS UNDEFINED\nLINE 2:print IS UNDEFINED\n"},
        {"COM PRINT 1\nSTART now\nPRINT 2\nFINISH later\n", "2\n"},
        {"PRINT\nPRINT 1 +\nPRINT 1 / 0 + nosuch\nPRINT 7\n", "7\n"},
        {"VAR x = 1\nx =\nx = 1 +\nPRINT x\n", "1\n"},
        {"PRINT -2147483648\nPRINT 2147483647 + 1\n", "-2147483648\n-2147483648\n"},
        {"VAR 5 = 1\n5 ++\nPRINT 5\n", "5\n"},
    };
    for (const auto& c : cases) {
        const RunResult result = run(c.source);
        EXPECT_EQ(result.output, c.output) << c.source;
        EXPECT_NE(result.outcome, LineOutcome::declarationFailed) << c.source;
    }
}

// The error text repeats the line with its indentation and inner tabs but without the carriage
// return. An undefined name is reported first, during evaluation, and the error follows. The last
// case shows that a block may not redeclare a name visible from outside it.
TEST(LineLoop, AFailedDeclarationReportsTheWholeLineAndStops) {
    const char* message =
        "Either cannot evaluate the expression, duplicate variable name, or accessing a variable "
        "that doesn't exist.\n";
    const struct {
        const char* source;
        std::string output;
    } cases[] = {
        {"COM\n\nVAR x = 1\nVAR x = 2\nPRINT 9\n", std::string("Error 4:VAR x = 2\n") + message},
        {"VAR x = y\nPRINT 9\n",
         std::string("LINE 1:y IS UNDEFINED\nError 1:VAR x = y\n") + message},
        {"  VAR  x =\t\r\n", std::string("Error 1:  VAR  x =\t\n") + message},
        {"VAR x = 1\nSTART\nVAR x = 2\n", std::string("Error 3:VAR x = 2\n") + message},
    };
    for (const auto& c : cases) {
        const RunResult result = run(c.source);
        EXPECT_EQ(result.output, c.output) << c.source;
        EXPECT_EQ(result.outcome, LineOutcome::declarationFailed) << c.source;
    }
}

// Each front end states how its lines are taken: a program file skips a
// "#!" first line and ends at a failed "VAR"; typed lines go on after it; a
// file that typed lines follow keeps its blocks open without a word.
TEST(LineLoop, TheRulesOfEachInput) {
    const std::string_view source = "#!/bin/blocklang\nVAR x = 1\nVAR x = 2\nSTART\nPRINT x\n";
    const struct {
        InputRules rules;
        LineOutcome outcome;
        std::vector<std::int32_t> values;
        std::int64_t lines;
        std::size_t undefined;  // the "#!" line, when it runs
        std::size_t unclosed;
    } cases[] = {
        {InputRules{.interpreterLine = true}, LineOutcome::declarationFailed, {}, 3, 0, 0},
        {InputRules{.failedDeclarationEnds = false}, LineOutcome::next, {1}, 5, 1, 1},
        {InputRules{
             .interpreterLine = true, .failedDeclarationEnds = false, .openBlocksReported = false},
         LineOutcome::next,
         {1},
         5,
         0,
         0},
    };
    for (const auto& c : cases) {
        RecordingSink sink;
        blocklang::Run program(sink);
        LineReader input(source);
        const PullResult result = pullLines(program, input, c.rules);
        EXPECT_EQ(result.outcome, c.outcome);
        EXPECT_EQ(sink.values, c.values);
        EXPECT_EQ(program.lineNumber(), c.lines);
        const auto count = [&](DiagnosticKind kind) {
            return static_cast<std::size_t>(
                std::count_if(sink.events.begin(), sink.events.end(),
                              [kind](const Event& event) { return event.kind == kind; }));
        };
        EXPECT_EQ(count(DiagnosticKind::undefinedName), c.undefined);
        EXPECT_EQ(count(DiagnosticKind::unclosedBlocks), c.unclosed);
    }
}

// The outcome comes with the line that caused it, not the last line of the input; its indentation
// stays and its line ending is gone.
TEST(LineLoop, TheLastLineIsHandedBackWithTheOutcome) {
    RecordingSink sink;
    blocklang::Run program(sink);
    LineReader input("VAR a = 1\n  VAR a = 2\r\nPRINT a\n");
    const PullResult result = pullLines(program, input, InputRules{});
    EXPECT_EQ(result.outcome, LineOutcome::declarationFailed);
    EXPECT_EQ(result.lastLine, "  VAR a = 2");
}

TEST(LineLoop, BlocksStillOpenAtTheEndKeepTheirVariablesAndAreReported) {
    RecordingSink sink;
    blocklang::Run program(sink);
    static_cast<void>(
        run(program, sink, "VAR a = 1\n  START\nVAR b = 2\nSTART\nVAR c = 3\nSTART\nFINISH\n"));
    EXPECT_TRUE(holds(program, "a"));
    EXPECT_TRUE(holds(program, "b"));
    EXPECT_TRUE(holds(program, "c"));
    EXPECT_EQ(program.innerBlocks(), 2U);
    ASSERT_EQ(sink.events.size(), 1U);
    const Event& unclosed = sink.events[0];
    EXPECT_EQ(unclosed.kind, DiagnosticKind::unclosedBlocks);
    EXPECT_EQ(unclosed.line, 2);  // the outermost block still open
    EXPECT_EQ(unclosed.column, 3);
    EXPECT_EQ(unclosed.openBlocks, 2U);
    EXPECT_EQ(sink.classic, "");
}

TEST(LineLoop, AClosedProgramReportsNothingAtItsEnd) {
    RecordingSink sink;
    blocklang::Run program(sink);
    static_cast<void>(run(program, sink, "START\nSTART\nFINISH\nFINISH\n"));
    EXPECT_TRUE(sink.events.empty());
}

TEST(LineLoop, ResetEmptiesTheTableAndClosesEveryBlock) {
    RecordingSink sink;
    blocklang::Run program(sink);
    static_cast<void>(run(program, sink, "VAR a = 1\nSTART\nVAR b = 2\n"));
    program.reset();
    EXPECT_FALSE(holds(program, "a"));
    EXPECT_FALSE(holds(program, "b"));
    EXPECT_EQ(program.innerBlocks(), 0U);
    EXPECT_EQ(run(program, sink, "VAR a = 3\nPRINT a\n").output, "3\n");
    // Three lines before the reset and two after it: reset does not start the line count again.
    EXPECT_EQ(program.lineNumber(), 5);
}

TEST(LineLoop, EachFinishRemovesOnlyItsOwnBlocksVariables) {
    RecordingSink sink;
    blocklang::Run program(sink);
    std::string source;
    for (int depth = 0; depth < 20'000; ++depth) {
        source += "START\nVAR v" + std::to_string(depth) + " = " + std::to_string(depth) + "\n";
    }
    source += "PRINT v0 + v19999\n";
    // One FINISH fewer than there are blocks, so the outermost block stays open and v0 with it.
    for (int depth = 0; depth < 19'999; ++depth) {
        source += "FINISH\n";
    }
    const RunResult result = run(program, sink, source);
    EXPECT_EQ(result.output, "19999\n");
    EXPECT_TRUE(holds(program, "v0"));
    EXPECT_FALSE(holds(program, "v1"));
}

// Counts by walking the buckets instead of looking up names, so a leftover entry is found whatever
// its name.
std::size_t variablesIn(const SymbolTable& table) {
    std::size_t count = 0;
    for (std::int32_t bucket = 0; bucket < table.bucketCount(); ++bucket) {
        table.visitBucket(bucket, [&](const Variable&) { ++count; });
    }
    return count;
}

// Stress: 20,000 nested blocks, each declaring a variable, then all closed.
TEST(LineLoopStress, NestedBlocksAllFinishedLeaveEveryNameUndefined) {
    constexpr int depth = 20'000;
    std::string source;
    for (int level = 0; level < depth; ++level) {
        source += "START\nVAR v" + std::to_string(level) + " = " + std::to_string(level) + "\n";
    }
    source += "PRINT v0 + v19999\n";
    for (int level = 0; level < depth; ++level) {
        source += "FINISH\n";
    }
    std::string expected = "19999\n";
    for (int level = 0; level < depth; ++level) {
        source += "PRINT v" + std::to_string(level) + "\n";
        // START and VAR take 2 * depth lines, the PRINT one and the FINISH lines depth, so the
        // first of these PRINT lines is 3 * depth + 2 = 60002.
        expected += "LINE " + std::to_string(3 * depth + 2 + level) + ":v" + std::to_string(level) +
                    " IS UNDEFINED\n";
    }
    RecordingSink sink;
    blocklang::Run program(sink);
    const RunResult result = run(program, sink, source);
    EXPECT_EQ(result.output, expected);
    EXPECT_NE(result.outcome, LineOutcome::declarationFailed);
    EXPECT_EQ(variablesIn(program.table()), 0U);
}

// Stress: many declarations in one block; its FINISH removes them all, and
// the names can be declared again. All of them share the table's 10
// buckets.
TEST(LineLoopStress, FinishRemovesEveryDeclarationOfALargeBlock) {
    constexpr int count = 50'000;
    std::string source = "START\n";
    for (int index = 0; index < count; ++index) {
        source += "VAR d" + std::to_string(index) + " = " + std::to_string(index) + "\n";
    }
    source += "FINISH\nPRINT d0\n";
    RecordingSink sink;
    blocklang::Run program(sink);
    RunResult result = run(program, sink, source);
    EXPECT_EQ(result.output, "LINE " + std::to_string(count + 3) + ":d0 IS UNDEFINED\n");
    EXPECT_NE(result.outcome, LineOutcome::declarationFailed);
    EXPECT_EQ(variablesIn(program.table()), 0U);

    result = run(program, sink,
                 "VAR d0 = 1\nVAR d25000 = 2\nVAR d49999 = 3\nPRINT d0 + d25000 + d49999\n");
    EXPECT_EQ(result.output, "6\n");
    EXPECT_NE(result.outcome, LineOutcome::declarationFailed);
}

TEST(LineLoop, LineNumbersCountPastTheSignedThirtyTwoBitRange) {
    RecordingSink sink;
    blocklang::Run program(sink);
    // The next line run gets the number set here plus one, 2147483648, which a signed 32-bit count
    // could not hold.
    program.setLineNumberForTest(2'147'483'647);
    EXPECT_EQ(run(program, sink, "nosuch\n").output, "LINE 2147483648:nosuch IS UNDEFINED\n");
}

}  // namespace
}  // namespace blocklang
