// SPDX-License-Identifier: MIT
#include "playground/playground_run.h"

#include <string_view>
#include <utility>

#include "playground/json_text.h"
#include "playground/state_json.h"

namespace blocklang {

PlaygroundRun::PlaygroundRun(std::string programText, std::string shownName)
    : program(std::move(programText)), name(std::move(shownName)) {
    restart();
}

// The run refers to the sink and the reader to the program's text, so the
// three are made, and dropped, in that order.
void PlaygroundRun::restart() {
    lines.reset();
    run.reset();
    sink = std::make_unique<PlaygroundSink>(name);
    run = std::make_unique<Run>(*sink);
    lines = std::make_unique<LineReader>(program);
    recorder.clear();
    failure.clear();
    stopped = looksBinary(program);
    if (stopped) {
        failure = "blocklang: cannot run '" + name + "': binary file";
    }
}

// The old run goes first, so that its memory is free for the empty one that
// keeps the line reached for the page.
void PlaygroundRun::endOutOfMemory() {
    const std::int64_t reached = run->lineNumber();
    lines.reset();
    run.reset();
    recorder.clear();
    stopped = true;
    failure = "blocklang: out of memory";
    run = std::make_unique<Run>(*sink);
    run->setLineNumber(reached);
}

bool PlaygroundRun::runNextLine() {
    if (stopped) {
        return false;
    }
    std::string_view line;
    if (!lines->nextLine(line)) {
        run->endInput();
        stopped = true;
        return false;
    }
    stopped = run->runScriptLine(line) != LineOutcome::next;
    return !stopped;
}

bool PlaygroundRun::advance(std::size_t count) {
    std::size_t done = 0;
    while (done < count && runNextLine()) {
        ++done;
    }
    return stopped;
}

// Only the chosen line is watched: a plain line costs what it costs in a
// script, and the stacks shown are those of the line the page marks.
void PlaygroundRun::runTo(std::int64_t line) {
    if (line < run->lineNumber() || !failure.empty()) {
        restart();
    }
    while (!stopped && run->lineNumber() < line - 1) {
        static_cast<void>(runNextLine());
    }
    recorder.clear();
    if (!stopped && run->lineNumber() < line) {
        run->observe(&recorder);
        static_cast<void>(runNextLine());
        run->observe(nullptr);
    }
}

std::string PlaygroundRun::reportJson() const {
    std::string out;
    openJson('{', out);
    appendJsonKey("stdout", out);
    appendJsonBytes(sink->standardOutput(), out);
    appendJsonKey("diagnostics", out);
    appendJsonArray(sink->diagnosticsJson(), out);
    appendJsonKey("lines", out);
    appendJsonNumber(run->lineNumber(), out);
    appendJsonKey("over", out);
    appendJsonBool(stopped, out);
    appendJsonKey("status", out);
    appendJsonNumber(failure.empty() ? sink->status() : 2, out);
    if (!failure.empty()) {
        appendJsonKey("error", out);
        appendJsonBytes(failure, out);
    }
    closeJson('}', out);
    return out;
}

std::string PlaygroundRun::stateJson() const {
    std::string out;
    openJson('{', out);
    appendJsonKey("line", out);
    appendJsonNumber(run->lineNumber(), out);
    appendJsonKey("over", out);
    appendJsonBool(stopped, out);
    appendJsonKey("buckets", out);
    appendBucketsJson(run->table(), out);
    appendJsonKey("blocks", out);
    appendBlocksJson(run->scopes(), out);
    appendJsonKey("stacks", out);
    appendJsonArray(recorder.json(), out);
    appendJsonKey("stdoutLength", out);
    appendJsonNumber(static_cast<std::int64_t>(sink->standardOutput().size()), out);
    appendJsonKey("diagnosticCount", out);
    appendJsonNumber(static_cast<std::int64_t>(sink->diagnosticCount()), out);
    closeJson('}', out);
    return out;
}

}  // namespace blocklang
