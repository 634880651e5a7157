// SPDX-License-Identifier: MIT
// What diagnostics look like on the wire: the one list of JSON diagnostics
// that publishing and the quick fixes share.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "analysis/analysis.h"
#include "lsp/protocol.h"

namespace blocklang {

/// The message script mode writes for recorded, escaped as it escapes it.
[[nodiscard]] std::string diagnosticMessage(const Analysis& analysis,
                                            const RecordedDiagnostic& recorded);

/// The diagnostics of the document at uri as published, and where each
/// diagnostic of its analysis went: a note joins the diagnostic before it
/// on its line.
struct PublishedDiagnostics {
    static constexpr std::size_t none = static_cast<std::size_t>(-1);

    Json list = Json::array();
    std::vector<std::size_t> shownIn;  // per diagnostic of the analysis: its index in list, or none
};
[[nodiscard]] PublishedDiagnostics publishedDiagnostics(const Session& session,
                                                        std::string_view uri,
                                                        const OpenDocument& document);

}  // namespace blocklang
