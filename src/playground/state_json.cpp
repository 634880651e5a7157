// SPDX-License-Identifier: MIT
#include "playground/state_json.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "playground/json_text.h"

namespace blocklang {

void appendBucketsJson(const SymbolTable& table, std::string& out) {
    openJson('[', out);
    for (std::int32_t index = 0; index < table.bucketCount(); ++index) {
        openJson('[', out);
        table.visitBucket(index, [&](const Variable& variable) {
            openJson('{', out);
            appendJsonKey("name", out);
            appendJsonBytes(variable.name, out);
            appendJsonKey("value", out);
            appendJsonNumber(variable.value, out);
            appendJsonKey("line", out);
            appendJsonNumber(variable.declaredLine, out);
            closeJson('}', out);
        });
        closeJson(']', out);
    }
    closeJson(']', out);
}

void appendBlocksJson(const ScopeStack& scopes, const SymbolTable& table, std::string& out) {
    openJson('[', out);
    for (std::size_t level = 0; level < scopes.depth(); ++level) {
        openJson('[', out);
        scopes.visitBlock(level, table,
                          [&](const Variable& variable) { appendJsonBytes(variable.name, out); });
        closeJson(']', out);
    }
    closeJson(']', out);
}

}  // namespace blocklang
