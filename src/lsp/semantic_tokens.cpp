// SPDX-License-Identifier: MIT
// Semantic tokens of the whole document, as the protocol packs them: five
// numbers per token, each position relative to the token before, from the
// analysis's tokens (analysis/semantic_tokens.h).
#include <vector>

#include "analysis/semantic_tokens.h"
#include "lsp/handlers.h"
#include "lsp/semantic_legend.h"

namespace blocklang {
namespace {

// Packs the analysis's tokens into the flat number array that the protocol uses for semantic
// tokens. semanticTokensFull visits the tokens, translates kind and flags into the legend's terms,
// and hands each one's bytes to a TokenPacker. The packer cuts them at carriage returns and stores
// each piece relative to the piece before, so tokens must arrive in the order of the text.
struct ProtocolToken {
    TokenType type;
    std::uint32_t modifiers;
};

TokenType typeOf(TokenKind kind) {
    switch (kind) {
    case TokenKind::keyword:
        return TokenType::keyword;
    case TokenKind::variable:
        return TokenType::variable;
    case TokenKind::number:
        return TokenType::number;
    case TokenKind::operation:
        return TokenType::operation;
    case TokenKind::comment:
        return TokenType::comment;
    }
    // Reached only by a value outside the enumerators; with no default label, a compiler can warn
    // when a new TokenKind lacks a case.
    return TokenType::comment;
}

// Flags are mapped bit by bit, so the analysis's bit values need not match the legend's.
std::uint32_t modifiersOf(std::uint8_t flags) {
    std::uint32_t modifiers = 0;
    modifiers |= (flags & tokenFlag::declaration) != 0 ? tokenModifier::declaration : 0U;
    modifiers |= (flags & tokenFlag::modification) != 0 ? tokenModifier::modification : 0U;
    modifiers |= (flags & tokenFlag::partial) != 0 ? tokenModifier::partial : 0U;
    return modifiers;
}

class TokenPacker {
public:
    // The packer keeps a reference to the document's text, so the document must outlive it.
    TokenPacker(const OpenDocument& document, PositionEncoding encoding)
        : text(document.text()), unitsIn(encoding) {}

    // A token may not span lines; a lone "\r" inside a comment ends the
    // client's line, so the comment is cut there.
    void add(std::size_t begin, std::string_view bytes, ProtocolToken kind) {
        while (!bytes.empty()) {
            const std::size_t cut = bytes.find('\r');
            const std::string_view piece = bytes.substr(0, cut);
            if (!piece.empty()) {
                addPiece(begin, piece, kind);
            }
            if (cut == std::string_view::npos) {
                break;
            }
            // Skips the piece and its "\r". For "ab\rcd" at byte 10, "ab" is added at 10 and "cd"
            // at 10 + 2 + 1 = 13.
            begin += cut + 1;
            bytes.remove_prefix(cut + 1);
        }
    }

    // Moves the numbers out, so call it once, after the last add.
    [[nodiscard]] std::vector<std::uint32_t> take() { return std::move(data); }

private:
    void addPiece(std::size_t begin, std::string_view piece, ProtocolToken kind) {
        const ClientPosition position = text.positionOf(begin, unitsIn);
        // The subtraction is unsigned: a piece before the previous one would wrap to a huge
        // number.
        const std::uint32_t deltaLine = position.line - previous.line;
        // Starts at characters 4 and 10 of one line give a second delta of 6; a start at character
        // 2 of the next line gives 2, with deltaLine 1.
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
    visitSemanticTokens(analysis, [&](const SemanticToken& token) {
        packer.add(analysis.lineStart(token.line) + token.column,
                   analysis.lineText(token.line).substr(token.column, token.length),
                   ProtocolToken{typeOf(token.kind), modifiersOf(token.flags)});
    });
    return Reply{Json{{"data", packer.take()}}};
}

}  // namespace blocklang
