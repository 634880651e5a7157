// SPDX-License-Identifier: MIT
// Framed messages read from a descriptor, for the front ends that speak a
// protocol on standard input: each read takes what is there, so a reader
// that waits for input blocks only where it has nothing else to do.
#pragma once

#include "framing/message_reader.h"

namespace blocklang {

/// True when fd has bytes to read now (or its end); never waits.
[[nodiscard]] bool inputWaiting(int fd);

/// Feeds reader what fd has, waiting when it has nothing yet; false at the
/// end of the input or when the read fails.
[[nodiscard]] bool readSome(int fd, MessageReader& reader);

}  // namespace blocklang
