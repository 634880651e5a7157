// SPDX-License-Identifier: MIT
#include "views/scope_view.h"

#include "views/variable_entry.h"

namespace blocklang {

// Writes a line for each open block, outermost first, with level 0 labelled apart. The separator
// starts afresh on each line because appendVariableEntry widens it after the first entry.
void appendScopeView(const ScopeStack& scopes, const SymbolTable& table, std::string& out) {
    for (std::size_t level = 0; level < scopes.depth(); ++level) {
        out += level == 0 ? "top level:" : "block " + std::to_string(level) + ":";
        std::string_view separator = " ";
        scopes.visitBlock(level, table, [&](const Variable& variable) {
            appendVariableEntry(variable, separator, out);
        });
        out += '\n';
    }
}

}  // namespace blocklang
