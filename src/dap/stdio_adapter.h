// SPDX-License-Identifier: MIT
// `blocklang --dap`: the debug adapter on standard input and output.
#pragma once

namespace blocklang {

/// Serves one debug session on standard input and output until the client
/// disconnects or closes standard input; returns the exit status, 0.
[[nodiscard]] int runDebugAdapter();

}  // namespace blocklang
