// SPDX-License-Identifier: MIT
// The interactive mode lives in an executable of its own, the one part of
// blocklang linked with the line editor, so that script mode and the console
// session start without mapping libedit and the libraries it needs.
#pragma once

namespace blocklang {

/// Replaces this process with the interactive mode's executable, handing it
/// argv unchanged. Returns only when it cannot be started: 2, with a message
/// on standard error.
[[nodiscard]] int launchInteractiveMode(char** argv);

}  // namespace blocklang
