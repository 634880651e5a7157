// SPDX-License-Identifier: MIT
// The adapter waits for messages while the program is stopped, and while
// it runs looks for them between two slices of lines without waiting, so
// that a pause is heard. A client that vanishes ends the session: a closed
// input, or a write that fails (SIGPIPE is ignored for that). Nothing but
// framed messages is written to standard output.
#include "dap/stdio_adapter.h"

#include <unistd.h>  // STDIN_FILENO, STDOUT_FILENO

#include <csignal>  // std::signal, SIGPIPE
#include <string>

#include "console/file_descriptor.h"
#include "dap/debug_session.h"
#include "dap/message_delivery.h"
#include "framing/framed_input.h"
#include "framing/message_frame.h"

namespace blocklang {
namespace {

bool sendOutgoing(DebugSession& session) {
    std::string bytes;
    for (const std::string& body : session.takeOutgoing()) {
        bytes += frameHeader(body.size());
        bytes += body;
    }
    return writeAll(STDOUT_FILENO, bytes) == 0;
}

}  // namespace

int runDebugAdapter() {
    static_cast<void>(std::signal(SIGPIPE, SIG_IGN));
    DebugSession session;
    MessageReader reader;
    while (!session.isFinished()) {
        if (!session.isRunning() || inputWaiting(STDIN_FILENO)) {
            if (!readSome(STDIN_FILENO, reader)) {
                break;
            }
            deliverMessages(reader, session);
        }
        session.runSlice();
        if (!sendOutgoing(session)) {
            break;
        }
    }
    return 0;
}

}  // namespace blocklang
