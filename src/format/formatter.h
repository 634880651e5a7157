// SPDX-License-Identifier: MIT
// The canonical form of a program: each line indented by its block depth,
// its words separated by one space, no blanks at its end; a "COM" line's
// text after its first word and a "#!" first line kept as they are. The
// lines and their endings never change, so the program runs as before.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace blocklang {

struct FormatStyle {
    std::size_t indentWidth = 4;
    bool useTabs = false;
};

/// The program in canonical form (same lines, same line endings).
[[nodiscard]] std::string formatProgram(std::string_view text, const FormatStyle& style);

/// Line indices [firstLine, lastLine] formatted, the others untouched; the
/// indent still follows the whole program's blocks.
[[nodiscard]] std::string formatLines(std::string_view text, std::size_t firstLine,
                                      std::size_t lastLine, const FormatStyle& style);

}  // namespace blocklang
