// SPDX-License-Identifier: MIT
#include "lsp/message_stream.h"

#include <string_view>

#include "framing/message_delivery.h"

namespace blocklang {

// Connects the shared framing loop to the server: bodies go to receive, bad headers to
// rejectHeader. lastTry is passed as answerParseError, so text that isn't JSON is answered with a
// ParseError only on the last try.
void deliverMessages(MessageReader& reader, LanguageServer& server, std::string& unanswered) {
    deliverFramedMessages(
        reader,
        [&](std::string_view body, std::string_view problem) {
            if (!server.rejectHeader(body, problem)) {
                unanswered += problem;
                unanswered += '\n';
            }
        },
        [&](std::string_view body, bool lastTry) { return server.receive(body, lastTry); });
}

}  // namespace blocklang
