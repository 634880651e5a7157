// SPDX-License-Identifier: MIT
#include "framing/framed_input.h"

#include <poll.h>    // ::poll
#include <unistd.h>  // ::read

#include <array>
#include <cerrno>
#include <cstddef>
#include <string_view>

namespace blocklang {

bool inputWaiting(int fd) {
    pollfd entry{fd, POLLIN, 0};
    int ready = 0;
    do {
        ready = ::poll(&entry, 1, 0);
    } while (ready < 0 && errno == EINTR);
    // A hang-up or error also makes ready positive, so true can precede a read that finds no
    // bytes.
    return ready > 0;
}

bool readSome(int fd, MessageReader& reader) {
    std::array<char, std::size_t{64} * 1024> block{};
    ssize_t count = 0;
    do {
        count = ::read(fd, block.data(), block.size());
    } while (count < 0 && errno == EINTR);
    // Zero means end of input, a negative count a failed read.
    if (count <= 0) {
        return false;
    }
    // The view points into block, which dies on return, so reader must not keep it.
    reader.feed(std::string_view(block.data(), static_cast<std::size_t>(count)));
    return true;
}

}  // namespace blocklang
