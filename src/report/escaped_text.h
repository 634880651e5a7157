// SPDX-License-Identifier: MIT
// Text from a program shown where a terminal or an editor reads it: a
// diagnostic's message and source line, the interactive mode's views of
// the table and the blocks, its list of completions. Bytes that a terminal
// would act on rather than show (the C0 and C1 controls but tab, DEL), the
// bytes of the Unicode bidirectional controls (U+202A to U+202E, U+2066 to
// U+2069, which make a line read otherwise than it runs) and bytes that are
// not part of well-formed UTF-8 are written as "\xHH", two lower-case hex
// digits, one escape per byte; everything else, letters of any script
// included, is written as it is. So a program cannot set a window title,
// clear the screen or reorder a line through what is shown of it, and the
// escaped text names each byte it replaced.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace blocklang {

/// One piece of text as shown: a character written as it is, or one byte
/// written as "\xHH".
struct ShownUnit {
    std::size_t bytes = 0;    // the bytes of text it stands for, at least 1
    std::size_t columns = 0;  // the columns it takes: 1, or 4 when escaped
    bool escaped = false;
};

/// The unit of text that starts at offset, which must be below text.size().
/// A tab is a unit of 1 column that is not escaped.
[[nodiscard]] ShownUnit shownUnitAt(std::string_view text, std::size_t offset);

/// Appends text to out with every byte that is not shown as it is escaped.
void appendEscaped(std::string_view text, std::string& out);

/// The columns text takes once escaped, a tab counted as one.
[[nodiscard]] std::size_t escapedColumns(std::string_view text);

}  // namespace blocklang
