// SPDX-License-Identifier: MIT
// One program run for the page, made as script mode runs a file: a first
// line "#!..." is counted but not run, the run stops at the outermost
// "FINISH" or at a failed "VAR", and at the end of the input the blocks
// still open are reported. Its sink keeps what script mode would write.
//
// A session advances in slices of lines, so that the page stays responsive
// on long programs, or steps to a chosen line: it then shows what the core
// holds after that line and how the evaluator's stacks changed on it. It
// runs on the stepping engine, as the debugger does, so a step back is the
// debugger's: from the latest checkpoint of the run before the line. As
// script mode does, it does not run a binary program (a NUL byte in its
// first 8 KiB).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "playground/playground_sink.h"
#include "playground/stack_recorder.h"
#include "playground/state_json.h"
#include "stepping/step_engine.h"

namespace blocklang {

class PlaygroundSession {
public:
    /// A run of program, whose diagnostics name it shownName; no line has run.
    PlaygroundSession(std::string programText, std::string shownName);
    PlaygroundSession(const PlaygroundSession&) = delete;
    PlaygroundSession& operator=(const PlaygroundSession&) = delete;
    ~PlaygroundSession() = default;

    /// Runs up to count more lines; returns true when the run is over.
    bool advance(std::size_t count);

    /// Runs until line has run, or the run is over before it, starting again
    /// when line is behind; records the stacks of the last line that runs.
    void stepTo(std::int64_t line);

    /// Ends the run after memory ran out in one of the calls above, which
    /// then threw std::bad_alloc: the run's table and blocks are given back,
    /// what it wrote so far is kept, and the report says so with status 2.
    /// Stepping starts again. Throws std::bad_alloc only when not even an
    /// empty table fits.
    void endOutOfMemory();

    /// True once no line is left to run.
    [[nodiscard]] bool isOver() const;

    /// The number of lines run (or skipped) so far.
    [[nodiscard]] std::int64_t lineNumber() const;

    /// What the run reported so far: {"stdout":..,"diagnostics":[..],
    /// "lines":..,"over":..,"status":..}; a run that could not go on adds
    /// "error", the line script mode writes to standard error then, and its
    /// status is 2: "blocklang: out of memory" after endOutOfMemory, or
    /// "blocklang: cannot run 'NAME': binary file" for a binary program,
    /// which does not run at all.
    [[nodiscard]] std::string reportJson() const;

    /// What the core holds now: {"line":..,"over":..,"bucketSizes":[..],
    /// "blockSizes":[..],"stacks":[..],"stacksLeftOut":..,"stdoutLength":..,"diagnosticCount":..}.
    [[nodiscard]] std::string stateJson();

    /// At most count variables of the bucket at index, from position first
    /// (0 is the newest), as a JSON array: the table as the last stateJson
    /// found it.
    [[nodiscard]] std::string bucketJson(std::int32_t index, std::size_t first,
                                         std::size_t count) const;

    /// At most count names the open block at level declared, from position
    /// first (0 is the newest), as a JSON array.
    [[nodiscard]] std::string blockJson(std::size_t level, std::size_t first,
                                        std::size_t count) const;

private:
    /// Throws the run away and makes a fresh one at the first line.
    void restart();

    std::string program;
    std::string name;
    std::unique_ptr<PlaygroundSink> sink;
    std::unique_ptr<StepEngine> engine;  // an empty program's once the run cannot go on
    StackRecorder recorder;
    TableSnapshot snapshot;
    std::string failure;          // "error", or empty while the run can go on
    std::int64_t lostAtLine = 0;  // with a failure: the line the run had reached
};

}  // namespace blocklang
