// SPDX-License-Identifier: MIT
// Completion. At the start of a line: the keywords, and the names an update
// line may begin with. Where an expression goes (after "PRINT", after "="
// and after an operator): only the names live at that line, each with its
// value there, never a name declared later or in a block already closed.
// After an update line's name: the update words.
#include <array>
#include <string>
#include <vector>

#include "analysis/line_words.h"
#include "driver/keywords.h"
#include "lsp/handlers.h"

namespace blocklang {
namespace {

constexpr int keywordItem = 14;
constexpr int variableItem = 6;
constexpr int operatorItem = 24;

constexpr std::array<std::string_view, 5> keywords{
    keyword::comment, keyword::start, keyword::finish, keyword::declare, keyword::print};

constexpr std::array<std::string_view, 3> updateWords{updateWord::assign, updateWord::increment,
                                                      updateWord::decrement};

enum class Slot { lineStart, expression, updateWord, none };

// What may go at column of line, from the words before it.
Slot slotAt(std::string_view line, std::uint32_t column, bool isFirstLine) {
    std::vector<LineWord> words;
    cutLineWords(line.substr(0, column), isFirstLine, words);
    // The word being typed is the one that ends at the cursor.
    if (!words.empty() && words.back().column + words.back().length == column) {
        words.pop_back();
    }
    if (words.empty()) {
        return Slot::lineStart;
    }
    const LineWord& first = words.front();
    const LineWord& last = words.back();
    if (first.kind == WordKind::comment) {
        return Slot::none;
    }
    if (first.kind == WordKind::name) {  // an update line
        if (words.size() == 1) {
            return Slot::updateWord;
        }
        const std::string_view operation = line.substr(words[1].column, words[1].length);
        return operation == updateWord::assign && last.kind == WordKind::operation
                   ? Slot::expression
                   : Slot::none;
    }
    const std::string_view keywordWord = line.substr(first.column, first.length);
    if (keywordWord == keyword::print) {
        return words.size() == 1 || last.kind == WordKind::operation ? Slot::expression
                                                                     : Slot::none;
    }
    if (keywordWord == keyword::declare) {
        return words.size() >= 3 && last.kind == WordKind::operation ? Slot::expression
                                                                     : Slot::none;
    }
    return Slot::none;
}

void addLiveNames(const Analysis& analysis, std::uint32_t line, Json& items) {
    for (const std::uint32_t index : analysis.liveNamesAt(line)) {
        Json item{{"label", std::string(analysis.nameOf(index))}, {"kind", variableItem}};
        const std::optional<std::int32_t> value = analysis.valueAfter(index, line - 1);
        item["detail"] = value ? "= " + std::to_string(*value) : "undefined";
        items.push_back(std::move(item));
    }
}

}  // namespace

Reply completion(const Session& session, const OpenDocument& document, const Json& params) {
    const std::optional<SourcePlace> place = placeIn(params, document, session.encoding);
    if (!place) {
        return Reply::failure(errorCode::invalidParams, "completion needs a position");
    }
    const Analysis& analysis = document.analysis();
    Json items = Json::array();
    switch (slotAt(analysis.lineText(place->line), place->column, place->line == 1)) {
    case Slot::lineStart:
        items = jsonArray(keywords, [](std::string_view word) {
            return Json{{"label", std::string(word)}, {"kind", keywordItem}};
        });
        addLiveNames(analysis, place->line, items);
        break;
    case Slot::expression:
        addLiveNames(analysis, place->line, items);
        break;
    case Slot::updateWord:
        items = jsonArray(updateWords, [](std::string_view word) {
            return Json{{"label", std::string(word)}, {"kind", operatorItem}};
        });
        break;
    case Slot::none:
        break;
    }
    return Reply{Json{{"isIncomplete", false}, {"items", items}}};
}

}  // namespace blocklang
