// SPDX-License-Identifier: MIT
// Feeds a language server from a byte stream: cuts the bytes into messages,
// answers a bad header with InvalidRequest, and recovers the next message
// when a Content-Length was wrong. The native server and the fuzzer drive
// it alike. The framing itself, both ways, lives in framing/, which the
// debug adapter shares.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "framing/message_frame.h"
#include "framing/message_reader.h"
#include "lsp/language_server.h"

namespace blocklang {

/// Passes every whole message buffered in reader to server (queued, not yet
/// processed). Returns when reader needs more bytes. Each bad header whose
/// message's id is not known appends a line to unanswered, for the log.
void deliverMessages(MessageReader& reader, LanguageServer& server, std::string& unanswered);

}  // namespace blocklang
