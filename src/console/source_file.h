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

/// True when the first bytes of a file show it is not a program: a NUL byte
/// within its first 8 KiB, as grep and diff decide that a file is binary. No
/// program needs one, and a binary file would make a diagnostic of nearly
/// every line.
[[nodiscard]] bool looksBinary(std::string_view firstBytes);

/// Writes "blocklang: cannot run 'NAME': binary file" to standard error.
void reportBinaryFile(std::string_view fileName);

}  // namespace blocklang
