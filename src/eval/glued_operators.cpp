// SPDX-License-Identifier: MIT
#include "eval/glued_operators.h"

#include <algorithm>  // std::any_of

#include "eval/evaluator.h"

namespace blocklang {
bool looksGlued(std::string_view word) {
    bool operatorByte = false;
    bool otherByte = false;
    for (const char byte : word) {
        const bool gluable = isOperatorByte(byte) || byte == '=';
        operatorByte = operatorByte || gluable;
        otherByte = otherByte || !gluable;
    }
    // "x=1" sets both flags and gives true; "++" sets only operatorByte and an empty word sets
    // neither, so both give false.
    return operatorByte && otherByte;
}

bool holdsOperator(std::string_view unread) {
    return std::any_of(unread.begin(), unread.end(), isOperatorByte);
}

bool assignGlued(std::string_view name, std::string_view found) {
    // In "VAR x=1" the "=" lies inside name; in "VAR x =1" it begins found.
    return name.find('=') != std::string_view::npos || found.starts_with('=');
}

}  // namespace blocklang
