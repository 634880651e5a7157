// SPDX-License-Identifier: MIT
#include "analysis/quick_fixes.h"

#include <algorithm>

#include "base/quoted.h"
#include "base/words.h"
#include "driver/keywords.h"
#include "eval/evaluator.h"

namespace blocklang {
namespace {

// An operator's byte, or the "=" of an assignment.
bool isOperatorOrAssignByte(char byte) {
    return byte == '=' || isOperatorByte(byte);
}

bool isDigit(char byte) {
    return byte >= '0' && byte <= '9';
}

bool isSignByte(char byte) {
    return byte == '+' || byte == '-';
}

// The column is the distance between two pointers, so word must be a view into this very line of
// the analysis's text. A copy of the word would give a meaningless column.
TextEdit replaceWord(const Analysis& analysis, std::uint32_t line, std::string_view word,
                     std::string text) {
    const std::string_view lineText = analysis.lineText(line);
    return TextEdit{line, static_cast<std::uint32_t>(word.data() - lineText.data()),
                    static_cast<std::uint32_t>(word.size()), std::move(text)};
}

// The words of a line, as views into it.
std::vector<std::string_view> wordsOf(std::string_view line) {
    std::vector<std::string_view> words;
    // nextWord takes each word off the front of line, the by-value parameter, so the caller's view
    // is untouched. An empty word means that none are left.
    for (std::string_view word = nextWord(line); !word.empty(); word = nextWord(line)) {
        words.push_back(word);
    }
    return words;
}

// Gives no fix when splitting leaves the word as it was, so an edit that changes nothing is never
// offered.
std::optional<QuickFix> splitFix(const Analysis& analysis, const RecordedDiagnostic& diagnostic,
                                 std::string_view word) {
    const std::string split = splitGluedWord(word);
    if (split == word) {
        return std::nullopt;
    }
    return QuickFix{
        "Write " + quoted(split), 0, {replaceWord(analysis, diagnostic.line, word, split)}};
}

// "VAR x=1" names "x=1"; "VAR x =1" has "=1" for its "=".
std::optional<QuickFix> missingAssignFix(const Analysis& analysis,
                                         const RecordedDiagnostic& diagnostic) {
    const std::vector<std::string_view> words = wordsOf(analysis.lineText(diagnostic.line));
    // The second word is tried first: "x=1" becomes "x = 1". In "VAR x =1" it has no "=", so the
    // third word is split to "= 1". A third word that is "=" alone splits to itself and yields no
    // fix.
    if (words.size() >= 2 && words[1].find('=') != std::string_view::npos) {
        return splitFix(analysis, diagnostic, words[1]);
    }
    if (words.size() >= 3 && words[2].starts_with('=')) {
        return splitFix(analysis, diagnostic, words[2]);
    }
    return std::nullopt;
}

// "x += 1" means "x = x + 1"; with more words after "+=", writing it out
// would change which operator binds first, so only one word is taken.
std::optional<QuickFix> updateFix(const Analysis& analysis, const RecordedDiagnostic& diagnostic) {
    const std::string_view line = analysis.lineText(diagnostic.line);
    const std::vector<std::string_view> words = wordsOf(line);
    // The size tests come first, so the indexing stays in range. The middle word must be one
    // operator byte followed by "=": "+=" passes, "++" does not.
    if (words.size() != 3 || words[1].size() != 2 || words[1][1] != '=' ||
        !isOperatorByte(words[1][0])) {
        return std::nullopt;
    }
    const std::string text =
        "= " + std::string(words[0]) + " " + words[1][0] + " " + std::string(words[2]);
    // The edit runs from the operator to the end of the last word and leaves the first word alone.
    // In "x += 1" it starts at column 2 and replaces 4 bytes with "= x + 1", giving "x = x + 1".
    const auto begin = static_cast<std::uint32_t>(words[1].data() - line.data());
    const auto end = static_cast<std::uint32_t>(words[2].data() + words[2].size() - line.data());
    return QuickFix{"Write " + quoted(std::string(words[0]) + " " + text),
                    0,
                    {TextEdit{diagnostic.line, begin, end - begin, text}}};
}

// "print x": the note names the keyword the first word spells.
std::optional<QuickFix> keywordFix(const Analysis& analysis, const RecordedDiagnostic& diagnostic) {
    if (diagnostic.keyword.empty()) {
        return std::nullopt;
    }
    const std::string_view word =
        analysis.lineText(diagnostic.line).substr(diagnostic.column, diagnostic.length);
    return QuickFix{
        "Write " + quoted(diagnostic.keyword),
        0,
        {replaceWord(analysis, diagnostic.line, word, std::string(diagnostic.keyword))}};
}

// The first line feed decides for the whole text, and a text without one gets "\n". Testing feed >
// 0 keeps the look at the byte before it inside the text.
std::string_view lineBreakOf(std::string_view text) {
    const std::size_t feed = text.find('\n');
    return feed != std::string_view::npos && feed > 0 && text[feed - 1] == '\r' ? "\r\n" : "\n";
}

std::string_view indentOf(std::string_view line) {
    std::size_t length = 0;
    while (length < line.size() && isBlank(line[length])) {
        ++length;
    }
    return line.substr(0, length);
}

// One "FINISH" per open block, innermost first, each indented as its START.
std::optional<QuickFix> finishFix(const Analysis& analysis) {
    // The blocks still open nest one inside the other: the later, the deeper.
    std::vector<const Block*> open;
    // The index is compared before it is lowered, so this visits the last block down to block 1
    // and stops at once on an empty list. Block 0, the outermost, is never given a "FINISH".
    for (std::size_t index = analysis.blocks().size(); index-- > 1;) {
        // A finishLine of 0 marks a block that has not been closed.
        if (analysis.blocks()[index].finishLine == 0) {
            open.push_back(&analysis.blocks()[index]);
        }
    }
    if (open.empty()) {
        return std::nullopt;
    }
    const std::string_view text = analysis.text();
    const std::string_view lineBreak = lineBreakOf(text);
    // When the last line has no line feed, one is added first. Otherwise the first "FINISH" would
    // be glued to that line.
    std::string added = !text.empty() && text.back() != '\n' ? std::string(lineBreak) : "";
    for (const Block* block : open) {
        added += indentOf(analysis.lineText(block->startLine));
        added += keyword::finish;
        added += lineBreak;
    }
    const std::string title =
        open.size() == 1 ? "Add the missing 'FINISH'"
                         : "Add the " + std::to_string(open.size()) + " missing 'FINISH' lines";
    return QuickFix{title, 0, {TextEdit{analysis.lineCount() + 1, 0, 0, added}}};
}

// Picks the fix by the kind of diagnostic; kinds not listed have none. The reported word is cut
// out before the switch, so every diagnostic needs a column within its line: substr throws beyond
// the end.
std::optional<QuickFix> fixOf(const Analysis& analysis, const RecordedDiagnostic& diagnostic) {
    const std::string_view word =
        analysis.lineText(diagnostic.line).substr(diagnostic.column, diagnostic.length);
    switch (diagnostic.kind) {
    case DiagnosticKind::partialNumber:
    case DiagnosticKind::gluedExpression:
        return splitFix(analysis, diagnostic, word);
    case DiagnosticKind::missingAssign:
    case DiagnosticKind::wordInsteadOfAssign:
        return missingAssignFix(analysis, diagnostic);
    case DiagnosticKind::unknownUpdateOperator:
        return updateFix(analysis, diagnostic);
    case DiagnosticKind::keywordInOtherCase:
        return keywordFix(analysis, diagnostic);
    case DiagnosticKind::unclosedBlocks:
        return finishFix(analysis);
    case DiagnosticKind::similarName: {
        // similar holds the declaration's number plus one, with 0 for none, hence the subtraction.
        const std::string name(analysis.nameOf(diagnostic.similar - 1));
        return QuickFix{
            "Change to " + quoted(name), 0, {replaceWord(analysis, diagnostic.line, word, name)}};
    }
    default:
        return std::nullopt;
    }
}

}  // namespace

// Cuts the word into operators and the runs of bytes between them, then joins the pieces with
// single spaces. "a+-1" gives "a", "+" and "-1", so "a + -1".
std::string splitGluedWord(std::string_view word) {
    std::string split;
    bool afterOperator = true;  // a sign may begin the word
    for (std::size_t at = 0; at < word.size();) {
        std::size_t end = at + 1;
        const char byte = word[at];
        // A sign belongs to a number only at the start of the word or after an operator, and only
        // with a digit next. The "-" in "2-3" follows an operand, so it stands as an operator.
        const bool sign =
            isSignByte(byte) && afterOperator && end < word.size() && isDigit(word[end]);
        if (isOperatorOrAssignByte(byte) && !sign) {
            if (isSignByte(byte) && end < word.size() && word[end] == byte) {
                ++end;  // "++" and "--" are one word
            }
            afterOperator = true;
        } else {
            // The search starts after the piece's first byte, so a leading sign stays with its
            // digits.
            while (end < word.size() && !isOperatorOrAssignByte(word[end])) {
                ++end;
            }
            afterOperator = false;
        }
        split += split.empty() ? "" : " ";
        split += word.substr(at, end - at);
        at = end;
    }
    return split;
}

// Both bounds are inclusive, and the fixes come in the order of the diagnostics. Those without a
// fix are skipped.
std::vector<QuickFix> quickFixes(const Analysis& analysis, std::uint32_t first,
                                 std::uint32_t last) {
    std::vector<QuickFix> fixes;
    const std::vector<RecordedDiagnostic>& diagnostics = analysis.diagnostics();
    for (std::size_t index = 0; index < diagnostics.size(); ++index) {
        const RecordedDiagnostic& diagnostic = diagnostics[index];
        if (diagnostic.line < first || diagnostic.line > last) {
            continue;
        }
        if (std::optional<QuickFix> fix = fixOf(analysis, diagnostic)) {
            // The functions that build fixes leave this index at 0, because only this loop knows
            // the diagnostic's place in the list.
            fix->diagnostic = index;
            fixes.push_back(std::move(*fix));
        }
    }
    return fixes;
}

}  // namespace blocklang
