// SPDX-License-Identifier: MIT
#include "views/scope_view.h"

#include "report/escaped_text.h"

namespace blocklang {

void appendScopeView(const ScopeStack& scopes, const SymbolTable& table, std::string& out) {
    for (std::size_t level = 0; level < scopes.depth(); ++level) {
        out += level == 0 ? "top level:" : "block " + std::to_string(level) + ":";
        std::string_view separator = " ";
        scopes.visitBlock(level, table, [&](const Variable& variable) {
            out += separator;
            separator = "  ";
            appendEscaped(variable.name, out);
            out += " = ";
            out += std::to_string(variable.value);
        });
        out += '\n';
    }
}

}  // namespace blocklang
