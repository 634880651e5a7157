// SPDX-License-Identifier: MIT
// Document symbols (each block with the variables it declares, nested as
// the blocks nest, or a flat list naming each one's block) and folding ranges (blocks, and runs of
// "COM" lines). Both come from what the run met; a block on lines that never ran is not known.
#include <algorithm>
#include <string>
#include <vector>

#include "analysis/line_words.h"
#include "driver/keywords.h"
#include "lsp/handlers.h"
#include "lsp/name_at.h"

namespace blocklang {
namespace {

constexpr int namespaceKind = 3;
// Symbols nest no deeper than this: writing JSON recurses once per level,
// and a program may open a million blocks one inside the other. A deeper
// block's names are listed with its ancestor at this depth.
constexpr std::uint32_t deepestSymbol = 32;
constexpr int variableKind = 13;

// The last line of a block: its "FINISH", or the last line of the text.
std::uint32_t lastLineOf(const Analysis& analysis, const Block& block) {
    return block.finishLine != 0 ? block.finishLine
                                 : std::max(analysis.lineCount(), block.startLine);
}

Json variableSymbol(const Session& session, const OpenDocument& document, std::uint32_t index) {
    const Analysis& analysis = document.analysis();
    const Declaration& name = analysis.declarations()[index];
    const Json range =
        wordRangeJson(document, name.line, name.column, name.length, session.encoding);
    Json symbol{{"name", std::string(analysis.nameOf(index))},
                {"kind", variableKind},
                {"range", linesRangeJson(document, name.line, name.line, session.encoding)},
                {"selectionRange", range}};
    if (const std::optional<std::int32_t> value = analysis.valueOf(name.line)) {
        symbol["detail"] = "= " + std::to_string(*value);
    }
    return symbol;
}

std::string blockName(const Block& block) {
    return "block at line " + std::to_string(block.startLine);
}

Json blockSymbol(const Session& session, const OpenDocument& document, std::uint32_t index) {
    const Analysis& analysis = document.analysis();
    const Block& block = analysis.blocks()[index];
    const std::uint32_t last = lastLineOf(analysis, block);
    const std::string_view startLine = analysis.lineText(block.startLine);
    const std::size_t keyword = startLine.find(keyword::start);
    const std::uint32_t column =
        keyword == std::string_view::npos ? 0 : static_cast<std::uint32_t>(keyword);
    return Json{{"name", blockName(block)},
                {"detail", block.finishLine == 0
                               ? "START, still open at the end"
                               : "START to FINISH at line " + std::to_string(block.finishLine)},
                {"kind", namespaceKind},
                {"range", linesRangeJson(document, block.startLine, last, session.encoding)},
                {"selectionRange", wordRangeJson(document, block.startLine, column,
                                                 static_cast<std::uint32_t>(keyword::start.size()),
                                                 session.encoding)},
                {"children", Json::array()}};
}

// The symbols of the blocks and declarations in line order, each filed
// under its block; a block's symbol is built before anything it holds.
Json symbolTree(const Session& session, const OpenDocument& document) {
    const Analysis& analysis = document.analysis();
    const std::vector<Block>& blocks = analysis.blocks();
    const std::vector<Declaration>& names = analysis.declarations();
    std::vector<Json> blockSymbols(blocks.size());
    std::vector<std::vector<std::pair<std::uint32_t, bool>>> members(blocks.size());
    const auto shown = [&](std::uint32_t block) {
        while (blocks[block].depth > deepestSymbol) {
            block = blocks[block].parent;
        }
        return block;
    };
    for (std::uint32_t index = 1; index < blocks.size(); ++index) {
        if (blocks[index].depth <= deepestSymbol) {
            blockSymbols[index] = blockSymbol(session, document, index);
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
        Json children = jsonArray(members[index], [&](const auto& member) {
            return member.second ? std::move(blockSymbols[member.first])
                                 : variableSymbol(session, document, member.first);
        });
        if (index == 0) {
            return children;
        }
        blockSymbols[index]["children"] = std::move(children);
    }
    return Json::array();
}

// The symbols as a flat list in line order, for a client that takes no
// tree: each names the block it lies in, if not the outermost.
Json symbolList(const Session& session, const OpenDocument& document, const std::string& uri) {
    const Analysis& analysis = document.analysis();
    const std::vector<Block>& blocks = analysis.blocks();
    std::vector<std::pair<std::uint32_t, Json>> symbols;
    // A tree's symbol, with its place as a location and its block named.
    const auto add = [&](std::uint32_t line, const Json& symbol, std::uint32_t container) {
        Json information{{"name", symbol["name"]},
                         {"kind", symbol["kind"]},
                         {"location", {{"uri", uri}, {"range", symbol["range"]}}}};
        if (container != 0) {
            information["containerName"] = blockName(blocks[container]);
        }
        symbols.emplace_back(line, std::move(information));
    };
    for (std::uint32_t index = 1; index < blocks.size(); ++index) {
        add(blocks[index].startLine, blockSymbol(session, document, index), blocks[index].parent);
    }
    for (std::uint32_t index = 0; index < analysis.declarations().size(); ++index) {
        const Declaration& name = analysis.declarations()[index];
        add(name.line, variableSymbol(session, document, index), name.block);
    }
    std::stable_sort(symbols.begin(), symbols.end(),
                     [](const auto& left, const auto& right) { return left.first < right.first; });
    return jsonArray(symbols, [](auto& symbol) { return std::move(symbol.second); });
}

bool isCommentLine(std::string_view line) {
    std::string_view rest = line;
    return nextWord(rest) == keyword::comment;
}

}  // namespace

Reply documentSymbol(const Session& session, const OpenDocument& document, const Json& params) {
    if (!session.client.hierarchicalSymbols) {
        return Reply{symbolList(session, document, uriOf(params))};
    }
    return Reply{symbolTree(session, document)};
}

Reply foldingRange(const Session& session, const OpenDocument& document, const Json& /*params*/) {
    const Analysis& analysis = document.analysis();
    Json ranges = Json::array();
    const auto addRange = [&](std::uint32_t first, std::uint32_t last, const char* kind) {
        const std::size_t begin = analysis.lineStart(first);
        const std::size_t end = analysis.lineStart(last) + analysis.lineText(last).size();
        Json range{{"startLine", document.text().positionOf(begin, session.encoding).line},
                   {"endLine", document.text().positionOf(end, session.encoding).line}};
        if (kind != nullptr) {
            range["kind"] = kind;
        }
        if (range["endLine"] > range["startLine"]) {
            ranges.push_back(std::move(range));
        }
    };
    for (std::uint32_t index = 1; index < analysis.blocks().size(); ++index) {
        const Block& block = analysis.blocks()[index];
        addRange(block.startLine, lastLineOf(analysis, block), "region");
    }
    for (std::uint32_t line = 1; line <= analysis.lineCount();) {
        std::uint32_t last = line;
        while (last <= analysis.lineCount() && isCommentLine(analysis.lineText(last))) {
            ++last;
        }
        if (last - line >= 2) {
            addRange(line, last - 1, "comment");
        }
        line = last == line ? line + 1 : last;
    }
    return Reply{ranges};
}

}  // namespace blocklang
