// SPDX-License-Identifier: MIT
#include "analysis/hover.h"

#include <algorithm>  // std::any_of
#include <string>
#include <string_view>
#include <utility>  // std::move
#include <vector>

#include "analysis/line_words.h"
#include "driver/keywords.h"
#include "eval/evaluator.h"

namespace blocklang {
namespace {

// A paragraph written part by part; words next to words join one part.
class Paragraph {
public:
    Paragraph& words(std::string_view text) {
        if (!parts.empty() && parts.back().kind == HoverPartKind::words) {
            parts.back().text += text;
        } else {
            parts.push_back(HoverPart{HoverPartKind::words, std::string(text)});
        }
        return *this;
    }

    // A code part is never joined to the one before it, so two codes in a row stay two parts.
    Paragraph& code(std::string_view text) {
        parts.push_back(HoverPart{HoverPartKind::code, std::string(text)});
        return *this;
    }

    // The temporary string lives until the call returns, which is long enough because the part
    // keeps its own copy.
    Paragraph& code(std::int32_t number) { return code(std::to_string(number)); }

    // Moves the parts out, so this is the last call on a builder. It returns by value, so the
    // result outlives a Paragraph that was only a temporary.
    [[nodiscard]] HoverParagraph done() { return std::move(parts); }

private:
    HoverParagraph parts;
};

std::string number(std::uint32_t value) {
    return std::to_string(value);
}

std::string blockText(const Analysis& analysis, std::uint32_t index) {
    const Block& block = analysis.blocks()[index];
    if (index == 0) {
        return "the outermost block";
    }
    std::string text = "the block opened at line " + number(block.startLine);
    // A finishLine of 0 means that no line closed the block; real lines count from 1.
    text += block.finishLine == 0 ? " (still open at the end)"
                                  : ", closed at line " + number(block.finishLine);
    return text;
}

// Shared by nameUse, for names with no occurrence, and paragraphsOf, for all other words.
HoverParagraph neverRuns(const Analysis& analysis) {
    return Paragraph()
        .words("This line never runs: the run ended at line " + number(analysis.lastLine()) + ".")
        .done();
}

// What the run did with the name: resolved it to a declaration, found it
// undefined, or ignored it.
std::vector<HoverParagraph> nameUse(const Analysis& analysis, std::uint32_t line,
                                    std::string_view name, const NameOccurrence* occurrence) {
    Paragraph first;
    first.code(name);
    // This test must come before the next one. An occurrence is missing both on lines that never
    // ran and for words the run ignored, and only ran() tells the two apart.
    if (occurrence == nullptr && !analysis.ran(line)) {
        return {first.done(), neverRuns(analysis)};
    }
    if (occurrence == nullptr) {
        return {first.words(" is not read here: the run ignores this word.").done()};
    }
    // An occurrence with declaration 0 was read by the run but resolved to nothing, unlike a null
    // occurrence, which the run did not record at all.
    if (occurrence->declaration == 0) {
        return {first.words(" is undefined at line " + number(line) + ".").done()};
    }
    // The field holds the index plus 1, to keep 0 free: a declaration of 3 means
    // declarations()[2].
    const std::uint32_t index = occurrence->declaration - 1;
    const Declaration& declaration = analysis.declarations()[index];
    first.words(": declared at line " + number(declaration.line) + ", in " +
                blockText(analysis, declaration.block) + ".");
    Paragraph value;
    // Asks for the value after the line, so on an update line the hover shows the result of the
    // update and not the value that went into it.
    if (const std::optional<std::int32_t> after = analysis.valueAfter(index, line)) {
        value.words("Value after line " + number(line) + ": ").code(*after).words(".");
    } else {
        value.words("Undefined after line " + number(line) + ".");
    }
    return {first.done(), value.done()};
}

// The bucket paragraph comes last in every case, even for an undefined name or a line that never
// ran, because it depends on the bytes of the name alone.
std::vector<HoverParagraph> nameHover(const Analysis& analysis, std::uint32_t line,
                                      std::string_view name, const NameOccurrence* occurrence) {
    std::vector<HoverParagraph> paragraphs = nameUse(analysis, line, name, occurrence);
    const NameBucket bucket = bucketOfName(name);
    paragraphs.push_back(Paragraph()
                             .words("Byte × position sum " + std::to_string(bucket.sum) +
                                    ", bucket " + std::to_string(bucket.bucket) + ".")
                             .done());
    return paragraphs;
}

// The names declared in block, each as code, separated by commas.
void appendNamesOf(const Analysis& analysis, std::uint32_t block, Paragraph& paragraph) {
    bool first = true;
    // The list holds the declarations of all blocks, so each one's block is compared. The comma is
    // written before each name but the first, which leaves none at the end: "a, b".
    for (std::uint32_t index = 0; index < analysis.declarations().size(); ++index) {
        if (analysis.declarations()[index].block == block) {
            if (!first) {
                paragraph.words(", ");
            }
            paragraph.code(analysis.nameOf(index));
            first = false;
        }
    }
}

// Lets finishHover choose its sentence before it writes " It discards ", which would otherwise be
// followed by no name.
bool declaresNames(const Analysis& analysis, std::uint32_t block) {
    const std::vector<Declaration>& names = analysis.declarations();
    return std::any_of(names.begin(), names.end(),
                       [block](const Declaration& name) { return name.block == block; });
}

// The text grows with what is known: the general meaning when no block is recorded for the line,
// then the depth, then the closing line if there is one.
HoverParagraph startHover(const Analysis& analysis, std::uint32_t line) {
    Paragraph paragraph;
    paragraph.code(keyword::start);
    const std::optional<std::uint32_t> block = analysis.blockStartingOn(line);
    if (!block) {
        return paragraph.words(" opens a block.").done();
    }
    const Block& opened = analysis.blocks()[*block];
    paragraph.words(" opens a block at depth " + number(opened.depth));
    if (opened.finishLine == 0) {
        return paragraph.words(", still open at the end.").done();
    }
    return paragraph.words("; its ")
        .code(keyword::finish)
        .words(" is line " + number(opened.finishLine) + ".")
        .done();
}

// Says which block the line closes and which names go with it. With no block recorded for the
// line, only the general meaning of the keyword is given.
HoverParagraph finishHover(const Analysis& analysis, std::uint32_t line) {
    Paragraph paragraph;
    paragraph.code(keyword::finish);
    const std::optional<std::uint32_t> block = analysis.blockFinishingOn(line);
    if (!block) {
        return paragraph.words(" closes the innermost block.").done();
    }
    // Block 0 is told apart because closing it ends the run, so the sentence gives that effect in
    // place of an opening line.
    paragraph.words(*block == 0 ? " closes the outermost block: the run ends here."
                                : " closes the block opened at line " +
                                      number(analysis.blocks()[*block].startLine) + ".");
    if (!declaresNames(analysis, *block)) {
        return paragraph.words(" It discards no name.").done();
    }
    paragraph.words(" It discards ");
    appendNamesOf(analysis, *block, paragraph);
    return paragraph.words(".").done();
}

HoverParagraph declareHover(const Analysis& analysis, std::uint32_t line) {
    Paragraph paragraph;
    paragraph.code(keyword::declare);
    const std::optional<std::uint32_t> declaration = analysis.declarationOn(line);
    if (!declaration) {
        return paragraph.words(" fails here, and the run ends at this line.").done();
    }
    const Declaration& name = analysis.declarations()[*declaration];
    // The value is the line's own, from valueOf(line), so later updates of the variable do not
    // change what its declaration shows.
    return paragraph.words(" declares ")
        .code(analysis.nameOf(*declaration))
        .words(" in " + blockText(analysis, name.block) + ", with the value ")
        .code(analysis.valueOf(line).value_or(0))
        .words(".")
        .done();
}

HoverParagraph printHover(const Analysis& analysis, std::uint32_t line) {
    Paragraph paragraph;
    paragraph.code(keyword::print);
    // Tested before the value is asked for: without it, the fallback of 0 below would read as a
    // printed zero.
    if (!analysis.printed(line)) {
        return paragraph.words(" writes nothing here: its expression has no value.").done();
    }
    return paragraph.words(" writes the value of its expression: ")
        .code(analysis.valueOf(line).value_or(0))
        .words(".")
        .done();
}

// A "COM" line's keyword says nothing: the paragraph is empty.
HoverParagraph keywordHover(const Analysis& analysis, std::uint32_t line, std::string_view word) {
    switch (statementOf(word)) {
    case Statement::start:
        return startHover(analysis, line);
    case Statement::finish:
        return finishHover(analysis, line);
    case Statement::declare:
        return declareHover(analysis, line);
    case Statement::print:
        return printHover(analysis, line);
    // cutLineWords gives the keyword kind only to the first word of the four statements above, so
    // its words do not end up here.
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
        // Null tells operatorHover that the byte is not an operator, and it then falls through to
        // its last sentence.
        return nullptr;
    }
}

// Covers both the operators of an expression and the word after an update line's name, since
// cutLineWords gives them the same kind.
HoverParagraph operatorHover(std::string_view word) {
    Paragraph paragraph;
    paragraph.code(word);
    // The update words are tested first because operatorDoes has no entry for "=", which would
    // then be called no update word.
    if (word == updateWord::assign) {
        return paragraph.words(" gives the variable the value of the expression after it.").done();
    }
    if (word == updateWord::increment || word == updateWord::decrement) {
        return paragraph.words(word == updateWord::increment ? " adds" : " subtracts")
            .words(" 1, wrapping around in 32 bits; it takes no operand.")
            .done();
    }
    // Only one-byte words are looked up. A longer one, such as "==" after a name, leaves does null
    // and gets the last sentence.
    const char* does = word.size() == 1 ? operatorDoes(word[0]) : nullptr;
    if (does != nullptr) {
        return paragraph.words(" ")
            .words(does)
            .words(". Precedence " +
                   std::to_string(precedence(static_cast<unsigned char>(word[0]))) +
                   ", left-associative.")
            .done();
    }
    return paragraph.words(" is not an update word: the variable is unchanged.").done();
}

// parseNumber returns how many bytes it read and stores the value. For "2*3" it reads 1 byte of 3,
// so the text says that the word is read as the number 2, that only "2" is read, and that "*3" is
// ignored.
HoverParagraph numberHover(std::string_view word) {
    std::int32_t value = 0;
    const std::size_t length = parseNumber(word, value);
    Paragraph paragraph;
    if (length < word.size()) {
        return paragraph.code(word)
            .words(" is read as the number ")
            .code(value)
            .words(": only ")
            .code(word.substr(0, length))
            .words(" is read, and ")
            .code(word.substr(length))
            .words(" is ignored.")
            .done();
    }
    return paragraph.words("The number ").code(value).words(".").done();
}

// Gives one paragraph for a word that is not a name; it may be empty, and paragraphsOf keeps it
// all the same.
HoverParagraph wordHover(const Analysis& analysis, std::uint32_t line, const LineWord& word,
                         std::string_view text) {
    switch (word.kind) {
    case WordKind::keyword:
        return keywordHover(analysis, line, text);
    case WordKind::operation:
        return operatorHover(text);
    case WordKind::number:
    case WordKind::partialNumber:
        return numberHover(text);
    case WordKind::comment:
        return Paragraph().words("A comment: the run ignores it.").done();
    // paragraphsOf sends names to nameHover before it gets here; the case is listed so that the
    // switch covers every kind.
    case WordKind::name:
        break;
    }
    return {};
}

std::vector<HoverParagraph> paragraphsOf(const Analysis& analysis, SourcePlace place,
                                         const LineWord& word) {
    // A view of the line's text. The hover's parts copy what they take from it, so the answer does
    // not depend on it later.
    const std::string_view text = analysis.lineText(place.line).substr(word.column, word.length);
    if (word.kind == WordKind::name) {
        // Looks the name up by the word's first column and not the cursor's, which may be just
        // past the word's end.
        return nameHover(analysis, place.line, text,
                         analysis.occurrenceAt(place.line, word.column));
    }
    std::vector<HoverParagraph> paragraphs{wordHover(analysis, place.line, word, text)};
    // Names return above because nameUse has its own wording for lines that never ran; for every
    // other word the notice is added here, as a second paragraph.
    if (!analysis.ran(place.line)) {
        paragraphs.push_back(neverRuns(analysis));
    }
    return paragraphs;
}

}  // namespace

// Cuts the line into words afresh, which needs no run, so lines after the end of the run have
// hovers too. The word pointer leads into the local vector, so the whole Hover is built before
// that vector goes away.
std::optional<Hover> hoverAt(const Analysis& analysis, SourcePlace place) {
    std::vector<LineWord> words;
    cutLineWords(analysis.lineText(place.line), place.line == 1, words);
    const LineWord* word = wordAt(words, place.column);
    if (word == nullptr) {
        return std::nullopt;
    }
    // The column and length are those of the whole word, not of the cursor, so a front end can
    // mark the word.
    return Hover{place.line, word->column, word->length, paragraphsOf(analysis, place, *word)};
}

}  // namespace blocklang
