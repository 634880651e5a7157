// SPDX-License-Identifier: MIT
#include "analysis/shown_diagnostics.h"

#include <gtest/gtest.h>

#include <string>

#include "report/diagnostic_kinds.h"

namespace blocklang {
namespace {

// Each shown diagnostic as "line:code", its notes after a "+".
std::string shownAs(const Analysis& analysis) {
    std::string text;
    const auto name = [&](std::size_t index) {
        const RecordedDiagnostic& recorded = analysis.diagnostics()[index];
        return std::to_string(recorded.line) + ':' + std::string(codeOf(recorded.kind));
    };
    for (const ShownDiagnostic& shown : shownDiagnostics(analysis)) {
        text += text.empty() ? "" : " ";
        text += name(shown.diagnostic);
        for (const std::size_t note : shown.notes) {
            text += '+';
            text += name(note);
        }
    }
    return text;
}

// A note goes with the diagnostic before it on its line; the note where a
// run ends at a failed "VAR" stands alone when nothing else is on its line,
// and the lines after it never run.
TEST(ShownDiagnostics, GroupsNotesWithTheDiagnosticTheyExplain) {
    const Analysis misspelt("VAR total = 1\nPRINT totl\n");
    EXPECT_EQ(shownAs(misspelt), "2:undefinedName+2:similarName");
    EXPECT_FALSE(neverRunLines(misspelt));

    const Analysis failed("VAR a = 1\nVAR a = 2\nPRINT a\nPRINT 3\n");
    const std::string shown = shownAs(failed);
    EXPECT_EQ(shown.find(' '), std::string::npos) << shown;  // one diagnostic, its note with it
    const std::optional<NeverRunLines> lines = neverRunLines(failed);
    ASSERT_TRUE(lines);
    EXPECT_EQ(lines->first, 3U);
    EXPECT_EQ(lines->last, 4U);
    EXPECT_EQ(lines->message, "never runs: the run ended at line 2");
}

}  // namespace
}  // namespace blocklang
