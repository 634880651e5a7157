// SPDX-License-Identifier: MIT
// Diagnostics in the GNU form that editors and CI parse:
// "FILE:LINE:COLUMN: error: MESSAGE". On a terminal it may add the line and
// a caret under the word, as compilers do, and colour. The message and the
// line are the program's bytes escaped (report/escaped_text.h), so that
// nothing a program holds acts on the terminal.
#pragma once

#include <string>
#include <string_view>

#include "eval/diagnostic.h"

namespace blocklang {

struct GnuStyle {
    bool caret = false;   // the source line and a caret line below the message
    bool colour = false;  // ANSI colours for the place, the severity and the caret
};

/// Appends the text of diagnostic to out, each line ended by a newline.
/// fileName may be empty (the interactive mode): the text then begins with
/// the line.
void appendGnuReport(std::string_view fileName, const Diagnostic& diagnostic, GnuStyle style,
                     std::string& out);

/// Appends the caret lines alone ("    3 | PRINT area" and the caret under
/// the word below it), or nothing when the diagnostic has no line text.
void appendCaretLines(const Diagnostic& diagnostic, bool colour, std::string& out);

}  // namespace blocklang
