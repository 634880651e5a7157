// SPDX-License-Identifier: MIT
// The text of each diagnostic, shared by every front end that speaks in the
// conventions of compilers (script mode, the interactive mode, the
// playground): lower case, naming the word concerned.
#pragma once

#include <string>
#include <string_view>

#include "eval/diagnostic.h"

namespace blocklang {

/// "error" or "warning".
[[nodiscard]] std::string_view severityOf(DiagnosticKind kind);

/// The message of diagnostic, without place or severity:
/// "'area' is undefined". Empty for declarationFailed, whose cause has
/// already been reported on its own.
[[nodiscard]] std::string messageOf(const Diagnostic& diagnostic);

}  // namespace blocklang
