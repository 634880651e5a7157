// SPDX-License-Identifier: MIT
#include "dap/message_delivery.h"

#include <string_view>

#include "framing/message_delivery.h"

namespace blocklang {

// Passes framed messages to the session and hands the result of receive back to the framing, with
// a body that is not JSON reported only when lastTry is set.
void deliverMessages(MessageReader& reader, DebugSession& session) {
    deliverFramedMessages(
        reader,
        [&](std::string_view body, std::string_view problem) {
            session.rejectHeader(body, problem);
        },
        [&](std::string_view body, bool lastTry) { return session.receive(body, lastTry); });
}

}  // namespace blocklang
