// SPDX-License-Identifier: MIT
#include "analysis/semantic_tokens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace blocklang {
namespace {

// Each token as "line:column word kind flags".
std::vector<std::string> tokensOf(std::string_view text) {
    const Analysis analysis(text);
    std::vector<std::string> shown;
    visitSemanticTokens(analysis, [&](const SemanticToken& token) {
        shown.push_back(
            std::to_string(token.line) + ':' + std::to_string(token.column) + ' ' +
            std::string(analysis.lineText(token.line).substr(token.column, token.length)) + ' ' +
            std::to_string(static_cast<int>(token.kind)) + ' ' + std::to_string(token.flags));
    });
    return shown;
}

// Lines after the run's end are coloured too: the last one never runs,
// and a "COM" line is one comment.
TEST(SemanticTokens, TellEachWordsKindAndHowANameIsUsed) {
    const std::vector<std::string> expected = {
        "1:0 VAR 0 0", "1:4 x 1 1", "1:6 = 3 0",
        "1:8 2*3 2 4", "2:0 x 1 2", "2:2 ++ 3 0",
        "3:0 VAR 0 0", "3:4 x 1 1", "4:0 COM never runs 4 0",
    };
    EXPECT_EQ(tokensOf("VAR x = 2*3\nx ++\nVAR x\nCOM never runs\n"), expected);
}

}  // namespace
}  // namespace blocklang
