// SPDX-License-Identifier: MIT
#include "analysis/semantic_tokens.h"

namespace blocklang {
namespace {

// Maps how a line uses a name to its flag bits; a name that is only read gets 0, so it is coloured
// as a plain variable.
std::uint8_t nameFlags(NameUse use) {
    switch (use) {
    case NameUse::declared:
        return tokenFlag::declaration;
    case NameUse::updated:
        return tokenFlag::modification;
    case NameUse::read:
        return 0;
    }
    // Reached only when use holds none of the enumerators; with no default case, a compiler can
    // warn when a new one is not handled.
    return 0;
}

}  // namespace

// Position and length are copied unchanged, and flags stay 0 except for names and partial numbers:
// a partial number gives kind number with flags 4.
SemanticToken tokenOf(std::uint32_t line, const LineWord& word) {
    SemanticToken token{line, word.column, word.length, TokenKind::comment, 0};
    switch (word.kind) {
    case WordKind::keyword:
        token.kind = TokenKind::keyword;
        break;
    case WordKind::name:
        token.kind = TokenKind::variable;
        token.flags = nameFlags(word.use);
        break;
    case WordKind::number:
        token.kind = TokenKind::number;
        break;
    case WordKind::partialNumber:
        token.kind = TokenKind::number;
        token.flags = tokenFlag::partial;
        break;
    case WordKind::operation:
        token.kind = TokenKind::operation;
        break;
    case WordKind::comment:
        token.kind = TokenKind::comment;
        break;
    }
    return token;
}

}  // namespace blocklang
