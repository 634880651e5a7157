// SPDX-License-Identifier: MIT
// What each kind of diagnostic is, in one table of one row per kind: its
// severity, its message and its code (the name the language server sends).
// The order of DiagnosticKind means nothing; a new kind is one enumerator
// and one row. Messages follow the conventions of compilers, shared by
// every front end that speaks them (script mode, the interactive mode, the
// playground, the language server): lower case, naming the word concerned.
#pragma once

#include <string>
#include <string_view>

#include "eval/diagnostic.h"

namespace blocklang {

/// "error", "warning" or "note".
[[nodiscard]] std::string_view severityName(Severity severity);

/// The severity of kind.
[[nodiscard]] Severity severityOf(DiagnosticKind kind);

/// The code of kind, its name in the protocol: "undefinedName".
[[nodiscard]] std::string_view codeOf(DiagnosticKind kind);

/// The message of diagnostic, without place or severity:
/// "'area' is undefined".
[[nodiscard]] std::string messageOf(const Diagnostic& diagnostic);

}  // namespace blocklang
