// SPDX-License-Identifier: MIT
// The lines of a document as its analysis runs them: before each line it
// clears what an earlier run recorded for that line, and it keeps a
// checkpoint every so many lines. A resumed run's source also stops where
// the run has come back to the state of the run before the edit.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "analysis/analysis.h"
#include "analysis/analysis_checkpoint.h"
#include "analysis/analysis_recorder.h"
#include "driver/line_reader.h"
#include "driver/line_source.h"
#include "driver/run.h"

namespace blocklang {

/// Decides, between two lines of a resumed run, whether the rest of the
/// earlier analysis stands.
class ResumeStop {
public:
    ResumeStop() = default;
    ResumeStop(const ResumeStop&) = delete;
    ResumeStop& operator=(const ResumeStop&) = delete;

    /// True when the run need go no further.
    [[nodiscard]] virtual bool reached(const Run& run, const AnalysisRecorder& recorder) = 0;

protected:
    ~ResumeStop() = default;
};

class AnalysedLines final : public LineSource {
public:
    /// The lines of into's text from the start of line first (1-based) on,
    /// run by run and recorded by recorder, its checkpoints kept in into.
    AnalysedLines(Analysis& into, const Run& lineRun, const AnalysisRecorder& lineRecorder,
                  std::uint32_t first)
        : AnalysedLines(into, lineRun, lineRecorder, first, into.checkpoints, nullptr, nullptr) {}

    /// The lines of a resumed run, from the checkpoint resumedFrom on: its
    /// checkpoints are kept in saved, apart from the earlier run's.
    AnalysedLines(Analysis& into, const Run& lineRun, const AnalysisRecorder& lineRecorder,
                  std::uint32_t first, std::vector<AnalysisCheckpoint>& saved,
                  const AnalysisCheckpoint* resumedFrom, ResumeStop* resumeStop)
        : result(into),
          run(lineRun),
          recorder(lineRecorder),
          reader(into.source.substr(into.lineStart(first))),
          checkpoints(saved),
          start(resumedFrom),
          stop(resumeStop) {}

    bool nextLine(std::string_view& line) override {
        if (stop != nullptr && stop->reached(run, recorder)) {
            stopped = true;
            return false;
        }
        if (!reader.nextLine(line)) {
            return false;
        }
        keepCheckpointIfDue();
        const auto index = static_cast<std::size_t>(run.lineNumber());
        result.lineFlags[index] = 0;
        result.lineValues[index] = 0;
        return true;
    }

    /// True when the resume stop ended the lines.
    [[nodiscard]] bool stoppedEarly() const { return stopped; }

private:
    void keepCheckpointIfDue() {
        const AnalysisCheckpoint* previous = checkpoints.empty() ? start : &checkpoints.back();
        if (previous != nullptr) {
            const AnalysisCheckpoint& last = *previous;
            // As many lines apart as the run has live variables, too, so
            // that all checkpoints together hold a few words per line.
            const std::int64_t spacing = std::max<std::int64_t>(
                result.spacing, static_cast<std::int64_t>(last.run.variableCount()));
            if (run.lineNumber() - last.run.lineNumber() < spacing) {
                return;
            }
        }
        checkpoints.push_back(
            AnalysisCheckpoint{run.checkpoint(), recorder.saved(),
                               static_cast<std::uint32_t>(result.occurrences.size()),
                               static_cast<std::uint32_t>(result.names.size()),
                               static_cast<std::uint32_t>(result.blockList.size()),
                               static_cast<std::uint32_t>(result.reports.size())});
    }

    Analysis& result;
    const Run& run;
    const AnalysisRecorder& recorder;
    LineReader reader;
    std::vector<AnalysisCheckpoint>& checkpoints;
    const AnalysisCheckpoint* start;  // the checkpoint a resumed run began from
    ResumeStop* stop;
    bool stopped = false;
};

}  // namespace blocklang
