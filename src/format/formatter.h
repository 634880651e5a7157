// SPDX-License-Identifier: MIT
// The canonical form of a program: every line indented by its block depth,
// its words separated by one space, no blanks at its end. What a line does
// depends only on its words, so the canonical form runs exactly as the
// original does; only the columns of its diagnostics move.
//
// Three kinds of line keep bytes of their own: a "COM" line keeps everything
// after its first word; a first line that begins with "#!" (the script's
// interpreter line) is not touched; nor is a first line whose first word
// begins with "#!" after blanks, which would otherwise become such a line.
// Lines are cut at line feeds, as the interpreter reads them, and each keeps
// its ending: "\n", "\r\n", or none (a last line without a line feed, which
// keeps a carriage return of its own as its ending).
//
// The depth is the one a run has at the line: "START" opens a block below
// its own line, "FINISH" closes one and stands at the depth of its "START".
// A "FINISH" at the top level ends a run, so the lines after it never run;
// they stay at the top level, and their blocks nest from there.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace blocklang {

struct FormatStyle {
    std::size_t indentWidth = 4;  // spaces per block, when useTabs is false
    bool useTabs = false;         // one tab per block
};

/// The program in canonical form (same lines, same line endings). Throws
/// std::bad_alloc or std::length_error when the result does not fit in memory.
[[nodiscard]] std::string formatProgram(std::string_view text, const FormatStyle& style);

/// Line indices [first, last] formatted, the others untouched; the indent still follows the whole
/// program's blocks. Indices past the last line are ignored.
[[nodiscard]] std::string formatLines(std::string_view text, std::size_t firstLine,
                                      std::size_t lastLine, const FormatStyle& style);

}  // namespace blocklang
