// SPDX-License-Identifier: MIT
// The bytes of the history file: a first line "_HiStOrY_V2_", then one typed
// line per line of the file. Each line keeps printable ASCII but for the
// backslash as it is; the backslash is written "\\" and every other byte
// (a blank, a control byte, a NUL, a byte beyond ASCII) as a backslash and
// three octal digits, so that no byte of a typed line is lost and none
// can end a line of the file. Reading also takes the other escapes of files
// that older versions wrote ("\^A", "\M-a", "\n", ...).
#pragma once

#include <string>
#include <string_view>

namespace blocklang {

/// The first line of every history file, without its line feed.
inline constexpr std::string_view historyHeader = "_HiStOrY_V2_";

/// The line of the file, without a line feed, that holds the typed line.
[[nodiscard]] std::string encodeHistoryLine(std::string_view typed);

/// The typed line that a line of the file (without its line feed) holds; a
/// backslash that starts no escape stands for itself.
[[nodiscard]] std::string decodeHistoryLine(std::string_view stored);

}  // namespace blocklang
