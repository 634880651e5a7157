// SPDX-License-Identifier: MIT
// Running: continue, the three steps and pause go forward in slices;
// stepBack and reverseContinue go back at once. Every stop is told as the
// protocol's stopped event, after the output that came before it.
#include "dap/debug_session.h"

namespace blocklang {
namespace {

// Starts motions and reports where they end. The forward requests answer first, begin a motion on
// the engine and set running, which leaves the work to runSlice; the backward ones get their stop
// from the engine within the request. Both ways lead to stopped, which ends the session's run or
// records the stop in lastStop and sends the event.
constexpr std::int64_t onlyThread = 1;

std::string_view reasonName(StopReason reason) {
    switch (reason) {
    case StopReason::entry:
        return "entry";
    case StopReason::breakpoint:
        return "breakpoint";
    case StopReason::exception:
        return "exception";
    case StopReason::dataBreakpoint:
        return "data breakpoint";
    case StopReason::pause:
        return "pause";
    // stopped hands an ended run to endRun before it asks for a name, and runSlice returns early
    // on running, so step is the case expected here.
    case StopReason::step:
    case StopReason::running:
    case StopReason::ended:
        break;
    }
    return "step";
}

}  // namespace

void DebugSession::continueRun(const Json& request) {
    respond(request, {{"allThreadsContinued", true}});
    engine->begin(Motion::toEnd);
    running = true;
}

void DebugSession::next(const Json& request) {
    move(request, Motion::stepOver);
}

void DebugSession::stepIn(const Json& request) {
    move(request, Motion::stepIn);
}

void DebugSession::stepOut(const Json& request) {
    move(request, Motion::stepOut);
}

void DebugSession::move(const Json& request, Motion motion) {
    // Answered before the motion begins, so the response is queued ahead of any event the motion
    // causes.
    respond(request);
    engine->begin(motion);
    running = true;
}

void DebugSession::pause(const Json& request) {
    respond(request);
    // When nothing runs, the request is answered but leaves no pausing flag behind to mislabel a
    // later step.
    if (running) {
        engine->pauseSoon();
        pausing = true;
    }
}

void DebugSession::stepBack(const Json& request) {
    respond(request);
    stopped(engine->stepBack());
}

void DebugSession::reverseContinue(const Json& request) {
    respond(request);
    stopped(engine->reverseContinue());
}

void DebugSession::stopped(const Stop& stop) {
    if (stop.reason == StopReason::ended) {
        endRun();
        return;
    }
    output->flush();
    lastStop = stop;
    // A pause ends the motion as a step, so the flag tells the two apart: step with pausing set is
    // sent as "pause", while a breakpoint met first is still sent as "breakpoint".
    Json body = {
        {"reason",
         reasonName(pausing && stop.reason == StopReason::step ? StopReason::pause : stop.reason)},
        {"threadId", onlyThread},
        {"allThreadsStopped", true}};
    pausing = false;
    if (stop.reason == StopReason::breakpoint) {
        body["hitBreakpointIds"] = Json::array({stop.breakpointId});
    }
    if (stop.reason == StopReason::dataBreakpoint) {
        body["description"] = stop.change;
        body["text"] = stop.change;
    }
    if (stop.reason == StopReason::exception) {
        body["description"] = stop.severity == Severity::error ? "error" : "warning";
        body["text"] = body["description"];
    }
    send("stopped", std::move(body));
}

}  // namespace blocklang
