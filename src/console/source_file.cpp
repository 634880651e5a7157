// SPDX-License-Identifier: MIT
#include "console/source_file.h"

#include <fcntl.h>  // ::open

#include <cerrno>
#include <cstring>  // std::strerror
#include <string>

#include "console/output.h"

namespace blocklang {

// Opens a program's file and words the messages for one that cannot be used. Failures come back
// through errno, so a caller must pass it to reportFileProblem before another call changes it.
int openSource(const std::string& fileName) {
    if (fileName.find('\0') != std::string::npos) {
        errno = ENOENT;
        return -1;
    }
    int fd = -1;
    do {
        // Opening can be interrupted by a signal, which says nothing about the file, so it is
        // tried again.
        fd = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

namespace {

// Builds the whole line first, so that it goes out in one writeError call.
void reportProblem(std::string_view action, std::string_view fileName, std::string_view reason) {
    std::string text = "blocklang: cannot ";
    text += action;
    text += " '";
    text += fileName;
    text += "': ";
    text += reason;
    text += '\n';
    writeError(text);
}

}  // namespace

void reportFileProblem(std::string_view action, std::string_view fileName, int error) {
    reportProblem(action, fileName, std::strerror(error));
}

void reportBinaryFile(std::string_view action, std::string_view fileName) {
    reportProblem(action, fileName, "binary file");
}

}  // namespace blocklang
