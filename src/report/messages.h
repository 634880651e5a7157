// SPDX-License-Identifier: MIT
// The text of each diagnostic, shared by every front end that speaks in the
// conventions of compilers (script mode, the interactive mode, the
// playground): lower case, naming the word concerned.
#pragma once

#include <string>
#include <string_view>

#include "eval/diagnostic.h"

namespace blocklang {

/// "error", "warning" or "note".
[[nodiscard]] std::string_view severityName(Severity severity);

/// The message of diagnostic, without place or severity:
/// "'area' is undefined".
[[nodiscard]] std::string messageOf(const Diagnostic& diagnostic);

}  // namespace blocklang
