// SPDX-License-Identifier: MIT
// An open file descriptor owned by one object, and the read and write
// loops every native front end uses: a read or a write may be cut short or
// interrupted, and only an error other than EINTR ends it.
#pragma once

#include <string>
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

/// Reads everything left on the open descriptor fd, from its position, onto
/// the end of text; returns 0, or the errno of the read that failed.
[[nodiscard]] int readAll(int fd, std::string& text);

}  // namespace blocklang
