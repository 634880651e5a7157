// SPDX-License-Identifier: MIT
// What an analysis keeps every so many lines so that an edit re-runs only
// from the last one before it: the run's state, the recorder's, and how much
// of each of the analysis's lists the lines before had filled.
#pragma once

#include <cstdint>

#include "analysis/analysis_recorder.h"
#include "driver/run_checkpoint.h"

namespace blocklang {

struct AnalysisCheckpoint {
    RunCheckpoint run;  // taken after run.lineNumber() lines, before the next ran
    RecorderState recorder;
    std::uint32_t occurrences = 0;  // the sizes of the analysis's lists then
    std::uint32_t declarations = 0;
    std::uint32_t blocks = 0;
    std::uint32_t diagnostics = 0;

    [[nodiscard]] std::uint32_t lines() const {
        return static_cast<std::uint32_t>(run.lineNumber());
    }
};

}  // namespace blocklang
