// SPDX-License-Identifier: MIT
// Semantic tokens of the whole document, as the protocol packs them: five
// numbers per token, each position relative to the token before. Every line
// is coloured, also those that never ran, by what its words are.
#include <vector>

#include "analysis/line_words.h"
#include "lsp/handlers.h"
#include "lsp/semantic_legend.h"

namespace blocklang {
namespace {

struct TokenKind {
    TokenType type;
    std::uint32_t modifiers;
};

TokenKind tokenKindOf(const LineWord& word) {
    switch (word.kind) {
    case WordKind::keyword:
        return {TokenType::keyword, 0};
    case WordKind::name:
        return {TokenType::variable, word.use == NameUse::declared  ? tokenModifier::declaration
                                     : word.use == NameUse::updated ? tokenModifier::modification
                                                                    : 0U};
    case WordKind::number:
        return {TokenType::number, 0};
    case WordKind::partialNumber:
        return {TokenType::number, tokenModifier::partial};
    case WordKind::operation:
        return {TokenType::operation, 0};
    case WordKind::comment:
        return {TokenType::comment, 0};
    }
    return {TokenType::comment, 0};
}

class TokenPacker {
public:
    TokenPacker(const OpenDocument& document, PositionEncoding encoding)
        : text(document.text()), unitsIn(encoding) {}

    // A token may not span lines; a lone "\r" inside a comment ends the
    // client's line, so the comment is cut there.
    void add(std::size_t begin, std::string_view bytes, TokenKind kind) {
        while (!bytes.empty()) {
            const std::size_t cut = bytes.find('\r');
            const std::string_view piece = bytes.substr(0, cut);
            if (!piece.empty()) {
                addPiece(begin, piece, kind);
            }
            if (cut == std::string_view::npos) {
                break;
            }
            begin += cut + 1;
            bytes.remove_prefix(cut + 1);
        }
    }

    [[nodiscard]] std::vector<std::uint32_t> take() { return std::move(data); }

private:
    void addPiece(std::size_t begin, std::string_view piece, TokenKind kind) {
        const ClientPosition position = text.positionOf(begin, unitsIn);
        const std::uint32_t deltaLine = position.line - previous.line;
        const std::uint32_t deltaStart =
            deltaLine == 0 ? position.character - previous.character : position.character;
        data.insert(data.end(), {deltaLine, deltaStart, codeUnitsOf(piece, unitsIn),
                                 static_cast<std::uint32_t>(kind.type), kind.modifiers});
        previous = position;
    }

    const TextDocument& text;
    PositionEncoding unitsIn;
    ClientPosition previous;
    std::vector<std::uint32_t> data;
};

}  // namespace

Reply semanticTokensFull(const Session& session, const OpenDocument& document,
                         const Json& /*params*/) {
    const Analysis& analysis = document.analysis();
    TokenPacker packer(document, session.encoding);
    std::vector<LineWord> words;
    for (std::uint32_t line = 1; line <= analysis.lineCount(); ++line) {
        const std::string_view text = analysis.lineText(line);
        words.clear();
        cutLineWords(text, line == 1, words);
        for (const LineWord& word : words) {
            packer.add(analysis.lineStart(line) + word.column,
                       text.substr(word.column, word.length), tokenKindOf(word));
        }
    }
    return Reply{Json{{"data", packer.take()}}};
}

}  // namespace blocklang
