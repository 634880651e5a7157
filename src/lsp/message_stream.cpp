// SPDX-License-Identifier: MIT
#include "lsp/message_stream.h"

#include <string>

namespace blocklang {

void deliverMessages(MessageReader& reader, LanguageServer& server, std::string& unanswered) {
    std::string body;
    std::string problem;
    while (true) {
        switch (reader.next(body, problem)) {
        case MessageReader::Result::needMore:
            return;
        case MessageReader::Result::badHeader:
            if (!server.rejectHeader(body, problem)) {
                unanswered += problem;
                unanswered += '\n';
            }
            break;
        case MessageReader::Result::message:
            // A body that is not JSON may have swallowed the next header
            // (its Content-Length too large): what precedes that header is
            // tried alone, and the header is read again.
            if (!server.receive(body, false)) {
                if (!reader.takeBackHeader(body) || !server.receive(body, false)) {
                    static_cast<void>(server.receive(body, true));
                }
            }
            break;
        }
    }
}

}  // namespace blocklang
