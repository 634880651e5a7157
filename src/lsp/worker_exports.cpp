// SPDX-License-Identifier: MIT
// The language server for the page's Web Worker: the same core as
// `blocklang --lsp`, handed one message body at a time. A server is a
// pointer that the worker gives back with each call and frees with
// blocklang_lsp_free.
//
// blocklang_lsp_handle answers with the bodies to send as one JSON array
// (each body is a JSON value, so joining them with commas is the array);
// the text stays valid until the next call on the same server. No exception
// leaves a call: when memory runs out, the message is dropped and nothing
// is sent, as a server would that had not heard it.
#include <cstddef>
#include <new>  // std::bad_alloc
#include <numeric>
#include <string>
#include <string_view>
#include <vector>

#include "lsp/language_server.h"

namespace {

struct WorkerServer {
    blocklang::LanguageServer server;
    std::string answer;  // the last array handed out
};

std::string joinedAsArray(const std::vector<std::string>& bodies) {
    std::string array;
    array.reserve(std::accumulate(
        bodies.begin(), bodies.end(), std::size_t{2},
        [](std::size_t size, const std::string& body) { return size + body.size() + 1; }));
    array += '[';
    for (const std::string& body : bodies) {
        if (array.size() > 1) {
            array += ',';
        }
        array += body;
    }
    array += ']';
    return array;
}

}  // namespace

extern "C" {

/// A new server, or null when there is no memory for one.
WorkerServer* blocklang_lsp_new() {
    return new (std::nothrow) WorkerServer;
}

/// Handles the message body [body, body + length) (UTF-8 JSON) and returns
/// the bodies to send as a JSON array, NUL-terminated.
const char* blocklang_lsp_handle(WorkerServer* handle, const char* body, std::size_t length) {
    if (handle == nullptr) {
        return "[]";
    }
    try {
        handle->answer = joinedAsArray(handle->server.handle(std::string_view(body, length)));
    } catch (const std::bad_alloc&) {
        handle->answer.clear();
        handle->answer.shrink_to_fit();
        return "[]";
    }
    return handle->answer.c_str();
}

/// True once the client has sent "exit".
int blocklang_lsp_exited(const WorkerServer* handle) {
    return handle == nullptr || handle->server.exited() ? 1 : 0;
}

void blocklang_lsp_free(WorkerServer* handle) {
    delete handle;
}

}  // extern "C"
