// SPDX-License-Identifier: MIT
// The two diagnostic forms of the classic console session. It shows only an
// undefined name and a failed declaration, in fixed upper-case forms, and is
// silent about every other event.
#pragma once

#include <string>

#include "eval/diagnostic.h"

namespace blocklang {

/// Appends to out the classic session's text for diagnostic, ended by a
/// newline, and returns true; returns false, appending nothing, for the
/// events the session does not show.
[[nodiscard]] bool appendClassicReport(const Diagnostic& diagnostic, std::string& out);

}  // namespace blocklang
