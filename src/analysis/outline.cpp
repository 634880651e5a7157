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
    // With no closing line, the block reaches the end of the text. The maximum keeps the last line
    // from falling before the first.
    return block.finishLine != 0 ? block.finishLine
                                 : std::max(analysis.lineCount(), block.startLine);
}

// The detail shows the value that the declaring line gave, not a later one, and stays empty when
// that line has no value.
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

// Used both for a block's own name and for the container in symbolList, so the two texts match.
std::string blockName(const Block& block) {
    return "block at line " + std::to_string(block.startLine);
}

DocumentSymbol blockSymbol(const Analysis& analysis, std::uint32_t index) {
    const Block& block = analysis.blocks()[index];
    // The selection starts at the keyword and not at the margin: with two blanks before START the
    // column is 2. If the keyword is not found, column 0 is used.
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
    // nextWord moves its argument past the word, so it works on a copy of the view.
    std::string_view rest = line;
    return nextWord(rest) == keyword::comment;
}

}  // namespace

// The blocks and declarations in line order, each filed under the block
// that shows it. Each shown block (the outermost one first) has a slot, in
// the order the blocks opened, and every block knows the slot that shows
// it: its own, or its nearest shown ancestor's. So the whole tree takes one
// pass over the blocks, however deep they nest.
std::vector<DocumentSymbol> symbolTree(const Analysis& analysis) {
    const std::vector<Block>& blocks = analysis.blocks();
    const std::vector<Declaration>& names = analysis.declarations();
    std::vector<std::uint32_t> slotOf(blocks.size(), 0);
    // Slot 0 is an empty symbol for the outermost block. It only gathers children and is not
    // itself returned.
    std::vector<DocumentSymbol> shown(1);
    // A member is a number and a flag: true means a slot in shown, false an index in declarations.
    // This list grows in step with shown, so one slot number serves both.
    std::vector<std::vector<std::pair<std::uint32_t, bool>>> members(1);
    for (std::uint32_t index = 1; index < blocks.size(); ++index) {
        // Relies on a parent coming before its children in blocks, so that its slot is already
        // set.
        const std::uint32_t parentSlot = slotOf[blocks[index].parent];
        // A block nested too deep gets no symbol, but takes over its parent's slot, so the names
        // declared in it still appear under the nearest shown block.
        if (blocks[index].depth > deepestSymbol) {
            slotOf[index] = parentSlot;
            continue;
        }
        slotOf[index] = static_cast<std::uint32_t>(shown.size());
        members[parentSlot].emplace_back(slotOf[index], true);
        shown.push_back(blockSymbol(analysis, index));
        members.emplace_back();
    }
    for (std::uint32_t index = 0; index < names.size(); ++index) {
        // Names are filed after all blocks, when every block's slot is known.
        members[slotOf[names[index].block]].emplace_back(index, false);
    }
    const auto lineOf = [&](const std::pair<std::uint32_t, bool>& member) {
        return member.second ? shown[member.first].firstLine : names[member.first].line;
    };
    // Children are filled innermost first: a block's slot is above its parent's.
    for (std::size_t slot = shown.size(); slot-- > 0;) {
        // Needed because the blocks were filed first and the names after them; sorting by line
        // puts the two kinds in the text's order.
        std::sort(
            members[slot].begin(), members[slot].end(),
            [&](const auto& left, const auto& right) { return lineOf(left) < lineOf(right); });
        std::vector<DocumentSymbol> children;
        children.reserve(members[slot].size());
        std::transform(members[slot].begin(), members[slot].end(), std::back_inserter(children),
                       [&](const auto& member) {
                           // A slot is a member of one parent only, so it is moved out once, and
                           // by then its own children are in place.
                           return member.second ? std::move(shown[member.first])
                                                : variableSymbol(analysis, member.first);
                       });
        shown[slot].children = std::move(children);
    }
    return std::move(shown[0].children);
}

// The same symbols as a flat list, each with its container's name, which is empty in the outermost
// block. There is no depth limit here, so blocks left out of the tree are listed.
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
    // All blocks were added before all names, so the list has to be put in line order.
    std::stable_sort(symbols.begin(), symbols.end(), [](const auto& left, const auto& right) {
        return left.symbol.firstLine < right.symbol.firstLine;
    });
    return symbols;
}

// Block folds come first, in the order of blocks, then the comment folds from a second pass over
// the lines; the two are not merged by line.
std::vector<Fold> foldsOf(const Analysis& analysis) {
    std::vector<Fold> folds;
    for (std::uint32_t index = 1; index < analysis.blocks().size(); ++index) {
        const Block& block = analysis.blocks()[index];
        folds.push_back(Fold{block.startLine, lastLineOf(analysis, block), FoldKind::block});
    }
    // The loop has no step of its own, as the end of the body moves line on.
    for (std::uint32_t line = 1; line <= analysis.lineCount();) {
        std::uint32_t last = line;
        while (last <= analysis.lineCount() && isCommentLine(analysis.lineText(last))) {
            ++last;
        }
        if (last - line >= 2) {
            folds.push_back(Fold{line, last - 1, FoldKind::comments});
        }
        // On a line that is no comment, last has not moved, so line must step by one or the loop
        // would not end. After a run, the search goes on at the first line behind it.
        line = last == line ? line + 1 : last;
    }
    return folds;
}

}  // namespace blocklang
