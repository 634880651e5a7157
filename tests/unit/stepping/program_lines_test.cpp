// SPDX-License-Identifier: MIT
#include "stepping/program_lines.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace blocklang {
namespace {

constexpr std::string_view program =
    "#!/usr/bin/env blocklang\n"  // 1: counted, never run
    "VAR a = 1\n"                 // 2
    "COM note\n"                  // 3
    "START\n"                     // 4
    "\n"                          // 5
    "  START\r\n"                 // 6
    "PRINT a\n"                   // 7
    "FINISH\n"                    // 8
    "FINISH\n"                    // 9
    "FINISH\n"                    // 10: the outermost block ends the run
    "PRINT a";                    // 11: never runs

TEST(ProgramLines, KnowsFromTheTextAloneWhichLinesRunAndInWhichBlocks) {
    const ProgramLines lines(program);
    ASSERT_EQ(lines.count(), 11);
    // The line ending goes, carriage return included, but the leading spaces stay.
    EXPECT_EQ(lines.text(6), "  START");
    struct Row {
        std::int64_t line;
        bool runs;
        std::size_t depth;
        std::int64_t blockStart;
    };
    const std::vector<Row> rows = {
        {1, false, 1, 0}, {2, true, 1, 0},  {3, false, 1, 0},  {4, true, 1, 0},
        {5, false, 2, 4}, {6, true, 2, 4},  {7, true, 3, 6},   {8, true, 3, 6},
        {9, true, 2, 4},  {10, true, 1, 0}, {11, false, 1, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.line);
        EXPECT_EQ(lines.runsStatement(row.line), row.runs);
        EXPECT_EQ(lines.depthBefore(row.line), row.depth);
        EXPECT_EQ(lines.blockStart(row.line), row.blockStart);
    }
}

TEST(ProgramLines, FindsWhereStepsLand) {
    const ProgramLines lines(program);
    EXPECT_EQ(lines.statementFrom(1), 2);
    EXPECT_EQ(lines.statementFrom(5), 6);
    EXPECT_EQ(lines.statementFrom(11), 0);
    EXPECT_EQ(lines.nextStatement(4, 1), 10) << "over the block that line 4 opens";
    EXPECT_EQ(lines.nextStatement(6, 2), 9);
    EXPECT_EQ(lines.nextStatement(10, 1), 0);
    EXPECT_EQ(lines.previousStatement(10, 1), 4) << "back over the whole block";
    EXPECT_EQ(lines.previousStatement(7, 3), 6);
    EXPECT_EQ(lines.previousStatement(2, 1), 0);
}

}  // namespace
}  // namespace blocklang
