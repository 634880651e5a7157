// SPDX-License-Identifier: MIT
// The handlers of the two statement kinds that change variables: "VAR"
// declares a name in the innermost open block, and a line that begins with
// a variable's name updates it. Each gets the words its caller has already
// cut and cuts only what follows. Both report why they fail to the line's
// sink and return false; only the run decides what a failure means.
#pragma once

#include <string_view>

#include "eval/line_context.h"
#include "storage/scope_stack.h"
#include "storage/symbol_table.h"

namespace blocklang {

/// Runs a "VAR" line, given its keyword and the rest of the line after it:
/// adds the name with the value of the expression after "=" to table and to
/// the innermost block of scopes. Returns false, with nothing changed, when
/// the name is missing or already declared, the third word is not "=", or
/// the expression fails.
[[nodiscard]] bool declareVariable(SymbolTable& table, ScopeStack& scopes, const LineContext& line,
                                   std::string_view keywordWord, std::string_view afterKeyword);

/// Runs an update line, given its first word, name, and the rest after it:
/// "=" sets the variable to the expression's value, "++" and "--" add and
/// subtract 1, and any other word leaves the value as it is; each moves the
/// variable to the head of its bucket. Returns false, with nothing changed,
/// when name is undefined, no update word follows it, or the expression
/// fails.
[[nodiscard]] bool assignVariable(SymbolTable& table, const LineContext& line,
                                  std::string_view name, std::string_view afterName);

/// True when an update line, given its first word and the rest after it, is
/// only an expression: no word follows first, or an operator does. A first
/// word that spells a keyword in another case is a mistyped keyword instead.
[[nodiscard]] bool isBareExpression(std::string_view first, std::string_view afterFirst);

/// True when a line, given its first word and the rest after it, is one of
/// the words other interpreters end a session with: "exit", "quit",
/// "exit()" or "quit()", alone.
[[nodiscard]] bool isSessionEndWord(std::string_view first, std::string_view afterFirst);

}  // namespace blocklang
