// SPDX-License-Identifier: MIT
// Feeds the debug session from a byte stream cut into framed messages; the
// native adapter and the fuzzer drive it alike.
#pragma once

#include "dap/debug_session.h"
#include "framing/message_reader.h"

namespace blocklang {

/// Passes every whole message buffered in reader to session, answers or
/// reports each bad header, and recovers the next message when a
/// Content-Length was too large. Returns when reader needs more bytes.
void deliverMessages(MessageReader& reader, DebugSession& session);

}  // namespace blocklang
