// SPDX-License-Identifier: MIT
// What diagnostics look like on the wire: the one JSON diagnostic that
// publishing and the quick fixes share.
#pragma once

#include <string>
#include <string_view>

#include "analysis/analysis.h"
#include "eval/diagnostic.h"
#include "lsp/protocol.h"

namespace blocklang {

/// The message script mode writes for recorded, escaped as it escapes it.
[[nodiscard]] std::string diagnosticMessage(const Analysis& analysis,
                                            const RecordedDiagnostic& recorded);

/// recorded as a protocol diagnostic of the document at uri.
[[nodiscard]] Json diagnosticJson(const Session& session, std::string_view uri,
                                  const OpenDocument& document, const RecordedDiagnostic& recorded);

}  // namespace blocklang
