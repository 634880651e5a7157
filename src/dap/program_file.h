// SPDX-License-Identifier: MIT
// Reads the program to debug whole, as script mode would run it.
#pragma once

#include <string>

namespace blocklang {

/// Reads the file at path into text and returns true. Returns false with
/// problem set to script mode's complaint ("cannot open 'x': No such file
/// or directory", "cannot run 'x': binary file") when it cannot be run.
[[nodiscard]] bool readProgram(const std::string& path, std::string& text, std::string& problem);

}  // namespace blocklang
