// SPDX-License-Identifier: MIT
// The state while stopped: one thread; a frame for each open block,
// innermost first, the top one at the line shown and each other at its
// "START"; for each frame the names its block declared, and the "Table"
// scope with the buckets, each name with its byte sum and bucket.
//
// Variable references are fixed numbers: 1 is the table, 2 + b its bucket
// b, and past the buckets one per open block, outermost first. They are
// valid while the program stays stopped, as the protocol has it.
#include <algorithm>  // std::max
#include <filesystem>

#include "dap/debug_session.h"
#include "report/diagnostic_kinds.h"
#include "report/gnu_format.h"
#include "storage/name_sum.h"

namespace blocklang {
namespace {

// Answers the client's questions about a stopped program straight from the engine, in a chain:
// stackTrace hands out frame ids, scopes turns a frame id into variable references, and variables
// turns a reference into entries. Frames are counted from the innermost, with ids from 1, but
// block levels from the outermost, from 0, so frame f of d open blocks is level d - f. The
// arithmetic that makes a reference in scopes and tableVariables is undone in variables, so these
// must change together.
constexpr std::int64_t tableReference = 1;
constexpr std::int64_t firstBucketReference = 2;

std::string levelName(std::size_t level) {
    return level == 0 ? "top level" : "block " + std::to_string(level);
}

// The part from start of at most count entries (all from start when count
// is 0), as the variables request pages.
Json page(Json entries, const Json& arguments) {
    // A negative start or count is raised to 0 before the cast, which would otherwise turn it into
    // a huge unsigned number.
    const auto start =
        static_cast<std::size_t>(std::max<std::int64_t>(0, integerOf(arguments, "start")));
    const auto count =
        static_cast<std::size_t>(std::max<std::int64_t>(0, integerOf(arguments, "count")));
    if (start == 0 && count == 0) {
        return entries;
    }
    Json chosen = Json::array();
    // With five entries, start 2 and count 2 choose the entries at 2 and 3; start 2 and count 0
    // choose those from 2 to the end. A start past the end gives an empty array, not a failure.
    for (std::size_t index = start; index < entries.size() && (count == 0 || index < start + count);
         ++index) {
        chosen.push_back(std::move(entries[index]));
    }
    return chosen;
}

// The reference 0 tells the client that the entry has no children to expand. The type member is
// left out altogether when type is empty, as it is for the names of a block.
Json variableJson(const Variable& variable, std::string type = {}) {
    Json entry = {{"name", variable.name},
                  {"value", std::to_string(variable.value)},
                  {"evaluateName", variable.name},
                  {"variablesReference", 0}};
    if (!type.empty()) {
        entry["type"] = std::move(type);
    }
    return entry;
}

}  // namespace

void DebugSession::threads(const Json& request) {
    respond(request, {{"threads", Json::array({{{"id", 1}, {"name", "blocklang"}}})}});
}

Json DebugSession::sourceJson() const {
    return {{"name", std::filesystem::path(programPath).filename().string()},
            {"path", programPath}};
}

// Pages the frames by startFrame and levels, where levels 0 means all that remain. The id comes
// from the index in the full list, not in the page, so scopes can map it back however the client
// pages. With three open blocks, ids 1, 2 and 3 are named "block 2", "block 1" and "top level".
// totalFrames counts the frames before paging, so the client knows whether to ask for more.
void DebugSession::stackTrace(const Json& request) {
    const Json arguments = request.value("arguments", Json::object());
    const std::vector<std::int64_t> lines = engine->frameLines();
    const auto first =
        static_cast<std::size_t>(std::max<std::int64_t>(0, integerOf(arguments, "startFrame")));
    const auto levels =
        static_cast<std::size_t>(std::max<std::int64_t>(0, integerOf(arguments, "levels")));
    Json frames = Json::array();
    for (std::size_t index = first; index < lines.size() && (levels == 0 || index < first + levels);
         ++index) {
        frames.push_back({{"id", index + 1},
                          {"name", levelName(lines.size() - 1 - index)},
                          {"line", lines[index] - clientLineShift},
                          {"column", 1 - clientColumnShift},
                          {"source", sourceJson()}});
    }
    respond(request, {{"stackFrames", frames}, {"totalFrames", lines.size()}});
}

void DebugSession::scopes(const Json& request) {
    const Json arguments = request.value("arguments", Json::object());
    const std::int64_t frame = integerOf(arguments, "frameId");
    const std::size_t depth = engine->frameLines().size();
    // Ids start at 1, so a missing frameId, read as 0, is refused too. The upper bound must be
    // checked before the subtraction below, which is unsigned and would wrap round.
    if (frame < 1 || static_cast<std::size_t>(frame) > depth) {
        fail(request, "no such frame");
        return;
    }
    const std::size_t level = depth - static_cast<std::size_t>(frame);
    // Block references follow the last bucket's. With 10 buckets and three open blocks, frame 1 is
    // level 2 and gets 2 + 10 + 2 = 14; variables takes 14 - 2 - 10 and is back at level 2.
    const std::int64_t blockReference = firstBucketReference + engine->run().table().bucketCount() +
                                        static_cast<std::int64_t>(level);
    respond(request,
            {{"scopes", Json::array({{{"name", "Names of " + levelName(level)},
                                      {"presentationHint", "locals"},
                                      {"variablesReference", blockReference},
                                      {"expensive", false}},
                                     {{"name", "Table"},
                                      {"variablesReference", tableReference},
                                      {"namedVariables", engine->run().table().bucketCount()},
                                      {"expensive", false}}})}});
}

// Finds what a reference stands for by the range it falls in: the table, a bucket, or beyond the
// buckets a block. A reference below 1 matches no range and is answered with an empty list, not an
// error. Paging is applied last, to whichever list was built.
void DebugSession::variables(const Json& request) {
    const Json arguments = request.value("arguments", Json::object());
    const std::int64_t reference = integerOf(arguments, "variablesReference");
    const std::int64_t buckets = engine->run().table().bucketCount();
    Json entries = Json::array();
    if (reference == tableReference) {
        entries = tableVariables();
    } else if (reference >= firstBucketReference && reference < firstBucketReference + buckets) {
        entries = bucketVariables(static_cast<std::int32_t>(reference - firstBucketReference));
    } else if (reference >= firstBucketReference + buckets) {
        entries =
            blockVariables(static_cast<std::size_t>(reference - firstBucketReference - buckets));
    }
    respond(request, {{"variables", page(std::move(entries), arguments)}});
}

Json DebugSession::tableVariables() const {
    const SymbolTable& table = engine->run().table();
    Json entries = Json::array();
    // The names are counted by visiting the bucket. An empty bucket gets reference 0, so the
    // client offers nothing to expand; bucket 3 holding one name shows "1 name" and reference 5.
    for (std::int32_t bucket = 0; bucket < table.bucketCount(); ++bucket) {
        std::size_t names = 0;
        table.visitBucket(bucket, [&](const Variable&) { ++names; });
        entries.push_back({{"name", "bucket " + std::to_string(bucket)},
                           {"value", std::to_string(names) + (names == 1 ? " name" : " names")},
                           {"variablesReference", names == 0 ? 0 : firstBucketReference + bucket},
                           {"indexedVariables", names}});
    }
    return entries;
}

// Uses the type member to show how the name was placed: its byte sum beside the bucket it is in.
Json DebugSession::bucketVariables(std::int32_t bucket) const {
    Json entries = Json::array();
    engine->run().table().visitBucket(bucket, [&](const Variable& variable) {
        entries.push_back(variableJson(variable, "byte sum " +
                                                     std::to_string(nameSum(variable.name)) +
                                                     ", bucket " + std::to_string(bucket)));
    });
    return entries;
}

Json DebugSession::blockVariables(std::size_t level) const {
    Json entries = Json::array();
    const Run& run = engine->run();
    // variables sets no upper limit on block references, so a level past the open blocks is caught
    // here and gives an empty list.
    if (level < run.scopes().depth()) {
        run.scopes().visitBlock(level, run.table(), [&](const Variable& variable) {
            entries.push_back(variableJson(variable));
        });
    }
    return entries;
}

void DebugSession::setVariable(const Json& request) {
    const Json arguments = request.value("arguments", Json::object());
    const std::string name = stringOf(arguments, "name");
    std::int32_t value = 0;
    std::string problem;
    // The text is parsed before the engine is asked to set anything, so a bad value changes no
    // variable and the client is told the parser's reason.
    if (!valueOf(stringOf(arguments, "value"), value, problem)) {
        fail(request, problem);
        return;
    }
    if (!engine->setValue(name, value)) {
        fail(request, "'" + name + "' is not a live variable");
        return;
    }
    // Sends the parsed number printed back, so the client shows the value in the program's form
    // and not as it was typed.
    respond(request, {{"value", std::to_string(value)}, {"variablesReference", 0}});
}

void DebugSession::exceptionInfo(const Json& request) {
    if (lastStop.reason != StopReason::exception) {
        fail(request, "the program did not stop at a diagnostic");
        return;
    }
    // A stop for an exception is not enough: the diagnostic is looked up by severity and may be
    // absent, so it is tested before use.
    const auto& kept = engine->diagnosticOf(lastStop.severity);
    if (!kept) {
        fail(request, "the diagnostic is gone");
        return;
    }
    std::string text;
    // The same file name and style as OutputEvents::report uses, so the description matches the
    // text sent to "stderr", less the line feeds trimmed from its end.
    appendGnuReport(output->fileName(), kept->view(), GnuStyle{}, text);
    while (!text.empty() && text.back() == '\n') {
        text.pop_back();
    }
    respond(request, {{"exceptionId", lastStop.severity == Severity::error ? "error" : "warning"},
                      {"description", text},
                      {"breakMode", "always"},
                      {"details", {{"message", messageOf(kept->view())}}}});
}

}  // namespace blocklang
