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
//
// The indent stops growing at maxIndentDepth blocks, as formatters cap a
// continuation indent: a line deeper than that stands at that depth. So
// each line gains at most maxIndentDepth indents, and the result stays
// within a small multiple of the input however deep its blocks nest (the
// depth is counted in full all the same, so the lines after the deep ones
// stand where they belong). Formatting is still idempotent, as the depth
// comes from the words alone.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace blocklang {

/// The deepest indent, in blocks. Sixteen levels of four spaces are 64
/// columns, most of a line already, and past that an indent no longer
/// shows a reader anything. A line then gains at most 64 bytes: a chain of
/// "START" lines (six bytes each) grows at most twelvefold.
inline constexpr std::size_t maxIndentDepth = 16;

struct FormatStyle {
    std::size_t indentWidth = 4;  // spaces per block, when useTabs is false
    bool useTabs = false;         // one tab per block
};

/// The program in canonical form (same lines, same line endings), at most
/// maxIndentDepth indents per line longer than the input. Throws
/// std::bad_alloc or std::length_error when the result does not fit in
/// memory.
[[nodiscard]] std::string formatProgram(std::string_view text, const FormatStyle& style);

/// Line indices [first, last] formatted, the others untouched; the indent still follows the whole
/// program's blocks. Indices past the last line are ignored.
[[nodiscard]] std::string formatLines(std::string_view text, std::size_t firstLine,
                                      std::size_t lastLine, const FormatStyle& style);

}  // namespace blocklang
