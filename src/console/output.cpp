// SPDX-License-Identifier: MIT
#include "console/output.h"

#include <unistd.h>  // STDOUT_FILENO, STDERR_FILENO

#include <charconv>  // std::to_chars
#include <cstring>   // std::memcpy, std::strerror
#include <string>

#include "console/file_descriptor.h"

namespace blocklang {

// Collects bytes in a fixed buffer and hands them to writeAll when it fills up or, if the policy
// asks, when a line ends. The first failure is kept, and from then on flush only empties the
// buffer, so a caller can check error() once, after the last flush. Standard error bypasses the
// buffer.
Output::Output(int descriptor, Flush whenToFlush)
    : fd(descriptor), policy(whenToFlush), buffer(new char[capacity]) {
}

void Output::write(std::string_view bytes) {
    if (bytes.empty()) {
        return;
    }
    // Flushing first keeps the bytes in order and leaves used at 0, so anything up to capacity
    // then fits.
    if (used + bytes.size() > capacity) {
        flush();
        if (bytes.size() > capacity) {
            // More than the buffer holds: written at once, after what was
            // buffered, unless a write has failed.
            if (failure == 0) {
                failure = writeAll(fd, bytes);
            }
            return;
        }
    }
    std::memcpy(buffer.get() + used, bytes.data(), bytes.size());
    used += bytes.size();
    if (used == capacity || (bytes.back() == '\n' && policy == Flush::eachLine)) {
        flush();
    }
}

void Output::writeValueLine(std::int32_t value) {
    // Twelve bytes: eleven for the longest value and one for the newline, which is why to_chars is
    // given one byte less.
    constexpr std::size_t longest = sizeof "-2147483648\n" - 1;
    if (capacity - used < longest) {
        flush();
    }
    char* const start = buffer.get() + used;
    char* end = std::to_chars(start, start + longest - 1, value).ptr;
    *end++ = '\n';
    used += static_cast<std::size_t>(end - start);
    if (used == capacity || policy == Flush::eachLine) {
        flush();
    }
}

void Output::flush() {
    if (failure == 0) {
        failure = writeAll(fd, std::string_view(buffer.get(), used));
    }
    // Reset after a failure too, so that there is room for later writes.
    used = 0;
}

int writeOutput(std::string_view text) {
    const int error = writeAll(STDOUT_FILENO, text);
    return error == 0 ? 0 : reportUnwritableOutput(error);
}

int reportUnwritableOutput(int error) {
    writeError(std::string("blocklang: cannot write standard output: ") + std::strerror(error) +
               "\n");
    return 2;
}

void writeError(std::string_view text) {
    static_cast<void>(writeAll(STDERR_FILENO, text));
}

}  // namespace blocklang
