// SPDX-License-Identifier: MIT
#include "web/state_json.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "web/json_text.h"

namespace blocklang {

// Appends the symbol table and the open blocks to out as arrays of arrays. A bucket's index or a
// block's level is given only by its position in the outer array, so an empty one still writes []
// to keep the later ones in place. Bucket entries are objects, while block entries are bare names.
void appendBucketsJson(const SymbolTable& table, std::string& out) {
    out += '[';
    for (std::int32_t index = 0; index < table.bucketCount(); ++index) {
        if (index != 0) {
            out += ',';
        }
        out += '[';
        // The visitor is given no position, so this flag, reset for each bucket, decides whether a
        // comma is due.
        bool first = true;
        table.visitBucket(index, [&](const Variable& variable) {
            if (!first) {
                out += ',';
            }
            first = false;
            out += '{';
            appendJsonKey("name", out);
            appendJsonBytes(variable.name, out);
            out += ',';
            appendJsonKey("value", out);
            appendJsonNumber(variable.value, out);
            out += ',';
            appendJsonKey("line", out);
            appendJsonNumber(variable.declaredLine, out);
            out += '}';
        });
        out += ']';
    }
    out += ']';
}

void appendBlocksJson(const ScopeStack& scopes, std::string& out) {
    out += '[';
    for (std::size_t level = 0; level < scopes.depth(); ++level) {
        if (level != 0) {
            out += ',';
        }
        out += '[';
        bool first = true;
        // Called without the table, visitBlock passes names alone, so no values appear here.
        scopes.visitBlock(level, [&](std::string_view name) {
            if (!first) {
                out += ',';
            }
            first = false;
            appendJsonBytes(name, out);
        });
        out += ']';
    }
    out += ']';
}

}  // namespace blocklang
