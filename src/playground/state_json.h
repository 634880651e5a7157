// SPDX-License-Identifier: MIT
// What the core holds, as JSON for the page's drawing: the table's buckets
// with their variables in list order, newest first, and the open blocks
// with the names each declared, newest first. Read through the table's and
// the scope stack's own visitors, so that the drawing is the data.
#pragma once

#include <string>

#include "storage/scope_stack.h"
#include "storage/symbol_table.h"

namespace blocklang {

/// Appends [[{"name":..,"value":..,"line":..},..],..], one array per bucket.
void appendBucketsJson(const SymbolTable& table, std::string& out);

/// Appends [[name,..],..], one array per open block, the outermost first,
/// with the names of the variables of table it declared.
void appendBlocksJson(const ScopeStack& scopes, const SymbolTable& table, std::string& out);

}  // namespace blocklang
