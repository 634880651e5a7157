// SPDX-License-Identifier: MIT
// One handler per request, each in the file of its feature. A handler gets
// the session, the open document the request names and the request's
// params, and answers a result or an error.
#pragma once

#include <string>
#include <string_view>

#include "lsp/protocol.h"
#include "lsp/session.h"

namespace blocklang {

using DocumentHandler = Reply (*)(const Session&, const OpenDocument&, const Json& params);

/// The handler of method, or null when the server has none or announced
/// none to client.
[[nodiscard]] DocumentHandler documentHandlerFor(std::string_view method,
                                                 const ClientCapabilities& client);

/// The command of a quick fix offered as a command: its arguments are the
/// document's uri, its version and the edits.
inline constexpr std::string_view applyFixCommand = "blocklang.applyFix";

/// Carries out workspace/executeCommand: sets edit to the params of the
/// workspace/applyEdit request to send, and answers null; or answers an
/// error, leaving edit as it is.
Reply executeCommand(const Session& session, const Json& params, Json& edit);

Reply hover(const Session& session, const OpenDocument& document, const Json& params);
Reply definition(const Session& session, const OpenDocument& document, const Json& params);
Reply references(const Session& session, const OpenDocument& document, const Json& params);
Reply documentHighlight(const Session& session, const OpenDocument& document, const Json& params);
Reply prepareRename(const Session& session, const OpenDocument& document, const Json& params);
Reply rename(const Session& session, const OpenDocument& document, const Json& params);
Reply documentSymbol(const Session& session, const OpenDocument& document, const Json& params);
Reply foldingRange(const Session& session, const OpenDocument& document, const Json& params);
Reply semanticTokensFull(const Session& session, const OpenDocument& document, const Json& params);
Reply completion(const Session& session, const OpenDocument& document, const Json& params);
Reply inlayHint(const Session& session, const OpenDocument& document, const Json& params);
Reply codeAction(const Session& session, const OpenDocument& document, const Json& params);
Reply formatting(const Session& session, const OpenDocument& document, const Json& params);
Reply rangeFormatting(const Session& session, const OpenDocument& document, const Json& params);

/// The params of textDocument/publishDiagnostics for document at uri.
[[nodiscard]] Json publishDiagnosticsParams(const Session& session, std::string_view uri,
                                            const OpenDocument& document);

/// The diagnostics of document, as published.
[[nodiscard]] Json diagnosticsJson(const Session& session, std::string_view uri,
                                   const OpenDocument& document);

/// The capabilities that initialize announces: what the handlers serve, of
/// what client can use.
[[nodiscard]] Json serverCapabilities(const ClientCapabilities& client);

/// Text synchronisation: didOpen, didChange, didClose. Malformed params are
/// ignored, as for any notification.
void openDocument(Session& session, const Json& params);
void changeDocument(Session& session, const Json& params);
void closeDocument(Session& session, const Json& params, std::string& closedUri);

}  // namespace blocklang
