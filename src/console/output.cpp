// SPDX-License-Identifier: MIT
#include "console/output.h"

#include <unistd.h>  // ::write

#include <cerrno>
#include <charconv>  // std::to_chars
#include <cstring>   // std::memcpy, std::strerror
#include <string>

namespace blocklang {
namespace {

// Writes all of bytes to fd; returns 0, or the errno of the write that failed.
int writeAll(int fd, std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written >= 0) {
            done += static_cast<std::size_t>(written);
        } else if (errno != EINTR) {
            return errno;
        }
    }
    return 0;
}

}  // namespace

Output::Output(int descriptor, Flush whenToFlush)
    : fd(descriptor), policy(whenToFlush), buffer(new char[capacity]) {
}

void Output::write(std::string_view bytes) {
    if (bytes.empty()) {
        return;
    }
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
