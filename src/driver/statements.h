// SPDX-License-Identifier: MIT
// The statements that change variables: "VAR" declarations and the updates
// "=", "++" and "--". Both report failure by their result; only the block
// runner decides what a failure means.
#pragma once

#include <string_view>

#include "storage/symbol_table.h"
#include "storage/variable_list.h"

namespace blocklang {

/// Executes a "VAR name = expression" line: stores the new variable in table
/// and a copy at the head of scope. Returns false, changing nothing, when the
/// name is missing or already in the table, the third word is not "=", or
/// the expression fails.
[[nodiscard]] bool declareVariable(SymbolTable& table, VariableList& scope, std::string_view line);

/// Executes "name = expression", "name ++" or "name --" on an existing
/// variable; any other second word stores it again unchanged. Returns false
/// when the line has no word, its first word names no variable (after
/// writing the undefined-name diagnostic), it has no second word, or the
/// expression of "=" fails; the variable is then unchanged.
[[nodiscard]] bool assignVariable(SymbolTable& table, std::string_view line);

}  // namespace blocklang
