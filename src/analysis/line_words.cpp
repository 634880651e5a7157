// SPDX-License-Identifier: MIT
#include "analysis/line_words.h"

#include <algorithm>  // std::all_of

#include "base/words.h"
#include "driver/keywords.h"
#include "eval/evaluator.h"

namespace blocklang {
namespace {

// Splits one line into words with their kinds, without running it. cutLineWords takes the first
// word, lets statementOf name the statement and hands one LineCutter on to the cutting that fits
// it. The cutter keeps the whole line, to work out columns, and the unread rest, which next()
// shortens; words are added as they are read, so the output is in column order. wordAt later
// searches that output for the word at a cursor.
class LineCutter {
public:
    LineCutter(std::string_view text, std::vector<LineWord>& out)
        : line(text), rest(text), words(out) {}

    [[nodiscard]] std::string_view next() { return nextWord(rest); }

    void add(std::string_view word, WordKind kind, NameUse use = NameUse::read) {
        words.push_back(
            LineWord{offsetOf(word), static_cast<std::uint32_t>(word.size()), kind, use});
    }

    /// The rest of the line from word on, as one comment.
    void commentFrom(std::string_view word) {
        // Blanks inside the comment stay and those at the end go: "COM a b" is one word of length
        // 7, whatever blanks follow it.
        std::string_view text = line.substr(offsetOf(word));
        while (!text.empty() && isBlank(text.back())) {
            text.remove_suffix(1);
        }
        add(text, WordKind::comment);
    }

    void restAsComment() {
        // nextWord shortens the view it is given, so a copy is used just to find where the text
        // begins. If only blanks are left, nothing is added.
        std::string_view copy = rest;
        const std::string_view word = nextWord(copy);
        if (!word.empty()) {
            commentFrom(word);
        }
    }

    void expression() {
        for (std::string_view word = next(); !word.empty(); word = next()) {
            add(word, kindOfExpressionWord(word));
        }
    }

private:
    // Works by pointer distance, so word must be a view into line itself; a copy of the text would
    // give a meaningless column.
    [[nodiscard]] std::uint32_t offsetOf(std::string_view word) const {
        return static_cast<std::uint32_t>(word.data() - line.data());
    }

    static WordKind kindOfExpressionWord(std::string_view word) {
        std::int32_t value = 0;
        // The number test comes first, so a word that merely begins with a number, such as "2*3",
        // is a partial number and not a name. What is neither number nor operator is read as a
        // name.
        if (const std::size_t length = parseNumber(word, value); length != 0) {
            return length == word.size() ? WordKind::number : WordKind::partialNumber;
        }
        if (isOperatorWord(word)) {
            return WordKind::operation;
        }
        return WordKind::name;
    }

    std::string_view line;
    std::string_view rest;
    std::vector<LineWord>& words;
};

void cutDeclaration(LineCutter& cutter) {
    const std::string_view name = cutter.next();
    if (name.empty()) {
        return;
    }
    cutter.add(name, WordKind::name, NameUse::declared);
    const std::string_view assign = cutter.next();
    if (assign.empty()) {
        return;
    }
    // A word in the place of "=" is still recorded, as a name, and the words after it are still
    // cut as an expression.
    cutter.add(assign, sameWord(assign, updateWord::assign) ? WordKind::operation : WordKind::name);
    cutter.expression();
}

void cutUpdate(LineCutter& cutter, std::string_view name) {
    cutter.add(name, WordKind::name, NameUse::updated);
    const std::string_view operation = cutter.next();
    if (operation.empty()) {
        return;
    }
    // An unknown update word is an operator only if it looks like one.
    const bool looksLikeOperator = std::all_of(operation.begin(), operation.end(), [](char byte) {
        return byte == '=' || isOperatorByte(byte);
    });
    cutter.add(operation, looksLikeOperator ? WordKind::operation : WordKind::name);
    if (sameWord(operation, updateWord::assign)) {
        cutter.expression();
    } else {
        cutter.restAsComment();
    }
}

}  // namespace

void cutLineWords(std::string_view line, bool isFirstLine, std::vector<LineWord>& words) {
    LineCutter cutter(line, words);
    const std::string_view first = cutter.next();
    if (first.empty()) {
        return;
    }
    // Must come before statementOf, which sees only the word and cannot know that this is the
    // first line.
    if (isFirstLine && line.starts_with("#!")) {
        cutter.commentFrom(first);
        return;
    }
    switch (statementOf(first)) {
    case Statement::blank:
        return;
    case Statement::comment:
        cutter.commentFrom(first);
        return;
    case Statement::start:
    case Statement::finish:
        cutter.add(first, WordKind::keyword);
        cutter.restAsComment();
        return;
    case Statement::declare:
        cutter.add(first, WordKind::keyword);
        cutDeclaration(cutter);
        return;
    case Statement::print:
        cutter.add(first, WordKind::keyword);
        cutter.expression();
        return;
    case Statement::update:
        cutUpdate(cutter, first);
        return;
    }
}

// The pointer leads into words and holds only while that vector is unchanged. In "a = b", column 1
// gives "a", which ends there, and column 2 gives "=".
const LineWord* wordAt(const std::vector<LineWord>& words, std::uint32_t column) {
    const LineWord* touching = nullptr;
    for (const LineWord& word : words) {
        if (column >= word.column && column < word.column + word.length) {
            return &word;
        }
        if (column == word.column + word.length) {
            touching = &word;
        }
    }
    return touching;
}

}  // namespace blocklang
