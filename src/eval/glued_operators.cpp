// SPDX-License-Identifier: MIT
#include "eval/glued_operators.h"

#include <algorithm>  // std::any_of

#include "eval/evaluator.h"

namespace blocklang {
namespace {

bool isOperator(char byte) {
    return precedence(static_cast<unsigned char>(byte)) != -1;
}

}  // namespace

bool looksGlued(std::string_view word) {
    bool operatorByte = false;
    bool otherByte = false;
    for (const char byte : word) {
        const bool gluable = isOperator(byte) || byte == '=';
        operatorByte = operatorByte || gluable;
        otherByte = otherByte || !gluable;
    }
    return operatorByte && otherByte;
}

bool holdsOperator(std::string_view unread) {
    return std::any_of(unread.begin(), unread.end(), isOperator);
}

bool assignGlued(std::string_view name, std::string_view found) {
    return name.find('=') != std::string_view::npos || found.starts_with('=');
}

}  // namespace blocklang
