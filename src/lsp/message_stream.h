// SPDX-License-Identifier: MIT
// Feeds a language server from a byte stream: cuts the bytes into messages,
// answers a bad header with InvalidRequest, and recovers the next message
// when a Content-Length was wrong. The native server and the fuzzer drive
// it alike.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "lsp/language_server.h"
#include "lsp/message_reader.h"

namespace blocklang {

/// Passes every whole message buffered in reader to server (queued, not yet
/// processed). Returns when reader needs more bytes. Each bad header whose
/// message's id is not known appends a line to unanswered, for the log.
void deliverMessages(MessageReader& reader, LanguageServer& server, std::string& unanswered);

/// The header that frames a body of bodySize bytes.
[[nodiscard]] std::string frameHeader(std::size_t bodySize);

/// The framed form of body: its header, then body.
[[nodiscard]] std::string framed(std::string_view body);

}  // namespace blocklang
