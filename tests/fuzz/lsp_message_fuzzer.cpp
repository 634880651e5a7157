// SPDX-License-Identifier: MIT
// libFuzzer target: the fuzz input is what a client writes to the language
// server's standard input. The bytes are fed to the message reader in
// pieces whose sizes the input's first byte chooses, each whole message
// goes to the server, and the server's queue is processed after each
// piece, as the native server does between reads. Unless the first byte
// says otherwise, an initialize comes first, so that the fuzzer reaches the
// handlers and not only the lifecycle's refusals; another bit of it picks a
// client of every feature or of none.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "lsp/language_server.h"
#include "lsp/message_stream.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::uint8_t choice = data[0];
    const std::string_view stream(reinterpret_cast<const char*>(data + 1), size - 1);
    blocklang::LanguageServer server;
    blocklang::MessageReader reader;
    if ((choice & 0x80U) == 0) {
        // A client of every feature, or of none: the handlers answer each in
        // its own forms.
        reader.feed(blocklang::framed(
            (choice & 0x40U) != 0
                ? R"({"jsonrpc":"2.0","id":0,"method":"initialize","params":{"capabilities":{)"
                  R"("workspace":{"applyEdit":true},"textDocument":{)"
                  R"("hover":{"contentFormat":["markdown"]},)"
                  R"("documentSymbol":{"hierarchicalDocumentSymbolSupport":true},)"
                  R"("codeAction":{"codeActionLiteralSupport":{}},)"
                  R"("publishDiagnostics":{"relatedInformation":true,"tagSupport":{"valueSet":[1]}},)"
                  R"("semanticTokens":{"requests":{"full":true}},"inlayHint":{}}}}})"
                : R"({"jsonrpc":"2.0","id":0,"method":"initialize","params":{"capabilities":{}}})"));
    }
    const std::size_t piece = (choice & 0x7FU) + 1;
    for (std::size_t at = 0; at < stream.size() && !server.exited(); at += piece) {
        reader.feed(stream.substr(at, piece));
        std::string unanswered;
        blocklang::deliverMessages(reader, server, unanswered);
        server.processQueue();
        static_cast<void>(server.takeOutgoing());
    }
    return 0;
}
