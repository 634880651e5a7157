// SPDX-License-Identifier: MIT
#include "analysis/analysis.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace blocklang {
namespace {

// The nine-line sample with a name read after its block closed.
constexpr std::string_view sample =
    "COM demo\n"
    "VAR a = 5\n"
    "START\n"
    "VAR b = a * 2\n"
    "PRINT a + b\n"
    "b ++\n"
    "PRINT b\n"
    "FINISH\n"
    "PRINT b\n";

// One occurrence with its declaration given by line instead of by index, so that the expected list
// can be checked against the sample by eye. The defaulted comparison lets whole vectors be
// compared.
struct Seen {
    std::uint32_t line;
    std::string name;
    std::uint32_t declarationLine;  // 0: undefined
    NameRole role;

    bool operator==(const Seen&) const = default;
};

std::vector<Seen> everyOccurrence(const Analysis& analysis) {
    std::vector<Seen> seen;
    for (std::uint32_t line = 1; line <= analysis.lineCount(); ++line) {
        for (const NameOccurrence& occurrence : analysis.occurrencesOn(line)) {
            // An occurrence numbers its declaration from 1 and keeps 0 for none, hence the - 1
            // when indexing declarations().
            const std::uint32_t declared =
                occurrence.declaration == 0
                    ? 0
                    : analysis.declarations()[occurrence.declaration - 1].line;
            seen.push_back(Seen{
                line,
                std::string(analysis.lineText(line).substr(occurrence.column, occurrence.length)),
                declared, occurrence.role});
        }
    }
    return seen;
}

TEST(Analysis, ResolvesEveryNameToItsDeclaration) {
    const Analysis analysis(sample);
    const std::vector<Seen> expected{
        {2, "a", 2, NameRole::declaration}, {4, "a", 2, NameRole::read},
        {4, "b", 4, NameRole::declaration}, {5, "a", 2, NameRole::read},
        {5, "b", 4, NameRole::read},        {6, "b", 4, NameRole::write},
        {7, "b", 4, NameRole::read},        {9, "b", 0, NameRole::read},
    };
    EXPECT_EQ(everyOccurrence(analysis), expected);
    ASSERT_EQ(analysis.diagnostics().size(), 1U);
    EXPECT_EQ(analysis.diagnostics()[0].kind, DiagnosticKind::undefinedName);
    EXPECT_EQ(analysis.diagnostics()[0].line, 9U);
}

TEST(Analysis, KnowsValuesBlocksAndLiveNamesLineByLine) {
    const Analysis analysis(sample);
    EXPECT_EQ(analysis.valueOf(2), 5);
    EXPECT_EQ(analysis.valueOf(5), 15);
    EXPECT_TRUE(analysis.printed(5));
    EXPECT_EQ(analysis.valueOf(6), 11);
    // START ran but yields no value.
    EXPECT_EQ(analysis.valueOf(3), std::nullopt);

    ASSERT_EQ(analysis.blocks().size(), 2U);
    EXPECT_EQ(analysis.blocks()[1].startLine, 3U);
    EXPECT_EQ(analysis.blocks()[1].finishLine, 8U);
    EXPECT_EQ(analysis.blocks()[1].depth, 1U);

    // Unlike the number in an occurrence, this index counts from 0: b is 1 here, and is used
    // directly on declarations() and in the lists of live names.
    const std::uint32_t b = *analysis.declarationOn(4);
    EXPECT_EQ(analysis.nameOf(b), "b");
    EXPECT_EQ(analysis.valueAfter(b, 4), 10);
    EXPECT_EQ(analysis.valueAfter(b, 5), 10);
    EXPECT_EQ(analysis.valueAfter(b, 6), 11);
    EXPECT_EQ(analysis.valueAfter(b, 9), std::nullopt) << "discarded by the FINISH of line 8";
    EXPECT_EQ(analysis.valueAfter(b, 3), std::nullopt) << "not declared yet";

    // On its own declaration line b is not live yet; only a, index 0, is.
    EXPECT_EQ(analysis.liveNamesAt(4), std::vector<std::uint32_t>{0});
    EXPECT_EQ(analysis.liveNamesAt(5), (std::vector<std::uint32_t>{0, 1}));
    EXPECT_EQ(analysis.liveNamesAt(8), (std::vector<std::uint32_t>{0, 1}))
        << "a block's names are live on its FINISH line";
    EXPECT_TRUE(analysis.liveAt(b, 8));
    EXPECT_EQ(analysis.declarations()[b].lastLine, 8U);
    EXPECT_EQ(analysis.liveNamesAt(9), std::vector<std::uint32_t>{0});
    EXPECT_EQ(analysis.liveNamesAt(10), std::vector<std::uint32_t>{0})
        << "a line typed after the end still sees the outermost block";
    EXPECT_EQ(analysis.end(), RunEnd::endOfInput);
    EXPECT_EQ(analysis.lastLine(), 9U);
}

TEST(Analysis, StopsAtAFailedDeclaration) {
    const Analysis analysis("VAR x = 1\nVAR x = 2\nPRINT x\n");
    EXPECT_EQ(analysis.end(), RunEnd::declarationFailed);
    EXPECT_EQ(analysis.lastLine(), 2U);
    EXPECT_TRUE(analysis.ran(2));
    EXPECT_FALSE(analysis.ran(3));
    EXPECT_TRUE(analysis.liveNamesAt(3).empty());
    // The duplicate's name is the declared variable, so a rename reaches it.
    ASSERT_EQ(analysis.occurrencesOf(0).size(), 2U);
    EXPECT_EQ(analysis.occurrencesOf(0)[1].line, 2U);
    ASSERT_FALSE(analysis.diagnostics().empty());
    EXPECT_EQ(analysis.diagnostics()[0].kind, DiagnosticKind::alreadyDeclared);
    // The related line points back to the first declaration.
    EXPECT_EQ(analysis.diagnostics()[0].relatedLine, 1);
}

TEST(Analysis, EndsAtTheOutermostFinishAndSkipsTheShebang) {
    const Analysis analysis("#!/usr/bin/env blocklang\r\nVAR x = 1\r\nFINISH\r\nPRINT x\r\n");
    EXPECT_FALSE(analysis.ran(1));
    // The carriage return of a CRLF ending is not part of the line's text.
    EXPECT_EQ(analysis.lineText(2), "VAR x = 1");
    EXPECT_EQ(analysis.end(), RunEnd::outermostFinish);
    EXPECT_EQ(analysis.lastLine(), 3U);
    EXPECT_FALSE(analysis.ran(4));
    EXPECT_EQ(analysis.declarations()[0].lastLine, 3U);
}

TEST(Analysis, FindsThePlaceOfAnOffset) {
    const Analysis analysis("VAR x = 1\nPRINT x\n");
    EXPECT_EQ(analysis.placeOf(0).line, 1U);
    EXPECT_EQ(analysis.placeOf(16).line, 2U);
    EXPECT_EQ(analysis.placeOf(16).column, 6U);
    EXPECT_EQ(analysis.placeOf(18).line, 3U) << "past the final line feed";
    // x covers column 6 only; column 7 is the place right after it and still finds it.
    EXPECT_EQ(analysis.occurrenceAt(2, 7)->role, NameRole::read) << "a word's end touches it";
}

}  // namespace
}  // namespace blocklang
