// SPDX-License-Identifier: MIT
#include "console/standard_input.h"

#include <unistd.h>  // ::read, STDIN_FILENO

#include <cerrno>

namespace blocklang {
namespace {

/// White space as the C locale's isspace has it.
bool isBlank(char byte) {
    // The range from '\t' to '\r' is the codes 9 to 13, newline included.
    return byte == ' ' || (byte >= '\t' && byte <= '\r');
}

}  // namespace

bool StandardInput::refill() {
    ssize_t count = 0;
    do {
        count = ::read(STDIN_FILENO, buffer.data(), buffer.size());
    } while (count < 0 && errno == EINTR);
    // At the end of input or on an error both indexes become 0, so the next call finds the buffer
    // empty and reads again.
    next = 0;
    end = count > 0 ? static_cast<std::size_t>(count) : 0;
    return end > 0;
}

void StandardInput::readLine(std::string& line) {
    line.clear();
    for (;;) {
        // Input that ends without a newline still yields its last line; an empty line and the end
        // of input both leave line empty.
        if (next == end && !refill()) {
            return;
        }
        const char byte = buffer[next++];
        if (byte == '\n') {
            return;
        }
        line += byte;
    }
}

void StandardInput::awaitKey() {
    for (;;) {
        if (next == end && !refill()) {
            return;
        }
        if (!isBlank(buffer[next++])) {
            return;
        }
    }
}

}  // namespace blocklang
