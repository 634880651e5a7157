// SPDX-License-Identifier: MIT
// How a message is framed on the way out, as both protocols frame theirs:
// "Content-Length: N", a blank line, then the N bytes of the body.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace blocklang {

/// The header that frames a body of bodySize bytes.
[[nodiscard]] std::string frameHeader(std::size_t bodySize);

/// The framed form of body: its header, then body.
[[nodiscard]] std::string framed(std::string_view body);

}  // namespace blocklang
