// SPDX-License-Identifier: MIT
// The language server, free of any transport: it takes message bodies and
// gives back the bodies to send, so that the native server (framed on
// standard input and output) and the playground's Web Worker drive the same
// code.
//
// Requests wait in a queue until processQueue, which lets a cancellation
// that arrives while they wait answer them with RequestCancelled instead.
// Diagnostics of every changed document are published once the queue is
// empty, so a burst of changes is analysed and published once.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <utility>  // std::move
#include <vector>

#include <nlohmann/json.hpp>

#include "lsp/session.h"

namespace blocklang {

class LanguageServer {
public:
    LanguageServer() = default;
    LanguageServer(const LanguageServer&) = delete;
    LanguageServer& operator=(const LanguageServer&) = delete;

    /// Takes one message body. Returns false when it is not JSON: then a
    /// ParseError has been answered, unless answerParseError is false.
    bool receive(std::string_view body, bool answerParseError = true);

    /// Answers InvalidRequest for a message whose header was bad: to its id
    /// when body, what may be its body, names one, else with a null id.
    /// Returns true when the id was known.
    bool rejectHeader(std::string_view body, std::string_view problem);

    /// Handles every queued message, then publishes due diagnostics.
    void processQueue();

    /// The message bodies to send, oldest first; the server forgets them.
    [[nodiscard]] std::vector<std::string> takeOutgoing();

    /// receive, processQueue and takeOutgoing in one call, for a host that
    /// hands over one message at a time.
    [[nodiscard]] std::vector<std::string> handle(std::string_view body);

    /// Publishing diagnostics asks interrupted now and then while it
    /// analyses: true (a newer message is waiting) leaves them due, to be
    /// published after that message, from where the analysis stopped.
    void interruptAnalysisWhen(Interruption interrupted) {
        analysisInterruption = std::move(interrupted);
    }

    /// True once the client has sent "exit"; the session is over.
    [[nodiscard]] bool exited() const { return exitReceived; }

    /// The status the process ends with: 0 after "shutdown", 1 without.
    [[nodiscard]] int exitStatus() const { return shutdownReceived ? 0 : 1; }

private:
    using Json = nlohmann::json;

    void dispatch(const Json& message);
    void handleRequest(const Json& id, const std::string& method, const Json& params);
    void handleNotification(const std::string& method, const Json& params);
    void cancel(const Json& params);
    void failRequest(const Json& message, std::string_view why);
    [[nodiscard]] Json initialize(const Json& params);
    void publishDueDiagnostics();

    void respond(const Json& id, Json result);
    void respondText(const Json& id, std::string result);
    void respondError(const Json& id, int code, std::string_view message);
    void notify(std::string_view method, Json params);
    void request(std::string_view method, Json params);

    Session session;
    std::deque<Json> queue;
    std::vector<std::string> outgoing;
    bool initializeReceived = false;
    bool shutdownReceived = false;
    bool exitReceived = false;
    std::int64_t requestsSent = 0;
    Interruption analysisInterruption;
};

}  // namespace blocklang
