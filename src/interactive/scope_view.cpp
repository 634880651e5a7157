// SPDX-License-Identifier: MIT
#include "interactive/scope_view.h"

namespace blocklang {

void appendScopeView(const ScopeStack& scopes, const SymbolTable& table, std::string& out) {
    for (std::size_t level = 0; level < scopes.depth(); ++level) {
        out += level == 0 ? "top level:" : "block " + std::to_string(level) + ":";
        std::string_view separator = " ";
        scopes.visitBlock(level, [&](std::string_view name) {
            out += separator;
            separator = "  ";
            out += name;
            // A declared name is in the table until its block closes.
            if (const VariableHandle variable = table.lookup(name)) {
                out += " = ";
                out += std::to_string(table.variable(variable).value);
            }
        });
        out += '\n';
    }
}

}  // namespace blocklang
