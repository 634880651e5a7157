// SPDX-License-Identifier: MIT
// `blocklang --lsp`: the language server on standard input and output.
#pragma once

namespace blocklang {

/// Serves one editor session on standard input and output until the client
/// sends "exit" or closes standard input; returns the exit status: 0 after
/// "shutdown", 1 without.
[[nodiscard]] int runLanguageServer();

}  // namespace blocklang
