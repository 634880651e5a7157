// SPDX-License-Identifier: MIT
// The name under a request's position, as the run resolved it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "lsp/protocol.h"

namespace blocklang {

/// The occurrence of a name at params' position, or null.
[[nodiscard]] const NameOccurrence* occurrenceAt(const Session& session,
                                                 const OpenDocument& document, const Json& params);

/// The declaration of the name at params' position, or none when there is
/// no name there or it resolved to none.
[[nodiscard]] std::optional<std::uint32_t> declarationAt(const Session& session,
                                                         const OpenDocument& document,
                                                         const Json& params);

/// params' textDocument.uri (the handlers run only when it names an open
/// document).
[[nodiscard]] std::string uriOf(const Json& params);

}  // namespace blocklang
