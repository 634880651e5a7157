// SPDX-License-Identifier: MIT
// Feeds a language server from a byte stream: cuts the bytes into messages,
// answers a bad header with InvalidRequest, and recovers the next message
// when a Content-Length was wrong. The native server and the fuzzer drive
// it alike.
#pragma once

#include <string_view>

#include "lsp/language_server.h"
#include "lsp/message_reader.h"

namespace blocklang {

/// Passes every whole message buffered in reader to server (queued, not yet
/// processed). Returns when reader needs more bytes.
void deliverMessages(MessageReader& reader, LanguageServer& server);

/// The framed form of body: its header, then body.
[[nodiscard]] std::string framed(std::string_view body);

}  // namespace blocklang
