// SPDX-License-Identifier: MIT
// The functions the page's script calls. A run is handed out as a pointer
// that the script gives back with each call and frees with
// blocklang_run_delete; the text a call returns stays valid until the next
// call on the same run.
//
// No exception leaves a call: when memory runs out in one, the run ends
// there and reports so (status 2, "error":"blocklang: out of memory"), and the page
// shows it as it shows any other end. A run that could not even be made is
// the null pointer, which every call takes as a run over before it began.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>  // std::bad_alloc
#include <string>
#include <utility>

#include "playground/playground_session.h"

namespace {

struct ScriptRun {
    ScriptRun(std::string program, std::string shownName)
        : session(std::move(program), std::move(shownName)) {}

    blocklang::PlaygroundSession session;
    std::string text;     // the last JSON handed out
    bool broken = false;  // memory ran out, and not even the report fits
};

// What a run that could not go on reports when there is no memory left to
// say more; as a report, and as a state.
constexpr const char* lostReport =
    R"({"stdout":"","diagnostics":[],"lines":0,"over":true,"status":2,"error":"blocklang: out of memory"})";
constexpr const char* lostState =
    R"({"line":0,"over":true,"bucketSizes":[],"blockSizes":[],"stacks":[],"stacksLeftOut":0,)"
    R"("stdoutLength":0,"diagnosticCount":0})";

bool usable(const ScriptRun* handle) {
    return handle != nullptr && !handle->broken;
}

// Runs step on the handle's run; when memory runs out in it, ends the run.
template <typename Step>
void guarded(ScriptRun* handle, Step step) {
    if (!usable(handle)) {
        return;
    }
    try {
        step(handle->session);
    } catch (const std::bad_alloc&) {
        try {
            handle->session.endOutOfMemory();
        } catch (const std::bad_alloc&) {
            handle->broken = true;
        }
    }
}

// The JSON that json(run) makes, kept in the handle, or fallback when it
// does not fit in memory.
template <typename Json>
const char* jsonOf(ScriptRun* handle, Json json, const char* fallback) {
    if (!usable(handle)) {
        return fallback;
    }
    try {
        handle->text = json(handle->session);
        return handle->text.c_str();
    } catch (const std::bad_alloc&) {
        return fallback;
    }
}

}  // namespace

extern "C" {

/// A run of the program's bytes (which may hold any byte) named shownName;
/// null when there is no memory for it.
ScriptRun* blocklang_run_new(const char* program, std::size_t programLength, const char* shownName,
                             std::size_t nameLength) {
    try {
        return std::make_unique<ScriptRun>(std::string(program, programLength),
                                           std::string(shownName, nameLength))
            .release();
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void blocklang_run_delete(ScriptRun* handle) {
    std::unique_ptr<ScriptRun>(handle).reset();
}

/// Runs up to count more lines; 1 when the run is over.
int blocklang_run_advance(ScriptRun* handle, std::uint32_t count) {
    guarded(handle,
            [count](blocklang::PlaygroundSession& run) { static_cast<void>(run.advance(count)); });
    return !usable(handle) || handle->session.isOver() ? 1 : 0;
}

/// Runs to line (from the first line again when it is behind).
void blocklang_run_to(ScriptRun* handle, std::int32_t line) {
    guarded(handle, [line](blocklang::PlaygroundSession& run) { run.stepTo(line); });
}

std::int32_t blocklang_run_line(const ScriptRun* handle) {
    return usable(handle) ? static_cast<std::int32_t>(handle->session.lineNumber()) : 0;
}

const char* blocklang_run_report(ScriptRun* handle) {
    return jsonOf(
        handle, [](const blocklang::PlaygroundSession& run) { return run.reportJson(); },
        lostReport);
}

const char* blocklang_run_state(ScriptRun* handle) {
    return jsonOf(
        handle, [](blocklang::PlaygroundSession& run) { return run.stateJson(); }, lostState);
}

/// At most count variables of bucket index from position first, newest first.
const char* blocklang_run_bucket(ScriptRun* handle, std::int32_t index, std::uint32_t first,
                                 std::uint32_t count) {
    return jsonOf(
        handle,
        [=](const blocklang::PlaygroundSession& run) {
            return run.bucketJson(index, first, count);
        },
        "[]");
}

/// At most count names of the open block at level from position first, newest first.
const char* blocklang_run_block(ScriptRun* handle, std::uint32_t level, std::uint32_t first,
                                std::uint32_t count) {
    return jsonOf(
        handle,
        [=](const blocklang::PlaygroundSession& run) { return run.blockJson(level, first, count); },
        "[]");
}

}  // extern "C"
