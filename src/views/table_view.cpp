// SPDX-License-Identifier: MIT
#include "views/table_view.h"

#include "storage/name_sum.h"
#include "views/variable_entry.h"

namespace blocklang {

void appendTableView(const SymbolTable& table, std::string& out) {
    for (std::int32_t index = 0; index < table.bucketCount(); ++index) {
        out += "bucket ";
        out += std::to_string(index);
        out += ':';
        std::string_view separator = " ";
        table.visitBucket(index, [&](const Variable& variable) {
            appendVariableEntry(variable, separator, out);
            // The byte sum is shown under the word "hash", as it always was.
            out += " (hash ";
            out += std::to_string(nameSum(variable.name));
            out += ')';
        });
        out += '\n';
    }
}

}  // namespace blocklang
