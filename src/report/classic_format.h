// SPDX-License-Identifier: MIT
// The two reports of the classic console session, in fixed upper-case
// forms: an undefined name, and the failed "VAR" line that ends the run. The
// session is silent about every other diagnostic.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "eval/diagnostic.h"

namespace blocklang {

/// Appends to out the classic session's text for diagnostic, ended by a
/// newline, and returns true; returns false, appending nothing, for the
/// events the session does not show.
[[nodiscard]] bool appendClassicReport(const Diagnostic& diagnostic, std::string& out);

/// Appends to out the report of the "VAR" line lineText, line number line,
/// whose failure ended the run: "Error N:TEXT" and the fixed explanation.
void appendClassicFailedDeclaration(std::int64_t line, std::string_view lineText, std::string& out);

}  // namespace blocklang
