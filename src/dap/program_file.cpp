// SPDX-License-Identifier: MIT
#include "dap/program_file.h"

#include <sys/stat.h>  // ::fstat
#include <unistd.h>    // ::read, ::close

#include <array>
#include <cerrno>
#include <cstring>  // std::strerror

#include "console/source_file.h"
#include "driver/line_reader.h"

namespace blocklang {
namespace {

std::string complaint(std::string_view action, const std::string& path, std::string_view why) {
    return "cannot " + std::string(action) + " '" + path + "': " + std::string(why);
}

// Reads what fd holds to its end; false with errno set on a failed read.
bool readAll(int fd, std::string& text) {
    std::array<char, std::size_t{64} * 1024> block{};
    while (true) {
        const ssize_t count = ::read(fd, block.data(), block.size());
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            return false;
        }
        if (count == 0) {
            return true;
        }
        text.append(block.data(), static_cast<std::size_t>(count));
    }
}

}  // namespace

bool readProgram(const std::string& path, std::string& text, std::string& problem) {
    const int fd = openSource(path);
    if (fd < 0) {
        problem = complaint("open", path, std::strerror(errno));
        return false;
    }
    // Only a regular file is read: a FIFO or a device could block for ever.
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        problem = complaint("read", path, std::strerror(S_ISDIR(status.st_mode) ? EISDIR : EINVAL));
        return false;
    }
    const bool read = readAll(fd, text);
    const int error = errno;
    ::close(fd);
    if (!read) {
        problem = complaint("read", path, std::strerror(error));
        return false;
    }
    if (looksBinary(std::string_view(text).substr(0, std::size_t{8} * 1024))) {
        problem = complaint("run", path, "binary file");
        return false;
    }
    return true;
}

}  // namespace blocklang
