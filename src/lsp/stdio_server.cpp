// SPDX-License-Identifier: MIT
// The server reads what standard input holds, queues every whole message,
// and processes the queue only when no more bytes are waiting: a burst of
// changes is then analysed once, and a cancellation that arrives with the
// request it cancels is honoured. A client that vanishes ends the session:
// a closed input, or a write that fails (SIGPIPE is ignored for that).
#include "lsp/stdio_server.h"

#include <unistd.h>  // STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO

#include <csignal>  // std::signal, SIGPIPE
#include <cstddef>
#include <string>

#include "console/file_descriptor.h"
#include "framing/framed_input.h"
#include "lsp/language_server.h"
#include "lsp/message_stream.h"

namespace blocklang {
namespace {

constexpr int maximumBlocksPerRound = 1024;

// Small messages go out together; a large one (references to a million
// lines) is written from where it lies, never copied.
bool sendOutgoing(LanguageServer& server) {
    constexpr std::size_t largeBody = std::size_t{64} * 1024;
    std::string bytes;
    for (const std::string& body : server.takeOutgoing()) {
        bytes += frameHeader(body.size());
        if (body.size() < largeBody) {
            bytes += body;
            continue;
        }
        if (writeAll(STDOUT_FILENO, bytes) != 0 || writeAll(STDOUT_FILENO, body) != 0) {
            return false;
        }
        bytes.clear();
    }
    return writeAll(STDOUT_FILENO, bytes) == 0;
}

// Problems of messages that no response could name, one a line, each as a
// line of the log that editors keep of a server's standard error.
void logProblems(std::string_view lines) {
    while (!lines.empty()) {
        const std::size_t feed = lines.find('\n');
        std::string line = "blocklang: ";
        line += lines.substr(0, feed + 1);
        static_cast<void>(writeAll(STDERR_FILENO, line));
        lines.remove_prefix(feed + 1);
    }
}

}  // namespace

int runLanguageServer() {
    static_cast<void>(std::signal(SIGPIPE, SIG_IGN));
    LanguageServer server;
    // A long analysis looks for waiting input every few thousand lines
    // (each checkpoint is a hundred or more), so that a change typed while
    // it runs is read at once.
    constexpr int checkpointsPerLook = 32;
    server.interruptAnalysisWhen([checkpoints = 0]() mutable {
        return ++checkpoints % checkpointsPerLook == 0 && inputWaiting(STDIN_FILENO);
    });
    MessageReader reader;
    bool open = true;
    while (open && !server.exited()) {
        open = readSome(STDIN_FILENO, reader);
        // A client that never pauses still gets answers: one round reads
        // at most a bounded number of blocks.
        for (int blocks = 0; open && blocks < maximumBlocksPerRound && inputWaiting(STDIN_FILENO);
             ++blocks) {
            open = readSome(STDIN_FILENO, reader);
        }
        std::string unanswered;
        deliverMessages(reader, server, unanswered);
        logProblems(unanswered);
        server.processQueue();
        if (!sendOutgoing(server)) {
            break;
        }
    }
    return server.exitStatus();
}

}  // namespace blocklang
