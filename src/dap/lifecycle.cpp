// SPDX-License-Identifier: MIT
// The session's life: initialize, launch, configurationDone, restart,
// terminate and disconnect. The run begins once both the launch and the
// end of configuration have come, in whichever order.
#include <utility>

#include "dap/debug_session.h"
#include "dap/program_file.h"

namespace blocklang {
namespace {

// Exactly what the adapter does, and nothing it does not.
Json capabilities() {
    const auto filter = [](std::string_view name, std::string_view label,
                           std::string_view description) {
        return Json{
            {"filter", name}, {"label", label}, {"description", description}, {"default", false}};
    };
    return {
        {"supportsConfigurationDoneRequest", true},
        {"supportsConditionalBreakpoints", true},
        {"supportsLogPoints", true},
        {"supportsStepBack", true},
        {"supportsDataBreakpoints", true},
        {"supportsSetVariable", true},
        {"supportsRestartRequest", true},
        {"supportsTerminateRequest", true},
        {"supportsExceptionInfoRequest", true},
        {"supportsEvaluateForHovers", true},
        {"exceptionBreakpointFilters",
         Json::array({filter("error", "Errors", "Stop at a line that reports an error"),
                      filter("warning", "Warnings", "Stop at a line that reports a warning")})},
    };
}

}  // namespace

// Lines and columns count from 1 unless the client says it counts from 0;
// the session counts from 1 and converts at the edge.
void DebugSession::initialize(const Json& request) {
    const Json arguments = request.value("arguments", Json::object());
    clientLineShift = flagOr(arguments, "linesStartAt1", true) ? 0 : 1;
    clientColumnShift = flagOr(arguments, "columnsStartAt1", true) ? 0 : 1;
    respond(request, capabilities());
}

void DebugSession::launch(const Json& request) {
    if (launched) {
        fail(request, "a program is launched already");
        return;
    }
    const Json arguments = request.value("arguments", Json::object());
    const std::string path = stringOf(arguments, "program");
    if (path.empty()) {
        fail(request, "launch needs \"program\", the file to run");
        return;
    }
    std::string text;
    std::string problem;
    if (!readProgram(path, text, problem)) {
        fail(request, problem);
        return;
    }
    programPath = path;
    stopOnEntry = flagOf(arguments, "stopOnEntry");
    noDebug = flagOf(arguments, "noDebug");
    output = std::make_unique<OutputEvents>(outgoing, numbers, path);
    engine = std::make_unique<StepEngine>(std::move(text), *output);
    launched = true;
    respond(request);
    // Configuration requests are taken from now on.
    send("initialized");
    if (configured) {
        startRun();
    }
}

void DebugSession::configurationDone(const Json& request) {
    respond(request);
    if (!configured) {
        configured = true;
        if (launched) {
            startRun();
        }
    }
}

void DebugSession::startRun() {
    applyRules();
    if (stopOnEntry && !noDebug) {
        stopped(engine->enter());
        return;
    }
    engine->begin(Motion::toEnd);
    running = true;
}

void DebugSession::restart(const Json& request) {
    if (!engine) {
        fail(request, "no program is launched");
        return;
    }
    // The program is read again: a restart after an edit runs the edit.
    std::string text;
    std::string problem;
    if (!readProgram(programPath, text, problem)) {
        fail(request, problem);
        return;
    }
    respond(request);
    ended = false;
    running = false;
    if (text == engine->programText()) {
        engine->restart();
    } else {
        engine.reset();
        engine = std::make_unique<StepEngine>(std::move(text), *output);
        placeBreakpointsAgain();
    }
    startRun();
}

// The end of the run: what it wrote, script mode's exit status, then the
// end of the session.
void DebugSession::endRun() {
    output->flush();
    ended = true;
    running = false;
    send("exited", {{"exitCode", engine->exitStatus()}});
    send("terminated");
}

void DebugSession::terminate(const Json& request) {
    respond(request);
    if (engine && !ended) {
        output->flush();
        ended = true;
        running = false;
        send("terminated");
    }
}

void DebugSession::disconnect(const Json& request) {
    respond(request);
    disconnected = true;
    running = false;
}

}  // namespace blocklang
