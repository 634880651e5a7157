// SPDX-License-Identifier: MIT
#include "analysis/completion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace blocklang {
namespace {

// Each item as "label" for a word, "name=value" or "name?" for a variable
// with a value or without one.
std::vector<std::string> itemsAt(std::string_view text, SourcePlace place) {
    const Analysis analysis(text);
    std::vector<std::string> shown;
    for (const CompletionItem& item : completionsAt(analysis, place)) {
        std::string line(item.label);
        if (item.kind == CompletionKind::variable) {
            line += item.hasValue ? '=' + std::to_string(item.value) : "?";
        }
        shown.push_back(line);
    }
    return shown;
}

TEST(AnalysisCompletion, OffersWhatMayGoWhereTheCursorIs) {
    const std::string_view program =
        "VAR a = 1\nSTART\nVAR b = a\nPRINT \nFINISH\nb \nPRINT a + \nCOM \nVAR c = \nCOM to\n";
    struct Case {
        SourcePlace place;
        std::vector<std::string> items;
    };
    const std::vector<Case> cases = {
        // A line's start: the keywords, then the names live there.
        {{4, 0}, {"COM", "START", "FINISH", "VAR", "PRINT", "a=1", "b=1"}},
        // After "PRINT": the live names only, each with its value there.
        {{4, 6}, {"a=1", "b=1"}},
        // After an update line's name: the update words.
        {{6, 2}, {"=", "++", "--"}},
        // After an operator, once the block has closed: its names are gone.
        {{7, 10}, {"a=1"}},
        // A comment takes anything, so nothing is offered, before its
        // first word or after it.
        {{8, 4}, {}},
        {{10, 6}, {}},
        // A declared name is not visible in its own value.
        {{9, 8}, {"a=1"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(itemsAt(program, c.place), c.items) << c.place.line << ':' << c.place.column;
    }
}

}  // namespace
}  // namespace blocklang
