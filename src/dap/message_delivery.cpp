// SPDX-License-Identifier: MIT
#include "dap/message_delivery.h"

#include <string>

namespace blocklang {

void deliverMessages(MessageReader& reader, DebugSession& session) {
    std::string body;
    std::string problem;
    while (true) {
        switch (reader.next(body, problem)) {
        case MessageReader::Result::needMore:
            return;
        case MessageReader::Result::badHeader:
            session.rejectHeader(body, problem);
            break;
        case MessageReader::Result::message:
            // A body that is not JSON may have swallowed the next header
            // (its Content-Length too large): what precedes that header is
            // tried alone, and the header is read again.
            if (!session.receive(body, false)) {
                if (!reader.takeBackHeader(body) || !session.receive(body, false)) {
                    static_cast<void>(session.receive(body, true));
                }
            }
            break;
        }
    }
}

}  // namespace blocklang
