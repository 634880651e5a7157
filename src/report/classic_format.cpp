// SPDX-License-Identifier: MIT
#include "report/classic_format.h"

#include <charconv>  // std::to_chars

namespace blocklang {
namespace {

void appendNumber(std::int64_t number, std::string& out) {
    char digits[24];
    const char* end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    out.append(digits, static_cast<std::size_t>(end - digits));
}

}  // namespace

bool appendClassicReport(const Diagnostic& diagnostic, std::string& out) {
    if (diagnostic.kind == DiagnosticKind::undefinedName) {
        out += "LINE ";
        appendNumber(diagnostic.line, out);
        out += ':';
        out += diagnostic.word;
        out += " IS UNDEFINED\n";
        return true;
    }
    if (diagnostic.kind == DiagnosticKind::declarationFailed) {
        out += "Error ";
        appendNumber(diagnostic.line, out);
        out += ':';
        out += diagnostic.lineText;
        out +=
            "\nEither cannot evaluate the expression, duplicate variable name, or accessing a "
            "variable that doesn't exist.\n";
        return true;
    }
    return false;
}

}  // namespace blocklang
