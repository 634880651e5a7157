// SPDX-License-Identifier: MIT
#include "lsp/language_server.h"

#include <algorithm>
#include <new>        // std::bad_alloc
#include <stdexcept>  // std::length_error
#include <utility>    // std::move

#include "lsp/handlers.h"
#include "lsp/protocol.h"

namespace blocklang {
namespace {

bool isRequest(const Json& message) {
    return message.contains("id") && message.contains("method");
}

bool validId(const Json& id) {
    return id.is_string() || id.is_number_integer();
}

}  // namespace

bool LanguageServer::receive(std::string_view body, bool answerParseError) {
    Json message = Json::parse(body, nullptr, false);
    if (message.is_discarded()) {
        if (answerParseError) {
            respondError(nullptr, errorCode::parseError, "the message is not JSON");
        }
        return false;
    }
    if (!message.is_object() || !message.contains("jsonrpc") || message["jsonrpc"] != "2.0" ||
        (message.contains("method") && !message["method"].is_string()) ||
        (message.contains("id") && !validId(message["id"]))) {
        const Json id = message.is_object() && message.contains("id") && validId(message["id"])
                            ? message["id"]
                            : Json(nullptr);
        respondError(id, errorCode::invalidRequest, "not a JSON-RPC 2.0 message");
        return true;
    }
    if (!message.contains("method")) {
        // A response to the server is dropped: it waits for none. A
        // message that is neither must still be answered, or its sender waits.
        if (!message.contains("result") && !message.contains("error")) {
            respondError(message.value("id", Json(nullptr)), errorCode::invalidRequest,
                         "a message without a method");
        }
        return true;
    }
    if (message["method"] == "$/cancelRequest") {
        cancel(message.value("params", Json::object()));
        return true;
    }
    queue.push_back(std::move(message));
    return true;
}

bool LanguageServer::rejectHeader(std::string_view body, std::string_view problem) {
    const Json message = Json::parse(body, nullptr, false);
    const bool known = message.is_object() && message.contains("id") && validId(message["id"]);
    respondError(known ? message["id"] : Json(nullptr), errorCode::invalidRequest, problem);
    return known;
}

void LanguageServer::cancel(const Json& params) {
    if (!params.is_object() || !params.contains("id")) {
        return;
    }
    const Json& id = params["id"];
    const auto waiting = std::find_if(queue.begin(), queue.end(), [&](const Json& message) {
        return isRequest(message) && message["id"] == id;
    });
    if (waiting != queue.end()) {
        queue.erase(waiting);
        respondError(id, errorCode::requestCancelled, "the request was cancelled");
    }
}

void LanguageServer::processQueue() {
    while (!queue.empty() && !exitReceived) {
        const Json message = std::move(queue.front());
        queue.pop_front();
        dispatch(message);
    }
    if (!exitReceived) {
        publishDueDiagnostics();
    }
}

// The JSON library throws when a value has another type than asked; the
// handlers test what they read, and this one catch keeps a message of a
// shape they missed from ending the session. A request that needs more
// memory than there is (formatting a deep nest, a huge answer) fails alone:
// what it built is freed as the exception unwinds, and the session goes on.
void LanguageServer::dispatch(const Json& message) {
    static const Json noParams;
    const auto& method = message["method"].get_ref<const std::string&>();
    const auto found = message.find("params");
    const Json& params = found != message.end() ? *found : noParams;
    try {
        if (isRequest(message)) {
            handleRequest(message["id"], method, params);
        } else {
            handleNotification(method, params);
        }
    } catch (const Json::exception& problem) {
        if (isRequest(message)) {
            respondError(message["id"], errorCode::invalidParams, problem.what());
        }
    } catch (const std::bad_alloc&) {
        failRequest(message, "out of memory");
    } catch (const std::length_error&) {
        failRequest(message, "out of memory: an answer too large");
    }
}

void LanguageServer::failRequest(const Json& message, std::string_view why) {
    if (isRequest(message)) {
        respondError(message["id"], errorCode::requestFailed,
                     "the request could not be served: " + std::string(why));
    }
}

void LanguageServer::handleRequest(const Json& id, const std::string& method, const Json& params) {
    if (method == "initialize") {
        if (initializeReceived) {
            respondError(id, errorCode::invalidRequest, "initialize was already received");
            return;
        }
        initializeReceived = true;
        respond(id, initialize(params));
        return;
    }
    if (!initializeReceived) {
        respondError(id, errorCode::serverNotInitialized, "the server is not initialized");
        return;
    }
    if (shutdownReceived) {
        respondError(id, errorCode::invalidRequest, "the server is shutting down");
        return;
    }
    if (method == "shutdown") {
        shutdownReceived = true;
        respond(id, nullptr);
        return;
    }
    if (method == "workspace/executeCommand" && !session.client.codeActionLiterals &&
        session.client.applyEdit) {
        Json edit;
        Reply reply = executeCommand(session, params, edit);
        if (reply.errorCode != 0) {
            respondError(id, reply.errorCode, reply.errorMessage);
            return;
        }
        // The edit is asked for while the command runs, before its answer.
        request("workspace/applyEdit", std::move(edit));
        respond(id, std::move(reply.result));
        return;
    }
    const DocumentHandler handler = documentHandlerFor(method, session.client);
    if (handler == nullptr) {
        respondError(id, errorCode::methodNotFound, "unknown method " + method);
        return;
    }
    const OpenDocument* document = documentOf(session, params);
    if (document == nullptr) {
        respondError(id, errorCode::invalidParams, "the document is not open");
        return;
    }
    Reply reply = handler(session, *document, params);
    if (reply.errorCode != 0) {
        respondError(id, reply.errorCode, reply.errorMessage);
    } else if (!reply.resultText.empty()) {
        respondText(id, std::move(reply.resultText));
    } else {
        respond(id, std::move(reply.result));
    }
}

void LanguageServer::handleNotification(const std::string& method, const Json& params) {
    if (method == "exit") {
        exitReceived = true;
        return;
    }
    // Before initialize, and after shutdown, notifications are dropped.
    if (!initializeReceived || shutdownReceived) {
        return;
    }
    if (method == "textDocument/didOpen") {
        openDocument(session, params);
    } else if (method == "textDocument/didChange") {
        changeDocument(session, params);
    } else if (method == "textDocument/didClose") {
        std::string closed;
        closeDocument(session, params, closed);
        if (!closed.empty()) {
            notify("textDocument/publishDiagnostics",
                   Json{{"uri", closed}, {"diagnostics", Json::array()}});
        }
    }
}

Json LanguageServer::initialize(const Json& params) {
    session.client = clientCapabilitiesOf(params);
    session.encoding = session.client.encoding;
    return Json{{"capabilities", serverCapabilities(session.client)},
                {"serverInfo", {{"name", "blocklang"}, {"version", BLOCKLANG_VERSION}}}};
}

void LanguageServer::publishDueDiagnostics() {
    for (auto& [uri, document] : session.documents) {
        if (!document.diagnosticsDue() ||
            document.analysisUnless(analysisInterruption) == nullptr) {
            continue;
        }
        // Diagnostics too many for the memory left stay due, and are tried
        // again after the next message, rather than end the session.
        try {
            notify("textDocument/publishDiagnostics",
                   publishDiagnosticsParams(session, uri, document));
            document.markPublished();
        } catch (const std::bad_alloc&) {
            continue;
        } catch (const std::length_error&) {
            continue;
        }
    }
}

void LanguageServer::respond(const Json& id, Json result) {
    outgoing.push_back(
        jsonText(Json{{"jsonrpc", "2.0"}, {"id", id}, {"result", std::move(result)}}));
}

// The text respond would write, made around a result already written: the
// result's text becomes the body in place, without a copy of its size.
void LanguageServer::respondText(const Json& id, std::string result) {
    std::string head = R"({"id":)";
    head += jsonText(id);
    head += R"(,"jsonrpc":"2.0","result":)";
    result.reserve(head.size() + result.size() + 1);
    result.insert(0, head);
    result += '}';
    outgoing.push_back(std::move(result));
}

void LanguageServer::respondError(const Json& id, int code, std::string_view message) {
    outgoing.push_back(
        jsonText(Json{{"jsonrpc", "2.0"},
                      {"id", id},
                      {"error", {{"code", code}, {"message", std::string(message)}}}}));
}

// The client's answer is not waited for: the edit is the client's to make,
// and the changed text comes back as any change does.
void LanguageServer::request(std::string_view method, Json params) {
    outgoing.push_back(jsonText(Json{{"jsonrpc", "2.0"},
                                     {"id", "blocklang/" + std::to_string(++requestsSent)},
                                     {"method", std::string(method)},
                                     {"params", std::move(params)}}));
}

void LanguageServer::notify(std::string_view method, Json params) {
    outgoing.push_back(jsonText(
        Json{{"jsonrpc", "2.0"}, {"method", std::string(method)}, {"params", std::move(params)}}));
}

std::vector<std::string> LanguageServer::takeOutgoing() {
    std::vector<std::string> taken;
    taken.swap(outgoing);
    return taken;
}

std::vector<std::string> LanguageServer::handle(std::string_view body) {
    static_cast<void>(receive(body));
    processQueue();
    return takeOutgoing();
}

}  // namespace blocklang
