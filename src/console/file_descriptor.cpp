// SPDX-License-Identifier: MIT
#include "console/file_descriptor.h"

#include <unistd.h>  // ::close, ::write

#include <cerrno>

namespace blocklang {

FileDescriptor::~FileDescriptor() {
    if (fd >= 0) {
        ::close(fd);
    }
}

int FileDescriptor::close() {
    const int result = ::close(fd);
    fd = -1;
    return result == 0 ? 0 : errno;
}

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

}  // namespace blocklang
