// SPDX-License-Identifier: MIT
// Where an interactive session's results go: values to standard output,
// diagnostics to standard error in the GNU form without a file name (the
// typed line and a caret under the word on a terminal), each after the
// values printed before it.
#pragma once

#include <string>
#include <string_view>

#include "cli/output.h"
#include "eval/diagnostic.h"
#include "report/gnu_format.h"

namespace blocklang {

class SessionSink final : public RunSink {
public:
    SessionSink(Output& values, GnuStyle errorStyle) : out(values), style(errorStyle) {}

    /// Diagnostics name fileName from now on (the lines of "-i FILE"), or no
    /// file when it is empty (typed lines); the view must outlive its use.
    void nameFile(std::string_view fileName) { shownName = fileName; }

    void value(std::int32_t value) override { out.writeValueLine(value); }
    void report(const Diagnostic& diagnostic) override;

    /// True once an error (not a warning) has been reported.
    [[nodiscard]] bool reportedError() const { return sawError; }

private:
    Output& out;
    GnuStyle style;
    std::string_view shownName;
    bool sawError = false;
    std::string text;
};

}  // namespace blocklang
