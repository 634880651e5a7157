// SPDX-License-Identifier: MIT
// The functions the page's script calls. A run is handed out as a pointer
// that the script gives back with each call and frees with
// blocklang_run_delete; the text a call returns stays valid until the next
// call on the same run.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "playground/playground_session.h"

namespace {

struct ScriptRun {
    ScriptRun(std::string program, std::string shownName)
        : session(std::move(program), std::move(shownName)) {}

    blocklang::PlaygroundSession session;
    std::string text;  // the last JSON handed out
};

}  // namespace

extern "C" {

/// A run of the program's bytes (which may hold any byte) named shownName.
ScriptRun* blocklang_run_new(const char* program, std::size_t programLength, const char* shownName,
                             std::size_t nameLength) {
    return std::make_unique<ScriptRun>(std::string(program, programLength),
                                       std::string(shownName, nameLength))
        .release();
}

void blocklang_run_delete(ScriptRun* handle) {
    std::unique_ptr<ScriptRun>(handle).reset();
}

/// Runs up to count more lines; 1 when the run is over.
int blocklang_run_advance(ScriptRun* handle, std::uint32_t count) {
    return handle->session.advance(count) ? 1 : 0;
}

/// Runs to line (from the first line again when it is behind).
void blocklang_run_to(ScriptRun* handle, std::int32_t line) {
    handle->session.stepTo(line);
}

std::int32_t blocklang_run_line(const ScriptRun* handle) {
    return static_cast<std::int32_t>(handle->session.lineNumber());
}

const char* blocklang_run_report(ScriptRun* handle) {
    handle->text = handle->session.reportJson();
    return handle->text.c_str();
}

const char* blocklang_run_state(ScriptRun* handle) {
    handle->text = handle->session.stateJson();
    return handle->text.c_str();
}

/// At most count variables of bucket index from position first, newest first.
const char* blocklang_run_bucket(ScriptRun* handle, std::int32_t index, std::uint32_t first,
                                 std::uint32_t count) {
    handle->text = handle->session.bucketJson(index, first, count);
    return handle->text.c_str();
}

/// At most count names of the open block at level from position first, newest first.
const char* blocklang_run_block(ScriptRun* handle, std::uint32_t level, std::uint32_t first,
                                std::uint32_t count) {
    handle->text = handle->session.blockJson(level, first, count);
    return handle->text.c_str();
}

}  // extern "C"
