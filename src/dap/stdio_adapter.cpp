// SPDX-License-Identifier: MIT
// The adapter waits for messages while the program is stopped, and while
// it runs looks for them between two slices of lines without waiting, so
// that a pause is heard. A client that vanishes ends the session: a closed
// input, or a write that fails (SIGPIPE is ignored for that). Nothing but
// framed messages is written to standard output.
#include "dap/stdio_adapter.h"

#include <poll.h>    // ::poll
#include <unistd.h>  // ::read, ::write

#include <array>
#include <cerrno>
#include <csignal>  // std::signal, SIGPIPE
#include <string>

#include "dap/debug_session.h"
#include "dap/message_delivery.h"
#include "framing/message_frame.h"

namespace blocklang {
namespace {

bool inputWaiting(int fd) {
    pollfd entry{fd, POLLIN, 0};
    int ready = 0;
    do {
        ready = ::poll(&entry, 1, 0);
    } while (ready < 0 && errno == EINTR);
    return ready > 0;
}

// Reads what is there, blocking when nothing is; false at the end.
bool readSome(int fd, MessageReader& reader) {
    std::array<char, std::size_t{64} * 1024> block{};
    ssize_t count = 0;
    do {
        count = ::read(fd, block.data(), block.size());
    } while (count < 0 && errno == EINTR);
    if (count <= 0) {
        return false;
    }
    reader.feed(std::string_view(block.data(), static_cast<std::size_t>(count)));
    return true;
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t count = ::write(fd, bytes.data(), bytes.size());
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(count));
    }
    return true;
}

bool sendOutgoing(DebugSession& session) {
    std::string bytes;
    for (const std::string& body : session.takeOutgoing()) {
        bytes += frameHeader(body.size());
        bytes += body;
    }
    return writeAll(STDOUT_FILENO, bytes);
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
