// SPDX-License-Identifier: MIT
#include "lsp/language_server.h"

#include <algorithm>
#include <utility>  // std::move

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
        return true;  // a response to the server, which waits for none
    }
    if (message["method"] == "$/cancelRequest") {
        cancel(message.value("params", Json::object()));
        return true;
    }
    queue.push_back(std::move(message));
    return true;
}

void LanguageServer::rejectHeader(std::string_view problem) {
    respondError(nullptr, errorCode::invalidRequest, problem);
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
// shape they missed from ending the session.
void LanguageServer::dispatch(const Json& message) {
    const auto& method = message["method"].get_ref<const std::string&>();
    const Json params = message.value("params", Json(nullptr));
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
        if (document.diagnosticsDue()) {
            notify("textDocument/publishDiagnostics",
                   publishDiagnosticsParams(session, uri, document));
            document.markPublished();
        }
    }
}

void LanguageServer::respond(const Json& id, Json result) {
    outgoing.push_back(
        jsonText(Json{{"jsonrpc", "2.0"}, {"id", id}, {"result", std::move(result)}}));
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
