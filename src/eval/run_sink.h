// SPDX-License-Identifier: MIT
// Where a run's results go: each front end has a sink of its own and formats
// what it receives its own way.
#pragma once

#include <cstdint>

#include "eval/diagnostic.h"

namespace blocklang {

/// Printed values and diagnostics, in the order the program produces them.
class RunSink {
public:
    RunSink() = default;
    RunSink(const RunSink&) = delete;
    RunSink& operator=(const RunSink&) = delete;

    /// A "PRINT" line's value.
    virtual void value(std::int32_t value) = 0;

    /// A diagnostic; its views are valid only during the call.
    virtual void report(const Diagnostic& diagnostic) = 0;

protected:
    RunSink(RunSink&&) = default;
    RunSink& operator=(RunSink&&) = default;
    ~RunSink() = default;
};

}  // namespace blocklang
