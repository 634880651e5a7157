// SPDX-License-Identifier: MIT
#include "console/file_descriptor.h"

#include <unistd.h>  // ::close, ::read, ::write

#include <cerrno>

namespace blocklang {

// Wraps the POSIX calls so that callers see 0 or an errno. The destructor closes whatever close()
// has not, and the two loops retry after EINTR and carry on after a short transfer.
FileDescriptor::~FileDescriptor() {
    if (fd >= 0) {
        ::close(fd);
    }
}

int FileDescriptor::close() {
    const int result = ::close(fd);
    // Cleared even when close failed, so that the destructor does not close the same number again.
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

int readAll(int fd, std::string& text) {
    constexpr std::size_t block = std::size_t{64} * 1024;
    while (true) {
        const std::size_t size = text.size();
        text.resize(size + block);
        const ssize_t count = ::read(fd, text.data() + size, block);
        // Cuts the block back to what arrived; on an error, text keeps everything read before it.
        text.resize(size + (count > 0 ? static_cast<std::size_t>(count) : 0));
        if (count == 0) {
            return 0;
        }
        if (count < 0 && errno != EINTR) {
            return errno;
        }
    }
}

}  // namespace blocklang
