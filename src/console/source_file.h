// SPDX-License-Identifier: MIT
// Opening the program's file, and saying why it could not be opened, read
// or run.
#pragma once

#include <string>
#include <string_view>

namespace blocklang {

/// Opens fileName for reading and returns its descriptor, or -1 with errno
/// set. A name holding a NUL byte fails with ENOENT: the system would see
/// only the part before the NUL, another file.
[[nodiscard]] int openSource(const std::string& fileName);

/// Writes "blocklang: cannot ACTION 'NAME': REASON" to standard error.
void reportFileProblem(std::string_view action, std::string_view fileName, int error);

/// Writes "blocklang: cannot ACTION 'NAME': binary file" to standard error,
/// the action being what was refused ("run", "format").
void reportBinaryFile(std::string_view action, std::string_view fileName);

}  // namespace blocklang
