// SPDX-License-Identifier: MIT
#include "report/similar_name.h"

#include <gtest/gtest.h>

#include <string_view>
#include <utility>  // std::pair
#include <vector>

namespace blocklang {
namespace {

TEST(SimilarName, DistanceCountsEditsAndSwapsOfNeighbours) {
    struct Case {
        std::string_view a;
        std::string_view b;
        std::size_t distance;
    };
    for (const Case& each : {
             Case{"count", "count", 0},
             Case{"cuont", "count", 1},  // a swap of neighbours is one edit
             Case{"cont", "count", 1},
             Case{"counts", "count", 1},
             Case{"coutn", "count", 1},
             Case{"ocunt", "count", 1},
             Case{"cnuot", "count", 2},
             Case{"", "abc", 3},
             Case{"kitten", "sitting", 3},
         }) {
        EXPECT_EQ(editDistance(each.a, each.b, 10), each.distance) << each.a << " " << each.b;
        EXPECT_EQ(editDistance(each.b, each.a, 10), each.distance) << each.b << " " << each.a;
    }
    // Past the limit, the answer is the limit + 1, however far.
    EXPECT_EQ(editDistance("kitten", "sitting", 2), 3U);
    EXPECT_EQ(editDistance("a", "abcdefgh", 1), 2U);
}

// The suggestion for word among names live in declaration order, each
// declared on the line of its place + 1.
std::string_view suggestionFor(std::string_view word, const std::vector<std::string_view>& live) {
    SuggestionBudget budget;
    SimilarNameSearch search(word, budget);
    for (std::size_t index = 0; index < live.size(); ++index) {
        search.consider(live[index], static_cast<std::int64_t>(index) + 1);
    }
    return search.best();
}

TEST(SimilarName, SuggestsTheClosestThenTheLatestName) {
    const std::vector<std::pair<std::string_view, std::string_view>> cases{
        {"cuont", "count"},  {"totl", "total"},  // one edit in four bytes
        {"tl", ""},                              // two edits in two bytes
        {"y", ""},                               // one byte for another keeps nothing
        {"xs", "x"},                             // "x" is still in it
        {"coutn", "count"},                      // closer than "counts"
        {"maunt", ""},                           // two edits: "count" is too far for five bytes
        {"count+1", ""},                         // an expression, which its own warning explains
        {"aaunt", "aaunt2"},                     // the only candidate within one edit
    };
    const std::vector<std::string_view> live{"count", "counts", "total", "x", "aaunt2", "X"};
    for (const auto& [word, expected] : cases) {
        EXPECT_EQ(suggestionFor(word, live), expected) << word;
    }
    // Of two as close, the one declared last.
    EXPECT_EQ(suggestionFor("xount", {"count", "mount"}), "mount");
    EXPECT_EQ(suggestionFor("xount", {"mount", "count"}), "count");
}

TEST(SimilarName, ASpentBudgetSuggestsNothing) {
    SuggestionBudget budget{.comparisonsLeft = 1};
    SimilarNameSearch first("cuont", budget);
    first.consider("count", 1);
    EXPECT_EQ(first.best(), "count");
    SimilarNameSearch second("cuont", budget);
    second.consider("count", 1);
    EXPECT_EQ(second.best(), "");
}

}  // namespace
}  // namespace blocklang
