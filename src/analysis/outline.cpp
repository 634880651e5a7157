// SPDX-License-Identifier: MIT
#include "analysis/outline.h"

#include <algorithm>  // std::sort, std::stable_sort, std::transform
#include <iterator>   // std::back_inserter
#include <string_view>
#include <utility>  // std::move, std::pair

#include "driver/keywords.h"

namespace blocklang {
namespace {

// The last line of a block: its "FINISH", or the last line of the text.
std::uint32_t lastLineOf(const Analysis& analysis, const Block& block) {
    return block.finishLine != 0 ? block.finishLine
                                 : std::max(analysis.lineCount(), block.startLine);
}

DocumentSymbol variableSymbol(const Analysis& analysis, std::uint32_t index) {
    const Declaration& name = analysis.declarations()[index];
    DocumentSymbol symbol{SymbolKind::variable,
                          std::string(analysis.nameOf(index)),
                          {},
                          name.line,
                          name.line,
                          SourcePlace{name.line, name.column},
                          name.length,
                          {}};
    if (const std::optional<std::int32_t> value = analysis.valueOf(name.line)) {
        symbol.detail = "= " + std::to_string(*value);
    }
    return symbol;
}

std::string blockName(const Block& block) {
    return "block at line " + std::to_string(block.startLine);
}

DocumentSymbol blockSymbol(const Analysis& analysis, std::uint32_t index) {
    const Block& block = analysis.blocks()[index];
    const std::size_t keywordColumn = analysis.lineText(block.startLine).find(keyword::start);
    const std::uint32_t column =
        keywordColumn == std::string_view::npos ? 0 : static_cast<std::uint32_t>(keywordColumn);
    return DocumentSymbol{SymbolKind::block,
                          blockName(block),
                          block.finishLine == 0
                              ? "START, still open at the end"
                              : "START to FINISH at line " + std::to_string(block.finishLine),
                          block.startLine,
                          lastLineOf(analysis, block),
                          SourcePlace{block.startLine, column},
                          static_cast<std::uint32_t>(keyword::start.size()),
                          {}};
}

bool isCommentLine(std::string_view line) {
    std::string_view rest = line;
    return nextWord(rest) == keyword::comment;
}

}  // namespace

// The blocks and declarations in line order, each filed under its block; a
// block's symbol is made before anything it holds.
std::vector<DocumentSymbol> symbolTree(const Analysis& analysis) {
    const std::vector<Block>& blocks = analysis.blocks();
    const std::vector<Declaration>& names = analysis.declarations();
    std::vector<DocumentSymbol> blockSymbols(blocks.size());
    std::vector<std::vector<std::pair<std::uint32_t, bool>>> members(blocks.size());
    const auto shown = [&](std::uint32_t block) {
        while (blocks[block].depth > deepestSymbol) {
            block = blocks[block].parent;
        }
        return block;
    };
    for (std::uint32_t index = 1; index < blocks.size(); ++index) {
        if (blocks[index].depth <= deepestSymbol) {
            blockSymbols[index] = blockSymbol(analysis, index);
            members[blocks[index].parent].emplace_back(index, true);
        }
    }
    for (std::uint32_t index = 0; index < names.size(); ++index) {
        members[shown(names[index].block)].emplace_back(index, false);
    }
    const auto lineOf = [&](const std::pair<std::uint32_t, bool>& member) {
        return member.second ? blocks[member.first].startLine : names[member.first].line;
    };
    // Children are filled innermost first: a block's index is above its parent's.
    for (std::size_t index = blocks.size(); index-- > 0;) {
        std::sort(
            members[index].begin(), members[index].end(),
            [&](const auto& left, const auto& right) { return lineOf(left) < lineOf(right); });
        std::vector<DocumentSymbol> children;
        children.reserve(members[index].size());
        std::transform(members[index].begin(), members[index].end(), std::back_inserter(children),
                       [&](const auto& member) {
                           return member.second ? std::move(blockSymbols[member.first])
                                                : variableSymbol(analysis, member.first);
                       });
        if (index == 0) {
            return children;
        }
        blockSymbols[index].children = std::move(children);
    }
    return {};
}

std::vector<ListedSymbol> symbolList(const Analysis& analysis) {
    const std::vector<Block>& blocks = analysis.blocks();
    std::vector<ListedSymbol> symbols;
    const auto add = [&](DocumentSymbol symbol, std::uint32_t container) {
        symbols.push_back(
            ListedSymbol{std::move(symbol), container == 0 ? "" : blockName(blocks[container])});
    };
    for (std::uint32_t index = 1; index < blocks.size(); ++index) {
        add(blockSymbol(analysis, index), blocks[index].parent);
    }
    for (std::uint32_t index = 0; index < analysis.declarations().size(); ++index) {
        add(variableSymbol(analysis, index), analysis.declarations()[index].block);
    }
    std::stable_sort(symbols.begin(), symbols.end(), [](const auto& left, const auto& right) {
        return left.symbol.firstLine < right.symbol.firstLine;
    });
    return symbols;
}

std::vector<Fold> foldsOf(const Analysis& analysis) {
    std::vector<Fold> folds;
    for (std::uint32_t index = 1; index < analysis.blocks().size(); ++index) {
        const Block& block = analysis.blocks()[index];
        folds.push_back(Fold{block.startLine, lastLineOf(analysis, block), FoldKind::block});
    }
    for (std::uint32_t line = 1; line <= analysis.lineCount();) {
        std::uint32_t last = line;
        while (last <= analysis.lineCount() && isCommentLine(analysis.lineText(last))) {
            ++last;
        }
        if (last - line >= 2) {
            folds.push_back(Fold{line, last - 1, FoldKind::comments});
        }
        line = last == line ? line + 1 : last;
    }
    return folds;
}

}  // namespace blocklang
