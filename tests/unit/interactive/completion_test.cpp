// SPDX-License-Identifier: MIT
#include "interactive/completion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace blocklang {
namespace {

using Words = std::vector<std::string>;

TEST(Completion, OffersWhatFitsWhereTheWordStands) {
    SymbolTable table(10);
    for (const char* name : {"total", "top", ".table", "PRIME"}) {
        table.add(Variable{name, 1});
    }
    const struct {
        std::string line;
        std::size_t cursor;
        std::size_t wordStart;
        Words candidates;
    } cases[] = {
        // A first word: keywords, names, and at the very start commands.
        {"PR", 2, 0, {"PRIME", "PRINT"}},
        {"",
         0,
         0,
         {".help", ".reset", ".scopes", ".table", "COM", "FINISH", "PRINT", "START", "VAR", "PRIME",
          "top", "total"}},
        {".t", 2, 0, {".table"}},
        // After a blank no command can begin, but a name can.
        {"  .t", 4, 2, {".table"}},
        {"  ST", 4, 2, {"START"}},
        {" .h", 3, 1, {}},
        // Where an expression goes: names only.
        {"PRINT to", 8, 6, {"top", "total"}},
        {"VAR x = ST", 10, 8, {}},
        {"PRINT P", 7, 6, {"PRIME"}},
        {"total = top * t", 15, 14, {"top", "total"}},
        // After an update line's name, the update words; where nothing
        // can go (a new name, after an operand, in a comment), nothing.
        {"total ", 6, 6, {"=", "++", "--"}},
        {"total +", 7, 6, {"++"}},
        {"VAR to", 6, 4, {}},
        {"PRINT top t", 11, 10, {}},
        {"COM to", 6, 4, {}},
        // Only what lies before the cursor counts.
        {"PRINT total", 8, 6, {"top", "total"}},
    };
    for (const auto& c : cases) {
        const Completion completion = completionsAt(c.line, c.cursor, table);
        EXPECT_EQ(completion.wordStart, c.wordStart) << c.line;
        Words expected = c.candidates;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(completion.candidates, expected) << c.line;
    }
}

TEST(Completion, ANameAlsoAKeywordIsOfferedOnce) {
    SymbolTable table(10);
    table.add(Variable{"PRINT", 1});
    EXPECT_EQ(completionsAt("PRI", 3, table).candidates, Words{"PRINT"});
}

TEST(Completion, TheListShowsEachCandidateEscaped) {
    EXPECT_EQ(candidateList({"top", "total"}), "\ntop  total\n");
    EXPECT_EQ(candidateList({"a\x1b]0;x\x07",
                             "a\xe2\x80\xae"
                             "b\xc2\x9f"}),
              "\na\\x1b]0;x\\x07  a\\xe2\\x80\\xaeb\\xc2\\x9f\n");
}

TEST(Completion, CommonPrefixIsWhatAllCandidatesShare) {
    EXPECT_EQ(commonPrefix({}), "");
    EXPECT_EQ(commonPrefix({"total"}), "total");
    EXPECT_EQ(commonPrefix({"top", "total"}), "to");
    EXPECT_EQ(commonPrefix({"a", "ab"}), "a");
    EXPECT_EQ(commonPrefix({"x", "y"}), "");
}

}  // namespace
}  // namespace blocklang
