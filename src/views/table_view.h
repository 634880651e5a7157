// SPDX-License-Identifier: MIT
// The symbol table drawn as text, for ".table": every bucket in order, each
// with its variables newest first and the hash that chose the bucket (the
// name's sum; the bucket is the hash modulo the bucket count). A name is
// shown escaped (report/escaped_text.h), as in a diagnostic.
#pragma once

#include <string>

#include "storage/symbol_table.h"

namespace blocklang {

/// Appends one line per bucket to out:
/// "bucket 7: k = 3 (hash 107)  a = 1 (hash 97)", or "bucket 2:" when empty.
void appendTableView(const SymbolTable& table, std::string& out);

}  // namespace blocklang
