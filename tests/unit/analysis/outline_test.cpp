// SPDX-License-Identifier: MIT
#include "analysis/outline.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace blocklang {
namespace {

// A tree as "name (first-last) { children }", siblings parted by ", ".
std::string shown(const std::vector<DocumentSymbol>& symbols) {
    std::string text;
    for (const DocumentSymbol& symbol : symbols) {
        text += text.empty() ? "" : ", ";
        text += symbol.name + " (" + std::to_string(symbol.firstLine) + '-' +
                std::to_string(symbol.lastLine) + ')';
        if (symbol.kind == SymbolKind::block) {
            text += " {" + shown(symbol.children) + '}';
        }
    }
    return text;
}

TEST(Outline, NestsVariablesInTheirBlocksAndFoldsBlocksAndComments) {
    const Analysis analysis(
        "VAR a = 1\n"  // 1
        "START\n"      // 2
        "COM one\n"    // 3
        "COM two\n"    // 4
        "VAR b\n"      // 5: fails, so the run ends here
        "FINISH\n");   // 6
    EXPECT_EQ(shown(symbolTree(analysis)), "a (1-1), block at line 2 (2-6) {}");
    std::vector<std::string> listed;
    for (const ListedSymbol& each : symbolList(analysis)) {
        listed.push_back(each.symbol.name + " in '" + each.container + "' " + each.symbol.detail);
    }
    EXPECT_EQ(listed, (std::vector<std::string>{
                          "a in '' = 1", "block at line 2 in '' START, still open at the end"}));
    const std::vector<Fold> folds = foldsOf(analysis);
    ASSERT_EQ(folds.size(), 2U);
    EXPECT_EQ(folds[0].kind, FoldKind::block);
    EXPECT_EQ(folds[0].lastLine, 6U);
    EXPECT_EQ(folds[1].kind, FoldKind::comments);
    EXPECT_EQ(folds[1].firstLine, 3U);
    EXPECT_EQ(folds[1].lastLine, 4U);
}

// Blocks deeper than the cap are left out of the tree, their names shown
// with the ancestor at the cap; the flat list holds every block.
TEST(Outline, ShowsBlocksNoDeeperThanTheCap) {
    std::string program;
    for (std::uint32_t depth = 1; depth <= deepestSymbol + 2; ++depth) {
        program += "START\n";
    }
    program += "VAR deep = 1\n";
    const Analysis analysis(program);
    std::vector<DocumentSymbol> level = symbolTree(analysis);
    for (std::uint32_t depth = 1; depth <= deepestSymbol; ++depth) {
        ASSERT_EQ(level.size(), 1U) << depth;
        EXPECT_EQ(level[0].firstLine, depth);
        std::vector<DocumentSymbol> inner = std::move(level[0].children);
        level = std::move(inner);
    }
    EXPECT_EQ(shown(level), "deep (35-35)");
    EXPECT_EQ(symbolList(analysis).size(), deepestSymbol + 3);
}

}  // namespace
}  // namespace blocklang
