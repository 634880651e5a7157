// SPDX-License-Identifier: MIT
#include "playground/playground_session.h"

#include <algorithm>  // std::max
#include <string_view>
#include <utility>

#include "driver/line_reader.h"

#include "playground/json_text.h"
#include "playground/state_json.h"

namespace blocklang {

PlaygroundSession::PlaygroundSession(std::string programText, std::string shownName)
    : program(std::move(programText)), name(std::move(shownName)) {
    restart();
}

// The engine refers to the sink, so the engine goes first and comes after.
void PlaygroundSession::restart() {
    engine.reset();
    sink = std::make_unique<PlaygroundSink>(name);
    recorder.clear();
    failure.clear();
    lostAtLine = 0;
    if (looksBinary(program)) {
        failure = "blocklang: cannot run '" + name + "': binary file";
        engine = std::make_unique<StepEngine>(std::string(), *sink);
        return;
    }
    engine = std::make_unique<StepEngine>(program, *sink);
    sink->follow(*engine);
}

// The old run goes first, so that its memory is free for the empty one that
// the page is shown; the line reached is kept for it.
void PlaygroundSession::endOutOfMemory() {
    const std::int64_t reached = lineNumber();
    engine.reset();
    recorder.clear();
    snapshot = TableSnapshot{};
    failure = "blocklang: out of memory";
    lostAtLine = reached;
    engine = std::make_unique<StepEngine>(std::string(), *sink);
}

bool PlaygroundSession::isOver() const {
    return !failure.empty() || engine->isOver();
}

std::int64_t PlaygroundSession::lineNumber() const {
    return failure.empty() ? engine->run().lineNumber() : lostAtLine;
}

bool PlaygroundSession::advance(std::size_t count) {
    if (isOver() || count == 0) {
        return isOver();
    }
    return engine->advance(count);
}

// Only the chosen line is watched: a plain line costs what it costs in a
// script, and the stacks shown are those of the line the page marks. A line
// behind is reached as the debugger steps back: from the latest checkpoint
// of the run before it.
void PlaygroundSession::stepTo(std::int64_t line) {
    if (!failure.empty()) {
        restart();
    }
    if (line < lineNumber()) {
        engine->runTo(std::max<std::int64_t>(line - 1, 0));
    } else if (lineNumber() < line - 1) {
        static_cast<void>(advance(static_cast<std::size_t>(line - 1 - lineNumber())));
    }
    recorder.clear();
    if (!isOver() && lineNumber() < line) {
        engine->observe(&recorder);
        static_cast<void>(advance(1));
        engine->observe(nullptr);
    }
}

std::string PlaygroundSession::reportJson() const {
    std::string out;
    openJson('{', out);
    appendJsonKey("stdout", out);
    appendJsonBytes(sink->standardOutput(lineNumber()), out);
    appendJsonKey("diagnostics", out);
    appendJsonArray(sink->diagnosticsJson(lineNumber()), out);
    appendJsonKey("lines", out);
    appendJsonNumber(lineNumber(), out);
    appendJsonKey("over", out);
    appendJsonBool(isOver(), out);
    appendJsonKey("status", out);
    appendJsonNumber(failure.empty() ? sink->status(lineNumber()) : 2, out);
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
    appendJsonNumber(lineNumber(), out);
    appendJsonKey("over", out);
    appendJsonBool(isOver(), out);
    snapshot.take(engine->run().table());
    appendJsonKey("bucketSizes", out);
    snapshot.appendSizesJson(out);
    appendJsonKey("blockSizes", out);
    appendBlockSizesJson(engine->run().scopes(), engine->run().table(), out);
    appendJsonKey("stacks", out);
    appendJsonArray(recorder.json(), out);
    appendJsonKey("stacksLeftOut", out);
    appendJsonNumber(static_cast<std::int64_t>(recorder.wordsLeftOut()), out);
    appendJsonKey("stdoutLength", out);
    appendJsonNumber(static_cast<std::int64_t>(sink->standardOutput(lineNumber()).size()), out);
    appendJsonKey("diagnosticCount", out);
    appendJsonNumber(static_cast<std::int64_t>(sink->diagnosticCount(lineNumber())), out);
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
    appendBlockJson(engine->run().scopes(), engine->run().table(), level, first, count, out);
    return out;
}

}  // namespace blocklang
