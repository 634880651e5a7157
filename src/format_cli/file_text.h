// SPDX-License-Identifier: MIT
// A whole file in memory, read and safely written back.
//
// A rewrite never leaves a half-written file: the new text goes to a
// temporary file in the same folder, which takes the old file's mode (and,
// where allowed, its owner) and then replaces it by rename(2), so a reader
// sees the old text or the new, and a full disk leaves the old one. A
// symbolic link keeps pointing at the file it names: the file it resolves
// to is the one replaced.
#pragma once

#include <string>

namespace blocklang {

/// What readRegularFile and rewriteFile return for a file that exists but
/// is not a regular file (a directory, a device, a FIFO); never an errno.
inline constexpr int notRegularFile = -1;

/// Reads the regular file fileName whole into text; returns 0,
/// notRegularFile (a FIFO is opened without waiting for a writer), or the
/// errno of the step that failed.
[[nodiscard]] int readRegularFile(const std::string& fileName, std::string& text);

/// Replaces the contents of the regular file fileName by text, as described
/// above; returns 0, notRegularFile, or the errno of the step that failed,
/// with the file unchanged and no temporary file left behind.
[[nodiscard]] int rewriteFile(const std::string& fileName, const std::string& text);

}  // namespace blocklang
