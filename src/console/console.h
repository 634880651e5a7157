// SPDX-License-Identifier: MIT
// Standard output and standard error as script mode and the interactive
// mode use them, set up here once: values through one Output, flushed line
// by line on a terminal and in large writes into a file or a pipe;
// diagnostics with the line and a caret on a terminal, coloured unless the
// user or the terminal refuses colour.
#pragma once

#include "console/output.h"
#include "report/gnu_format.h"

namespace blocklang {

class Console {
public:
    Console();
    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;
    ~Console() = default;

    /// Standard output.
    [[nodiscard]] Output& output() { return out; }

    /// How diagnostics are written to standard error.
    [[nodiscard]] GnuStyle diagnosticStyle() const { return style; }

    /// True when standard input and standard output are both terminals: a
    /// person types and reads.
    [[nodiscard]] bool isConversation() const { return conversation; }

    /// Writes out what is buffered. Returns 0, or 2 after saying on standard
    /// error that standard output cannot be written.
    [[nodiscard]] int finish();

private:
    Output out;
    GnuStyle style;
    bool conversation;
};

}  // namespace blocklang
