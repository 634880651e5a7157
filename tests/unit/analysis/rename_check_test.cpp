// SPDX-License-Identifier: MIT
#include "analysis/rename_check.h"

#include <gtest/gtest.h>

namespace blocklang {
namespace {

TEST(RenameCheck, RefusesANameThatWouldChangeTheRun) {
    const Analysis analysis(
        "VAR x = 1\n"  // 1
        "START\n"      // 2
        "VAR y = x\n"  // 3
        "FINISH\n"     // 4
        "PRINT z\n"    // 5
        "START\n"      // 6
        "VAR w = 2\n"  // 7
        "FINISH\n"     // 8
        "PRINT q\n");  // 9: the last line of x's life
    const std::uint32_t x = 0;
    const std::uint32_t w = 2;
    const struct {
        std::uint32_t declaration;
        std::string_view newName;
        std::string_view problem;
    } cases[] = {
        {x, "total", ""},
        {x, "x", ""},
        {w, "y", ""},  // y's life ended at line 4
        {x, "y", "'y' is live at line 3, declared at line 3"},
        {x, "z", "'z' is used at line 5, where 'x' is live"},
        {x, "q", "'q' is used at line 9, where 'x' is live"},
        {x, "two words", "the new name must be one word"},
        {x, "", "the new name must be one word"},
        {x, "PRINT", "'PRINT' is a keyword"},
        {x, "7up", "'7up' would be read as the number 7"},
        {x, "*", "'*' is an operator"},
        {x, std::string_view("a\0b", 3), "the new name must not hold a control character"},
        {x, "a\x1b]0;t\x07", "the new name must not hold a control character"},
        {x, "del\x7f", "the new name must not hold a control character"},
        {x, "c1\xc2\x9f", "the new name must not hold a control character"},
        {x, "rtl\xe2\x80\xae", "the new name must not hold a control character"},
        {x, "isolate\xe2\x81\xa6", "the new name must not hold a control character"},
        {x, "caf\xc3\xa9", ""},
        {x, "quote\xe2\x80\x9d", ""},
    };
    for (const auto& each : cases) {
        EXPECT_EQ(renameProblem(analysis, each.declaration, each.newName), each.problem)
            << each.newName;
    }
}

}  // namespace
}  // namespace blocklang
