// SPDX-License-Identifier: MIT
// Where a run stops while it is being stepped through, as plain data the
// front end sets: breakpoints on lines (with a condition, or a message to
// log instead of stopping), the variables whose changes stop it, and which
// severities of diagnostics stop it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace blocklang {

struct LineBreakpoint {
    std::int64_t line = 0;     // a line that runs a statement
    std::int64_t id = 0;       // the front end's own number for it
    std::string condition{};   // an expression; stops only when it is not 0; empty: always
    std::string logMessage{};  // when not empty, logged instead of stopping
};

struct StopRules {
    std::vector<LineBreakpoint> breakpoints;  // at most one per line
    std::vector<std::string> watchedNames;    // a change of their values stops the run
    bool onErrors = false;                    // a line that reports an error stops the run
    bool onWarnings = false;                  // and one that reports a warning
};

}  // namespace blocklang
