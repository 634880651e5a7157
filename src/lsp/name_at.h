// SPDX-License-Identifier: MIT
// The name under a request's position, as the run resolved it.
#pragma once

#include <string>

#include "lsp/protocol.h"

namespace blocklang {

/// The occurrence of a name at params' position, or null.
[[nodiscard]] const NameOccurrence* occurrenceAt(const Session& session,
                                                 const OpenDocument& document, const Json& params);

/// params' textDocument.uri (the handlers run only when it names an open
/// document).
[[nodiscard]] std::string uriOf(const Json& params);

}  // namespace blocklang
