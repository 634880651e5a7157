// SPDX-License-Identifier: MIT
// Where the run stops: breakpoints on lines (with conditions and log
// messages), the exception filters for errors and warnings, and data
// breakpoints on variables. A line runs once in a run, so a hit count would
// have nothing to count, and none is offered.
#include <algorithm>  // std::find_if, std::transform
#include <filesystem>
#include <iterator>  // std::back_inserter
#include <system_error>

#include "dap/debug_session.h"

namespace blocklang {
namespace {

// Whether the client's path names the program launched: compared as the
// file system resolves them, so that "./a.bl" and "/home/me/a.bl" agree.
bool sameFile(const std::string& left, const std::string& right) {
    std::error_code error;
    const auto canonical = [&](const std::string& path) {
        auto resolved = std::filesystem::weakly_canonical(path, error);
        return error ? std::filesystem::path(path) : resolved;
    };
    return canonical(left) == canonical(right);
}

}  // namespace

void DebugSession::setBreakpoints(const Json& request) {
    const Json arguments = request.value("arguments", Json::object());
    const std::string path = stringOf(arguments.value("source", Json::object()), "path");
    const Json asked = arguments.value("breakpoints", Json::array());
    Json placed = Json::array();
    if (!engine || !sameFile(path, programPath)) {
        for (std::size_t index = 0; index < asked.size(); ++index) {
            placed.push_back({{"verified", false},
                              {"message", engine ? "not the program being debugged"
                                                 : "no program is launched"}});
        }
        respond(request, {{"breakpoints", placed}});
        return;
    }
    std::vector<LineBreakpoint> kept;
    std::transform(asked.begin(), asked.end(), std::back_inserter(placed),
                   [&](const Json& breakpoint) { return placeBreakpoint(breakpoint, 0, kept); });
    lineBreakpoints = std::move(kept);
    askedBreakpoints = asked;
    askedIds.clear();
    std::transform(placed.begin(), placed.end(), std::back_inserter(askedIds),
                   [](const Json& answer) { return integerOf(answer, "id"); });
    applyRules();
    respond(request, {{"breakpoints", placed}});
}

// A breakpoint on a line that runs no statement (a comment, a blank line)
// moves to the next line that does; with none left it is unverified.
// A new breakpoint (id 0) gets the next id.
Json DebugSession::placeBreakpoint(const Json& asked, std::int64_t id,
                                   std::vector<LineBreakpoint>& placed) {
    const std::int64_t line = integerOf(asked, "line") + clientLineShift;
    const std::int64_t at = line >= 1 ? engine->program().statementFrom(line) : 0;
    if (at == 0) {
        return {{"verified", false},
                {"line", line - clientLineShift},
                {"message", "no statement runs from this line on"}};
    }
    const auto same = std::find_if(placed.begin(), placed.end(),
                                   [&](const LineBreakpoint& kept) { return kept.line == at; });
    if (same != placed.end()) {
        return {{"verified", true}, {"id", same->id}, {"line", at - clientLineShift}};
    }
    placed.push_back(LineBreakpoint{.line = at,
                                    .id = id != 0 ? id : ++lastBreakpointId,
                                    .condition = stringOf(asked, "condition"),
                                    .logMessage = stringOf(asked, "logMessage")});
    return {{"verified", true}, {"id", placed.back().id}, {"line", at - clientLineShift}};
}

// After the program's text changed (a restart reads it again), each
// breakpoint is placed again on the lines asked for, keeping its id, and
// the client hears where each now is.
void DebugSession::placeBreakpointsAgain() {
    std::vector<LineBreakpoint> kept;
    for (std::size_t index = 0; index < askedBreakpoints.size(); ++index) {
        Json answer = placeBreakpoint(askedBreakpoints[index], askedIds[index], kept);
        if (askedIds[index] != 0) {
            answer["id"] = askedIds[index];
            send("breakpoint", {{"reason", "changed"}, {"breakpoint", answer}});
        }
    }
    lineBreakpoints = std::move(kept);
}

void DebugSession::setExceptionBreakpoints(const Json& request) {
    const Json arguments = request.value("arguments", Json::object());
    const Json filters = arguments.value("filters", Json::array());
    stopOnErrors = false;
    stopOnWarnings = false;
    Json answers = Json::array();
    for (const Json& filter : filters) {
        const bool known = filter == "error" || filter == "warning";
        stopOnErrors = stopOnErrors || filter == "error";
        stopOnWarnings = stopOnWarnings || filter == "warning";
        answers.push_back({{"verified", known}});
    }
    applyRules();
    respond(request, {{"breakpoints", answers}});
}

void DebugSession::dataBreakpointInfo(const Json& request) {
    const Json arguments = request.value("arguments", Json::object());
    const std::string name = stringOf(arguments, "name");
    if (!engine->run().table().lookup(name)) {
        respond(request, {{"dataId", nullptr}, {"description", "not a live variable"}});
        return;
    }
    respond(request, {{"dataId", name},
                      {"description", "when " + name + " changes"},
                      {"accessTypes", Json::array({"write"})},
                      {"canPersist", true}});
}

void DebugSession::setDataBreakpoints(const Json& request) {
    const Json arguments = request.value("arguments", Json::object());
    watchedNames.clear();
    Json answers = Json::array();
    for (const Json& breakpoint : arguments.value("breakpoints", Json::array())) {
        const std::string name = stringOf(breakpoint, "dataId");
        const bool usable = !name.empty();
        if (usable) {
            watchedNames.push_back(name);
        }
        answers.push_back({{"verified", usable}, {"id", ++lastBreakpointId}});
    }
    applyRules();
    respond(request, {{"breakpoints", answers}});
}

// A run without debugging stops nowhere.
void DebugSession::applyRules() {
    if (!engine) {
        return;
    }
    if (noDebug) {
        engine->setRules(StopRules{});
        return;
    }
    engine->setRules(StopRules{.breakpoints = lineBreakpoints,
                               .watchedNames = watchedNames,
                               .onErrors = stopOnErrors,
                               .onWarnings = stopOnWarnings});
}

}  // namespace blocklang
