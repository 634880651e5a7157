// SPDX-License-Identifier: MIT
#include "dap/debug_session.h"

#include <algorithm>  // std::find_if, std::transform
#include <iterator>   // std::back_inserter
#include <utility>

namespace blocklang {

// Turns message bodies into handler calls and queues the answers. receive checks that a body is a
// request, dispatch finds its handler in this table, and handlers answer through respond, fail and
// send, which append to outgoing until takeOutgoing empties it. A forward motion is begun by a
// handler that sets running; runSlice must then be called until a stop or the end clears the flag.
// Entries marked true are refused without a program, during a motion and after the end; handlers
// marked false must cope with those states themselves.
const std::vector<DebugSession::Command> DebugSession::commands = {
    {"initialize", &DebugSession::initialize, false},
    {"launch", &DebugSession::launch, false},
    {"configurationDone", &DebugSession::configurationDone, false},
    {"restart", &DebugSession::restart, false},
    {"disconnect", &DebugSession::disconnect, false},
    {"terminate", &DebugSession::terminate, false},
    {"setBreakpoints", &DebugSession::setBreakpoints, false},
    {"setExceptionBreakpoints", &DebugSession::setExceptionBreakpoints, false},
    {"dataBreakpointInfo", &DebugSession::dataBreakpointInfo, true},
    {"setDataBreakpoints", &DebugSession::setDataBreakpoints, false},
    {"continue", &DebugSession::continueRun, true},
    {"next", &DebugSession::next, true},
    {"stepIn", &DebugSession::stepIn, true},
    {"stepOut", &DebugSession::stepOut, true},
    {"pause", &DebugSession::pause, false},
    {"stepBack", &DebugSession::stepBack, true},
    {"reverseContinue", &DebugSession::reverseContinue, true},
    {"threads", &DebugSession::threads, false},
    {"stackTrace", &DebugSession::stackTrace, true},
    {"scopes", &DebugSession::scopes, true},
    {"variables", &DebugSession::variables, true},
    {"setVariable", &DebugSession::setVariable, true},
    {"exceptionInfo", &DebugSession::exceptionInfo, true},
    {"evaluate", &DebugSession::evaluate, true},
};

bool DebugSession::receive(std::string_view body, bool reportBadJson) {
    // With no callback and exceptions off, bad text gives a discarded value instead of a throw.
    const Json message = Json::parse(body, nullptr, false);
    if (message.is_discarded()) {
        if (reportBadJson) {
            console("blocklang: a message that is not JSON was skipped\n");
        }
        return false;
    }
    // value() throws on anything but an object, so that test comes first. Past this check command
    // is known to be a string, which dispatch relies on when it reads the name outside its try
    // block.
    if (!message.is_object() || message.value("type", Json()) != "request" ||
        !message.contains("command") || !message["command"].is_string()) {
        console("blocklang: a message that is not a request was skipped\n");
        return true;
    }
    dispatch(message);
    return true;
}

void DebugSession::rejectHeader(std::string_view body, std::string_view problem) {
    const Json message = Json::parse(body, nullptr, false);
    // A discarded parse is not an object either, so unreadable text ends up as the console line
    // below.
    if (message.is_object() && message.value("type", Json()) == "request") {
        fail(message, "bad header: " + std::string(problem));
        return;
    }
    console("blocklang: " + std::string(problem) + "\n");
}

void DebugSession::dispatch(const Json& request) {
    const std::string name = request["command"].get<std::string>();
    const auto found = std::find_if(commands.begin(), commands.end(),
                                    [&](const Command& command) { return command.name == name; });
    if (found == commands.end()) {
        fail(request, "unrecognized request '" + name + "'");
        return;
    }
    // pause is marked false in the table, or it would be refused here in the one state where it
    // has an effect.
    if (found->needsStop && (!engine || running || ended)) {
        fail(request, !engine ? "no program is launched"
                              : (running ? "the program is running" : "the run is over"));
        return;
    }
    // A member of the wrong type (arguments that are no object, a line
    // that is no number) fails the request, not the session.
    try {
        (this->*found->handler)(request);
    } catch (const Json::exception& problem) {
        fail(request, std::string("malformed request: ") + problem.what());
    }
}

void DebugSession::respond(const Json& request, Json body) {
    outgoing.push_back(responseTo(request, std::move(body), numbers));
}

void DebugSession::fail(const Json& request, std::string_view message) {
    outgoing.push_back(errorTo(request, message, numbers));
}

void DebugSession::send(std::string_view event, Json body) {
    outgoing.push_back(eventOf(event, std::move(body), numbers));
}

// Notes of the adapter's own go to the console category, never to the
// program's stdout and stderr.
void DebugSession::console(std::string_view text) {
    // output exists only from launch on; before that the event is built here, so that early notes
    // are queued too.
    if (output) {
        output->send("console", text);
    } else {
        send("output", {{"category", "console"}, {"output", text}});
    }
}

void DebugSession::runSlice() {
    if (!running) {
        return;
    }
    const Stop stop = engine->resume(sliceLines, *this);
    // The slice is used up but the motion is not over: running stays set, so the next call goes on
    // from here.
    if (stop.reason == StopReason::running) {
        output->flush();
        return;
    }
    // Cleared before the stop is told, so that dispatch accepts the requests the client sends in
    // answer to it.
    running = false;
    stopped(stop);
}

std::vector<std::string> DebugSession::takeOutgoing() {
    std::vector<std::string> bodies;
    bodies.reserve(outgoing.size());
    std::transform(outgoing.begin(), outgoing.end(), std::back_inserter(bodies), bodyText);
    outgoing.clear();
    return bodies;
}

}  // namespace blocklang
