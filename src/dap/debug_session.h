// SPDX-License-Identifier: MIT
// The debug adapter, free of any transport: it takes message bodies and
// gives back the bodies to send. One program, one thread, one stepping
// engine; each request has one handler, in the file of its kind
// (lifecycle, breakpoints, execution, stopped_state, evaluation).
//
// A forward motion ("continue", a step) runs in slices of lines: between
// two slices the transport hands over what the client sent, so that a
// "pause" stops a long run where it is. Going back is exact and bounded (at
// most two runs of the program), so it is done in one go.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dap/output_events.h"
#include "dap/protocol.h"
#include "stepping/step_engine.h"

namespace blocklang {

class DebugSession final : private LogListener {
public:
    DebugSession() = default;
    DebugSession(const DebugSession&) = delete;
    DebugSession& operator=(const DebugSession&) = delete;
    ~DebugSession() = default;

    /// Takes one message body and returns true. One that is not a request
    /// is reported on the console, and a request the adapter does not know
    /// gets a failed response. Returns false for one that is not JSON,
    /// which is reported only when reportBadJson says so.
    bool receive(std::string_view body, bool reportBadJson = true);

    /// Reports a message whose header was bad: a failed response when body,
    /// what may be its message, names a request; else a console line.
    void rejectHeader(std::string_view body, std::string_view problem);

    /// True while a motion is under way: runSlice moves it on.
    [[nodiscard]] bool isRunning() const { return running; }

    /// Runs the next slice of the motion under way; sends the stop, or the
    /// end, when it comes.
    void runSlice();

    /// The message bodies to send, oldest first; the session forgets them.
    [[nodiscard]] std::vector<std::string> takeOutgoing();

    /// True once the client asked to disconnect.
    [[nodiscard]] bool isFinished() const { return disconnected; }

    /// The lines one slice runs.
    static constexpr std::size_t sliceLines = std::size_t{1} << 16;

private:
    using Handler = void (DebugSession::*)(const Json& request);
    struct Command {
        std::string_view name;
        Handler handler;
        bool needsStop;  // answered only while the program is stopped
    };

    void dispatch(const Json& request);
    void respond(const Json& request, Json body = nullptr);
    void fail(const Json& request, std::string_view message);
    void send(std::string_view event, Json body = nullptr);
    void console(std::string_view text);

    // lifecycle.cpp
    void initialize(const Json& request);
    void launch(const Json& request);
    void configurationDone(const Json& request);
    void restart(const Json& request);
    void disconnect(const Json& request);
    void terminate(const Json& request);
    void startRun();
    void endRun();
    // breakpoints.cpp
    void setBreakpoints(const Json& request);
    void setExceptionBreakpoints(const Json& request);
    void dataBreakpointInfo(const Json& request);
    void setDataBreakpoints(const Json& request);
    [[nodiscard]] Json placeBreakpoint(const Json& asked, std::int64_t id,
                                       std::vector<LineBreakpoint>& placed);
    void placeBreakpointsAgain();
    void applyRules();
    // execution.cpp
    void continueRun(const Json& request);
    void next(const Json& request);
    void stepIn(const Json& request);
    void stepOut(const Json& request);
    void pause(const Json& request);
    void stepBack(const Json& request);
    void reverseContinue(const Json& request);
    void move(const Json& request, Motion motion);
    void stopped(const Stop& stop);
    // stopped_state.cpp
    void threads(const Json& request);
    void stackTrace(const Json& request);
    void scopes(const Json& request);
    void variables(const Json& request);
    void setVariable(const Json& request);
    void exceptionInfo(const Json& request);
    [[nodiscard]] Json tableVariables() const;
    [[nodiscard]] Json bucketVariables(std::int32_t bucket) const;
    [[nodiscard]] Json blockVariables(std::size_t level) const;
    [[nodiscard]] Json sourceJson() const;
    // evaluation.cpp
    void evaluate(const Json& request);
    void evaluateTypedLine(const Json& request, const std::string& line);
    void logPointReached(const LineBreakpoint& breakpoint) override;
    [[nodiscard]] bool valueOf(std::string_view expression, std::int32_t& value,
                               std::string& problem) const;

    static const std::vector<Command> commands;

    MessageNumbers numbers;
    std::vector<Json> outgoing;
    // The launch: the program, as given and as read.
    std::string programPath;
    bool stopOnEntry = false;
    bool noDebug = false;
    std::unique_ptr<OutputEvents> output;
    std::unique_ptr<StepEngine> engine;
    // Where the session is.
    bool launched = false;
    bool configured = false;
    bool running = false;
    bool ended = false;
    bool pausing = false;  // the motion under way stops at its next statement line
    bool disconnected = false;
    Stop lastStop;
    // The stop rules as the client set them.
    std::vector<LineBreakpoint> lineBreakpoints;
    Json askedBreakpoints = Json::array();  // as the client asked for them last
    std::vector<std::int64_t> askedIds;     // the id each was given, 0 for none
    std::vector<std::string> watchedNames;
    bool stopOnErrors = false;
    bool stopOnWarnings = false;
    std::int64_t lastBreakpointId = 0;
    std::int64_t clientLineShift = 0;    // 1 when the client counts lines from 0
    std::int64_t clientColumnShift = 0;  // 1 when it counts columns from 0
};

}  // namespace blocklang
