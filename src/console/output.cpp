// SPDX-License-Identifier: MIT
#include "console/output.h"

#include <unistd.h>  // STDOUT_FILENO, STDERR_FILENO

#include <charconv>  // std::to_chars
#include <cstring>   // std::strerror
#include <string>

#include "console/file_descriptor.h"

namespace blocklang {

Output::Output(int descriptor, Flush whenToFlush) : fd(descriptor), policy(whenToFlush) {
    buffer.reserve(capacity);
}

void Output::write(std::string_view bytes) {
    if (buffer.size() + bytes.size() > capacity) {
        flush();
    }
    buffer.insert(buffer.end(), bytes.begin(), bytes.end());
    const bool lineEnded = !bytes.empty() && bytes.back() == '\n';
    if (buffer.size() >= capacity || (lineEnded && policy == Flush::eachLine)) {
        flush();
    }
}

void Output::writeValueLine(std::int32_t value) {
    char text[16];
    char* end = std::to_chars(text, text + sizeof text - 1, value).ptr;
    *end++ = '\n';
    write(std::string_view(text, static_cast<std::size_t>(end - text)));
}

void Output::flush() {
    if (failure == 0) {
        failure = writeAll(fd, std::string_view(buffer.data(), buffer.size()));
    }
    buffer.clear();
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
