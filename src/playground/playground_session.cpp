// SPDX-License-Identifier: MIT
#include "playground/playground_session.h"

#include <string_view>
#include <utility>

#include "driver/line_loop.h"

#include "playground/json_text.h"
#include "playground/state_json.h"

namespace blocklang {

PlaygroundSession::PlaygroundSession(std::string programText, std::string shownName)
    : program(std::move(programText)), name(std::move(shownName)) {
    restart();
}

// The run refers to the sink and the reader to the program's text, so the
// three are made, and dropped, in that order.
void PlaygroundSession::restart() {
    lines.reset();
    run.reset();
    sink = std::make_unique<PlaygroundSink>(name);
    run = std::make_unique<Run>(*sink);
    sink->suggestNamesFrom(run->table());
    lines = std::make_unique<LineReader>(program);
    recorder.clear();
    failure.clear();
    over = looksBinary(program);
    if (over) {
        failure = "blocklang: cannot run '" + name + "': binary file";
    }
}

// The old run goes first, so that its memory is free for the empty one that
// keeps the line reached for the page.
void PlaygroundSession::endOutOfMemory() {
    const std::int64_t reached = run->lineNumber();
    lines.reset();
    run.reset();
    recorder.clear();
    snapshot = TableSnapshot{};
    over = true;
    failure = "blocklang: out of memory";
    run = std::make_unique<Run>(*sink);
    sink->suggestNamesFrom(run->table());
    while (run->lineNumber() < reached) {
        run->skipLine();
    }
}

namespace {

// At most count lines of a source, for a run that goes on in slices.
class SliceOfLines final : public LineSource {
public:
    SliceOfLines(LineSource& lines, std::size_t count) : source(lines), left(count) {}
    ~SliceOfLines() = default;

    [[nodiscard]] bool nextLine(std::string_view& line) override {
        if (left == 0) {
            return false;
        }
        --left;
        sourceEnded = !source.nextLine(line);
        return !sourceEnded;
    }

    /// True once the source itself had no line left.
    [[nodiscard]] bool ended() const { return sourceEnded; }

private:
    LineSource& source;
    std::size_t left;
    bool sourceEnded = false;
};

// As script mode runs a file; the end of the input is the session's to find,
// as a slice may end before it.
constexpr InputRules programRules{
    .interpreterLine = true, .printHint = true, .openBlocksReported = false};

}  // namespace

bool PlaygroundSession::advance(std::size_t count) {
    if (over || count == 0) {
        return over;
    }
    SliceOfLines slice(*lines, count);
    over = pullLines(*run, slice, programRules).outcome != LineOutcome::next;
    if (!over && slice.ended()) {
        run->endInput();
        over = true;
    }
    return over;
}

// Only the chosen line is watched: a plain line costs what it costs in a
// script, and the stacks shown are those of the line the page marks.
void PlaygroundSession::stepTo(std::int64_t line) {
    if (line < run->lineNumber() || !failure.empty()) {
        restart();
    }
    if (run->lineNumber() < line - 1) {
        static_cast<void>(advance(static_cast<std::size_t>(line - 1 - run->lineNumber())));
    }
    recorder.clear();
    if (!over && run->lineNumber() < line) {
        run->observe(&recorder);
        static_cast<void>(advance(1));
        run->observe(nullptr);
    }
}

std::string PlaygroundSession::reportJson() const {
    std::string out;
    openJson('{', out);
    appendJsonKey("stdout", out);
    appendJsonBytes(sink->standardOutput(), out);
    appendJsonKey("diagnostics", out);
    appendJsonArray(sink->diagnosticsJson(), out);
    appendJsonKey("lines", out);
    appendJsonNumber(run->lineNumber(), out);
    appendJsonKey("over", out);
    appendJsonBool(over, out);
    appendJsonKey("status", out);
    appendJsonNumber(failure.empty() ? sink->status() : 2, out);
    if (!failure.empty()) {
        appendJsonKey("error", out);
        appendJsonBytes(failure, out);
    }
    closeJson('}', out);
    return out;
}

std::string PlaygroundSession::stateJson() {
    std::string out;
    openJson('{', out);
    appendJsonKey("line", out);
    appendJsonNumber(run->lineNumber(), out);
    appendJsonKey("over", out);
    appendJsonBool(over, out);
    snapshot.take(run->table());
    appendJsonKey("bucketSizes", out);
    snapshot.appendSizesJson(out);
    appendJsonKey("blockSizes", out);
    appendBlockSizesJson(run->scopes(), run->table(), out);
    appendJsonKey("stacks", out);
    appendJsonArray(recorder.json(), out);
    appendJsonKey("stacksLeftOut", out);
    appendJsonNumber(static_cast<std::int64_t>(recorder.wordsLeftOut()), out);
    appendJsonKey("stdoutLength", out);
    appendJsonNumber(static_cast<std::int64_t>(sink->standardOutput().size()), out);
    appendJsonKey("diagnosticCount", out);
    appendJsonNumber(static_cast<std::int64_t>(sink->diagnosticCount()), out);
    closeJson('}', out);
    return out;
}

std::string PlaygroundSession::bucketJson(std::int32_t index, std::size_t first,
                                          std::size_t count) const {
    std::string out;
    snapshot.appendBucketJson(index, first, count, out);
    return out;
}

std::string PlaygroundSession::blockJson(std::size_t level, std::size_t first,
                                         std::size_t count) const {
    std::string out;
    appendBlockJson(run->scopes(), run->table(), level, first, count, out);
    return out;
}

}  // namespace blocklang
