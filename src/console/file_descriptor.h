// SPDX-License-Identifier: MIT
// An open file descriptor owned by one object, and the write loop every
// native front end uses: a write may be cut short or interrupted, and only
// an error other than EINTR ends it.
#pragma once

#include <string_view>

namespace blocklang {

/// Owns an open descriptor (or a negative one, which it ignores) and closes
/// it when it leaves scope.
class FileDescriptor {
public:
    explicit FileDescriptor(int opened) : fd(opened) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor();

    [[nodiscard]] int get() const { return fd; }

    /// Closes now; returns 0 or the errno of close(2), which may be the
    /// first news of a failed write.
    [[nodiscard]] int close();

private:
    int fd;
};

/// Writes all of bytes to fd; returns 0, or the errno of the write that
/// failed.
[[nodiscard]] int writeAll(int fd, std::string_view bytes);

}  // namespace blocklang
