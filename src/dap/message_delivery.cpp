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
            session.rejectHeader(problem);
            break;
        case MessageReader::Result::message:
            session.receive(body);
            break;
        }
    }
}

}  // namespace blocklang
