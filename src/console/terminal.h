// SPDX-License-Identifier: MIT
// What the process may assume about the terminals it writes to.
#pragma once

namespace blocklang {

/// True when fd is a terminal.
[[nodiscard]] bool isTerminal(int fd);

/// True when text written to fd may be coloured: fd is a terminal, NO_COLOR
/// is unset or empty, and TERM is not "dumb".
[[nodiscard]] bool colourWanted(int fd);

}  // namespace blocklang
