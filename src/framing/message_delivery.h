// SPDX-License-Identifier: MIT
// Hands a protocol's receiver every whole message a reader holds, the same
// way for the language server and the debug adapter: a bad header goes to
// the receiver's report, and a body that is not a message is given a second
// chance, as a too large Content-Length may have swallowed the next header.
#pragma once

#include <string>
#include <string_view>

#include "framing/message_reader.h"

namespace blocklang {

/// Passes each whole message of reader to receive(body, lastTry), which
/// returns false when body is not a message it could read, and each bad
/// header to rejectHeader(body, problem). Returns when reader needs more
/// bytes.
template <typename RejectHeader, typename Receive>
void deliverFramedMessages(MessageReader& reader, RejectHeader rejectHeader, Receive receive) {
    std::string body;
    std::string problem;
    while (true) {
        switch (reader.next(body, problem)) {
        case MessageReader::Result::needMore:
            return;
        case MessageReader::Result::badHeader:
            rejectHeader(std::string_view(body), std::string_view(problem));
            break;
        case MessageReader::Result::message:
            // What precedes a swallowed header is tried alone, and the
            // header is read again.
            if (!receive(body, false)) {
                if (!reader.takeBackHeader(body) || !receive(body, false)) {
                    static_cast<void>(receive(body, true));
                }
            }
            break;
        }
    }
}

}  // namespace blocklang
