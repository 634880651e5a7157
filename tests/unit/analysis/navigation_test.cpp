// SPDX-License-Identifier: MIT
#include "analysis/navigation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace blocklang {
namespace {

// Checks the lookups that start from a cursor place: the definition of a name, its references and
// its highlights. Results are turned into "line:column" texts or lists of kinds, so that order and
// content are compared at once. One short program serves them all.
std::vector<std::string> placesOf(const std::vector<NameOccurrence>& occurrences) {
    std::vector<std::string> places;
    for (const NameOccurrence& each : occurrences) {
        places.push_back(std::to_string(each.line) + ':' + std::to_string(each.column));
    }
    return places;
}

TEST(Navigation, FindsTheDeclarationAndEveryOccurrenceOfAName) {
    const Analysis analysis(
        "VAR x = 1\n"    // 1
        "x = x + 1\n"    // 2
        "PRINT x + y\n"  // 3
        "FINISH\n"       // 4
        "PRINT x\n");    // 5: never runs
    const std::optional<NameOccurrence> definition = definitionAt(analysis, {3, 6});
    ASSERT_TRUE(definition);
    EXPECT_EQ(placesOf({*definition}), (std::vector<std::string>{"1:4"}));
    EXPECT_EQ(placesOf(referencesAt(analysis, {2, 4}, true)),
              (std::vector<std::string>{"1:4", "2:0", "2:4", "3:6"}));
    EXPECT_EQ(placesOf(referencesAt(analysis, {2, 4}, false)),
              (std::vector<std::string>{"2:0", "2:4", "3:6"}));
    std::vector<HighlightKind> kinds;
    // Column 5 is just past the x at column 4 and still selects it. The declaration and the
    // assignment's target are writes; 2:4 and 3:6 are reads.
    for (const Highlight& each : highlightsAt(analysis, {1, 5})) {
        kinds.push_back(each.kind);
    }
    EXPECT_EQ(kinds, (std::vector<HighlightKind>{HighlightKind::write, HighlightKind::write,
                                                 HighlightKind::read, HighlightKind::read}));
    // An undefined name, a line that never ran, a place with no name.
    for (const SourcePlace place : {SourcePlace{3, 10}, SourcePlace{5, 6}, SourcePlace{1, 0}}) {
        // Each place must give an empty result from all three lookups.
        EXPECT_FALSE(definitionAt(analysis, place)) << place.line;
        EXPECT_TRUE(referencesAt(analysis, place, true).empty()) << place.line;
        EXPECT_TRUE(highlightsAt(analysis, place).empty()) << place.line;
    }
}

}  // namespace
}  // namespace blocklang
