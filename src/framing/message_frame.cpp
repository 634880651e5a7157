// SPDX-License-Identifier: MIT
#include "framing/message_frame.h"

namespace blocklang {

std::string frameHeader(std::size_t bodySize) {
    return "Content-Length: " + std::to_string(bodySize) + "\r\n\r\n";
}

std::string framed(std::string_view body) {
    // The count is in bytes, so framed("{}") gives "Content-Length: 2", the blank line, then those
    // two bytes.
    std::string message = frameHeader(body.size());
    message += body;
    return message;
}

}  // namespace blocklang
