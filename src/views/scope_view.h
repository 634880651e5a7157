// SPDX-License-Identifier: MIT
// The open blocks drawn as text for ".scopes": the top level first, then
// each block inside it, numbered as the prompt counts them, each with the
// variables it declared, newest first, and their values. A name is shown
// escaped (report/escaped_text.h), as in a diagnostic.
#pragma once

#include <string>

#include "storage/scope_stack.h"
#include "storage/symbol_table.h"

namespace blocklang {

/// Appends one line per open block to out: "top level: b = 2  a = 1",
/// then "block 1: c = 3" and so on; a block that declared nothing ends
/// after its colon.
void appendScopeView(const ScopeStack& scopes, const SymbolTable& table, std::string& out);

}  // namespace blocklang
