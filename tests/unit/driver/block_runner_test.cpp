// SPDX-License-Identifier: MIT
#include "driver/block_runner.h"

#include <gtest/gtest.h>

#include <string>

#include "recording_sink.h"

namespace blocklang {
namespace {

struct RunResult {
    std::string output;  // as the classic session shows it
    RunOutcome outcome;
};

// Runs source through a run that may have run other lines before.
RunResult run(Run& program, RecordingSink& sink, std::string_view source) {
    // Only the text is cleared, so the result holds this call's output alone; the sink's events
    // pile up across calls.
    sink.classic.clear();
    LineReader input(source);
    // The run has to come before the braces below: they are evaluated left to right, so calling it
    // there would copy the output while it is still empty.
    const RunOutcome outcome = runBlock(program, input);
    return {sink.classic, outcome};
}

RunResult run(std::string_view source) {
    RecordingSink sink;
    blocklang::Run program(sink);
    return run(program, sink, source);
}

bool holds(const Run& program, std::string_view name) {
    return static_cast<bool>(program.table().lookup(name));
}

TEST(BlockRunner, SampleRun) {
    const RunResult result = run(
        "COM demo\nVAR a = 5\nSTART\nVAR b = a * 2\nPRINT a + b\nb ++\nPRINT b\nFINISH\nPRINT b\n");
    EXPECT_EQ(result.output, "15\n11\nLINE 9:b IS UNDEFINED\n");
    EXPECT_EQ(result.outcome, RunOutcome::finished);
}

TEST(BlockRunner, Programs) {
    // A FINISH with no open block ends the program, so the third source never prints 3. A broken
    // expression shows nothing here and the run goes on; 1 / 0 stops its line before nosuch is
    // reported. An assignment that fails leaves the old value, and sums wrap around at 32 bits. A
    // variable may be named 5, but PRINT 5 still reads the number: the variable would be 2 by
    // then.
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
        EXPECT_EQ(result.outcome, RunOutcome::finished) << c.source;
    }
}

TEST(BlockRunner, AFailedDeclarationReportsTheWholeLineAndStops) {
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
        EXPECT_EQ(result.outcome, RunOutcome::declarationFailed) << c.source;
    }
}

TEST(BlockRunner, BlocksStillOpenAtTheEndKeepTheirVariablesAndAreReported) {
    RecordingSink sink;
    // Inside a TEST body plain Run would find the member function of testing::Test, so the class
    // is named with its namespace.
    blocklang::Run program(sink);
    static_cast<void>(
        run(program, sink, "VAR a = 1\n  START\nVAR b = 2\nSTART\nVAR c = 3\nSTART\nFINISH\n"));
    EXPECT_TRUE(holds(program, "a"));
    EXPECT_TRUE(holds(program, "b"));
    EXPECT_TRUE(holds(program, "c"));
    EXPECT_EQ(program.depth(), 2U);
    ASSERT_EQ(sink.events.size(), 1U);
    const Event& unclosed = sink.events[0];
    EXPECT_EQ(unclosed.kind, DiagnosticKind::unclosedBlocks);
    EXPECT_EQ(unclosed.line, 2);  // the outermost block still open
    // Columns count from 1, so two leading blanks put START at 3.
    EXPECT_EQ(unclosed.column, 3);
    EXPECT_EQ(unclosed.count, 2);
    EXPECT_EQ(sink.classic, "");
}

TEST(BlockRunner, AClosedProgramReportsNothingAtItsEnd) {
    RecordingSink sink;
    blocklang::Run program(sink);
    static_cast<void>(run(program, sink, "START\nSTART\nFINISH\nFINISH\n"));
    EXPECT_TRUE(sink.events.empty());
}

TEST(BlockRunner, ResetEmptiesTheTableAndClosesEveryBlock) {
    RecordingSink sink;
    blocklang::Run program(sink);
    static_cast<void>(run(program, sink, "VAR a = 1\nSTART\nVAR b = 2\n"));
    program.reset();
    EXPECT_FALSE(holds(program, "a"));
    EXPECT_FALSE(holds(program, "b"));
    EXPECT_EQ(program.depth(), 0U);
    EXPECT_EQ(run(program, sink, "VAR a = 3\nPRINT a\n").output, "3\n");
    // The reset keeps the line count: three lines before it and two after make 5.
    EXPECT_EQ(program.lineNumber(), 5);
}

TEST(BlockRunner, EachFinishRemovesOnlyItsOwnBlocksVariables) {
    RecordingSink sink;
    blocklang::Run program(sink);
    std::string source;
    for (int depth = 0; depth < 20'000; ++depth) {
        source += "START\nVAR v" + std::to_string(depth) + " = " + std::to_string(depth) + "\n";
    }
    source += "PRINT v0 + v19999\n";
    // One FINISH fewer than there are STARTs, so only the outermost block, the one with v0, stays
    // open.
    for (int depth = 0; depth < 19'999; ++depth) {
        source += "FINISH\n";
    }
    const RunResult result = run(program, sink, source);
    EXPECT_EQ(result.output, "19999\n");
    EXPECT_TRUE(holds(program, "v0"));
    EXPECT_FALSE(holds(program, "v1"));
}

// Walks all buckets instead of looking names up, so a leftover variable is found whatever its
// name.
std::size_t variablesIn(const SymbolTable& table) {
    std::size_t count = 0;
    for (std::int32_t bucket = 0; bucket < table.bucketCount(); ++bucket) {
        table.visitBucket(bucket, [&](const Variable&) { ++count; });
    }
    return count;
}

// Stress: 20,000 nested blocks, each declaring a variable, then all closed.
TEST(BlockRunnerStress, NestedBlocksAllFinishedLeaveEveryNameUndefined) {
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
        expected += "LINE " + std::to_string(3 * depth + 2 + level) + ":v" + std::to_string(level) +
                    " IS UNDEFINED\n";
    }
    RecordingSink sink;
    blocklang::Run program(sink);
    const RunResult result = run(program, sink, source);
    EXPECT_EQ(result.output, expected);
    EXPECT_EQ(result.outcome, RunOutcome::finished);
    EXPECT_EQ(variablesIn(program.table()), 0U);
}

// Stress: many declarations in one block; its FINISH removes them all, and
// the names can be declared again. All of them share the table's 10
// buckets.
TEST(BlockRunnerStress, FinishRemovesEveryDeclarationOfALargeBlock) {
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
    EXPECT_EQ(result.outcome, RunOutcome::finished);
    EXPECT_EQ(variablesIn(program.table()), 0U);

    // The same run goes on, so a first, middle or last declaration left in the table would make
    // its VAR here fail as a duplicate.
    result = run(program, sink,
                 "VAR d0 = 1\nVAR d25000 = 2\nVAR d49999 = 3\nPRINT d0 + d25000 + d49999\n");
    EXPECT_EQ(result.output, "6\n");
    EXPECT_EQ(result.outcome, RunOutcome::finished);
}

TEST(BlockRunner, LineNumbersCountPastTheSignedThirtyTwoBitRange) {
    RecordingSink sink;
    blocklang::Run program(sink);
    // This is the number of the line already read. The next one is 2147483648, one more than a
    // signed 32-bit counter can hold.
    program.setLineNumber(2'147'483'647);
    EXPECT_EQ(run(program, sink, "nosuch\n").output, "LINE 2147483648:nosuch IS UNDEFINED\n");
}

}  // namespace
}  // namespace blocklang
