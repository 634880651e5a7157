// SPDX-License-Identifier: MIT
// Hover: what the word under the cursor is and what it does in this run.
// A name: where it was declared and in which block, its value after this
// line, and the sum and bucket the table files it under. A keyword: what
// its line does. An operator: its precedence and associativity. A number:
// its value, and for a word read only in part, the part that is read.
#include <string>
#include <vector>

#include "analysis/line_words.h"
#include "driver/keywords.h"
#include "eval/evaluator.h"
#include "lsp/handlers.h"
#include "lsp/markdown.h"

namespace blocklang {
namespace {

// Code in the hover's text: inline code for a client that reads markdown,
// the bare words for one that takes plain text.
struct Markup {
    bool markdown;

    [[nodiscard]] std::string code(std::string_view text) const {
        return markdown ? inlineCode(text) : std::string(text);
    }
};

std::string lineWord(const Analysis& analysis, std::uint32_t line, const LineWord& word) {
    return std::string(analysis.lineText(line).substr(word.column, word.length));
}

std::string blockText(const Analysis& analysis, std::uint32_t index) {
    const Block& block = analysis.blocks()[index];
    if (index == 0) {
        return "the outermost block";
    }
    std::string text = "the block opened at line " + std::to_string(block.startLine);
    text += block.finishLine == 0 ? " (still open at the end)"
                                  : ", closed at line " + std::to_string(block.finishLine);
    return text;
}

std::string neverRuns(const Analysis& analysis) {
    return "This line never runs: the run ended at line " + std::to_string(analysis.lastLine()) +
           ".";
}

std::string nameHover(const Markup& markup, const Analysis& analysis, std::uint32_t line,
                      std::string_view name, const NameOccurrence* occurrence) {
    const NameBucket bucket = bucketOfName(name);
    std::string text = markup.code(name);
    if (occurrence == nullptr && !analysis.ran(line)) {
        text += "\n\n" + neverRuns(analysis);
    } else if (occurrence == nullptr) {
        text += " is not read here: the run ignores this word.";
    } else if (occurrence->declaration == 0) {
        text += " is undefined at line " + std::to_string(line) + ".";
    } else {
        const std::uint32_t index = occurrence->declaration - 1;
        const Declaration& declaration = analysis.declarations()[index];
        text += ": declared at line " + std::to_string(declaration.line) + ", in " +
                blockText(analysis, declaration.block) + ".\n\n";
        const std::optional<std::int32_t> value = analysis.valueAfter(index, line);
        text += value ? "Value after line " + std::to_string(line) + ": " +
                            markup.code(std::to_string(*value))
                      : "Undefined after line " + std::to_string(line);
        text += ".";
    }
    text += "\n\nByte × position sum " + std::to_string(bucket.sum) + ", bucket " +
            std::to_string(bucket.bucket) + ".";
    return text;
}

std::string namesOf(const Markup& markup, const Analysis& analysis, std::uint32_t block) {
    std::string names;
    for (std::uint32_t index = 0; index < analysis.declarations().size(); ++index) {
        if (analysis.declarations()[index].block == block) {
            names += (names.empty() ? "" : ", ") + markup.code(analysis.nameOf(index));
        }
    }
    return names;
}

std::string startHover(const Markup& markup, const Analysis& analysis, std::uint32_t line) {
    const std::optional<std::uint32_t> block = analysis.blockStartingOn(line);
    if (!block) {
        return markup.code("START") + " opens a block.";
    }
    const Block& opened = analysis.blocks()[*block];
    std::string text =
        markup.code("START") + " opens a block at depth " + std::to_string(opened.depth);
    text += opened.finishLine == 0 ? ", still open at the end."
                                   : "; its " + markup.code("FINISH") + " is line " +
                                         std::to_string(opened.finishLine) + ".";
    return text;
}

std::string finishHover(const Markup& markup, const Analysis& analysis, std::uint32_t line) {
    const std::optional<std::uint32_t> block = analysis.blockFinishingOn(line);
    if (!block) {
        return markup.code("FINISH") + " closes the innermost block.";
    }
    std::string text =
        *block == 0 ? markup.code("FINISH") + " closes the outermost block: the run ends here."
                    : markup.code("FINISH") + " closes the block opened at line " +
                          std::to_string(analysis.blocks()[*block].startLine) + ".";
    const std::string names = namesOf(markup, analysis, *block);
    text += names.empty() ? " It discards no name." : " It discards " + names + ".";
    return text;
}

std::string declareHover(const Markup& markup, const Analysis& analysis, std::uint32_t line) {
    const std::optional<std::uint32_t> declaration = analysis.declarationOn(line);
    if (!declaration) {
        return markup.code("VAR") + " fails here, and the run ends at this line.";
    }
    const Declaration& name = analysis.declarations()[*declaration];
    return markup.code("VAR") + " declares " + markup.code(analysis.nameOf(*declaration)) + " in " +
           blockText(analysis, name.block) + ", with the value " +
           markup.code(std::to_string(analysis.valueOf(line).value_or(0))) + ".";
}

std::string printHover(const Markup& markup, const Analysis& analysis, std::uint32_t line) {
    if (!analysis.printed(line)) {
        return markup.code("PRINT") + " writes nothing here: its expression has no value.";
    }
    return markup.code("PRINT") + " writes the value of its expression: " +
           markup.code(std::to_string(analysis.valueOf(line).value_or(0))) + ".";
}

std::string keywordHover(const Markup& markup, const Analysis& analysis, std::uint32_t line,
                         std::string_view word) {
    switch (statementOf(word)) {
    case Statement::start:
        return startHover(markup, analysis, line);
    case Statement::finish:
        return finishHover(markup, analysis, line);
    case Statement::declare:
        return declareHover(markup, analysis, line);
    case Statement::print:
        return printHover(markup, analysis, line);
    default:
        return {};
    }
}

// What each operator does; precedence() gives the rest of its facts.
const char* operatorDoes(char op) {
    switch (op) {
    case '*':
        return "multiplies, wrapping around in 32 bits";
    case '/':
        return "divides, the quotient truncated toward zero";
    case '+':
        return "adds, wrapping around in 32 bits";
    case '-':
        return "subtracts, wrapping around in 32 bits";
    case '^':
        return "raises to a power, truncated toward zero";
    default:
        return nullptr;
    }
}

std::string operatorHover(const Markup& markup, std::string_view word) {
    if (word == updateWord::assign) {
        return markup.code("=") + " gives the variable the value of the expression after it.";
    }
    if (word == updateWord::increment || word == updateWord::decrement) {
        return markup.code(word) + (word == updateWord::increment ? " adds" : " subtracts") +
               " 1, wrapping around in 32 bits; it takes no operand.";
    }
    const char* does = word.size() == 1 ? operatorDoes(word[0]) : nullptr;
    if (does != nullptr) {
        return markup.code(word) + " " + does + ". Precedence " +
               std::to_string(precedence(static_cast<unsigned char>(word[0]))) +
               ", left-associative.";
    }
    return markup.code(word) + " is not an update word: the variable is unchanged.";
}

std::string numberHover(const Markup& markup, std::string_view word) {
    std::int32_t value = 0;
    const std::size_t length = parseNumber(word, value);
    std::string text = "The number " + markup.code(std::to_string(value)) + ".";
    if (length < word.size()) {
        text = markup.code(word) + " is read as the number " + markup.code(std::to_string(value)) +
               ": only " + markup.code(word.substr(0, length)) + " is read, and " +
               markup.code(word.substr(length)) + " is ignored.";
    }
    return text;
}

std::string hoverText(const Markup& markup, const Analysis& analysis, SourcePlace place,
                      const LineWord& word) {
    const std::string text = lineWord(analysis, place.line, word);
    std::string description;
    switch (word.kind) {
    case WordKind::name:
        return nameHover(markup, analysis, place.line, text,
                         analysis.occurrenceAt(place.line, word.column));
    case WordKind::keyword:
        description = keywordHover(markup, analysis, place.line, text);
        break;
    case WordKind::operation:
        description = operatorHover(markup, text);
        break;
    case WordKind::number:
    case WordKind::partialNumber:
        description = numberHover(markup, text);
        break;
    case WordKind::comment:
        description = "A comment: the run ignores it.";
        break;
    }
    if (!analysis.ran(place.line)) {
        description += "\n\n" + neverRuns(analysis);
    }
    return description;
}

}  // namespace

Reply hover(const Session& session, const OpenDocument& document, const Json& params) {
    const std::optional<SourcePlace> place = placeIn(params, document, session.encoding);
    if (!place) {
        return Reply::failure(errorCode::invalidParams, "hover needs a position");
    }
    const Analysis& analysis = document.analysis();
    std::vector<LineWord> words;
    cutLineWords(analysis.lineText(place->line), place->line == 1, words);
    const LineWord* word = wordAt(words, place->column);
    if (word == nullptr) {
        return Reply{nullptr};
    }
    const Markup markup{session.client.hoverMarkdown};
    return Reply{Json{{"contents",
                       {{"kind", markup.markdown ? "markdown" : "plaintext"},
                        {"value", hoverText(markup, analysis, *place, *word)}}},
                      {"range", wordRangeJson(document, place->line, word->column, word->length,
                                              session.encoding)}}};
}

}  // namespace blocklang
