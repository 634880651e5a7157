// SPDX-License-Identifier: MIT
// The classic console session: prompts for a file name, runs the file, and
// waits for one key before the process ends.
#pragma once

namespace blocklang {

/// Runs the session and returns the exit status, which is always 0; ends the
/// process at once, also with 0, after a failed "VAR".
[[nodiscard]] int runClassicSession();

}  // namespace blocklang
