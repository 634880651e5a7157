// SPDX-License-Identifier: MIT
#include "report/classic_format.h"

#include <charconv>  // std::to_chars

namespace blocklang {
namespace {

// Both reports are built by appending fixed text, a line number and a piece of the program to the
// caller's string, which keeps whatever it already held.
void appendNumber(std::int64_t number, std::string& out) {
    // The longest 64-bit number has 20 characters with its sign, so the conversion always fits.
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
    return false;
}

void appendClassicFailedDeclaration(std::int64_t line, std::string_view lineText,
                                    std::string& out) {
    out += "Error ";
    appendNumber(line, out);
    out += ':';
    out += lineText;
    out +=
        "\nEither cannot evaluate the expression, duplicate variable name, or accessing a "
        "variable that doesn't exist.\n";
}

}  // namespace blocklang
