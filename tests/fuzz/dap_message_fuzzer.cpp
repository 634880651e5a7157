// SPDX-License-Identifier: MIT
// libFuzzer target: the fuzz input is what a client writes to the debug
// adapter's standard input. The adapter reads it with the language
// server's message reader (whose own target cuts the framing hard); this
// one reaches the requests. A session is opened first on a program of the
// tree (always: a launch the fuzzer wrote could name a file that blocks, as
// /proc/kmsg does, and a second launch is refused), stopped at its entry,
// with three breakpoints (one plain, one with a condition, one that logs),
// so that stepping, going back, the scopes and the console are reached.
// The bytes are fed in pieces whose sizes the first byte chooses, and each
// motion runs to its stop between two pieces, as the native adapter runs
// its slices between two reads.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "dap/debug_session.h"
#include "dap/message_delivery.h"
#include "framing/message_frame.h"

namespace {

void openSession(blocklang::MessageReader& reader) {
    reader.feed(
        blocklang::framed(R"({"seq":1,"type":"request","command":"initialize","arguments":{}})"));
    reader.feed(blocklang::framed(
        R"({"seq":2,"type":"request","command":"launch","arguments":{"program":")" BLOCKLANG_FUZZ_PROGRAM
        R"(","stopOnEntry":true}})"));
    reader.feed(
        blocklang::framed(R"({"seq":3,"type":"request","command":"setBreakpoints","arguments":)"
                          R"({"source":{"path":")" BLOCKLANG_FUZZ_PROGRAM R"("},"breakpoints":)"
                          R"([{"line":9},{"line":12,"condition":"total"},)"
                          R"({"line":7,"logMessage":"total {total}"}]}})"));
    reader.feed(blocklang::framed(R"({"seq":4,"type":"request","command":"configurationDone"})"));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::uint8_t choice = data[0];
    const std::string_view stream(reinterpret_cast<const char*>(data + 1), size - 1);
    blocklang::DebugSession session;
    blocklang::MessageReader reader;
    openSession(reader);
    const std::size_t piece = static_cast<std::size_t>(choice) + 1;
    for (std::size_t at = 0; at <= stream.size() && !session.isFinished(); at += piece) {
        reader.feed(stream.substr(at, piece));
        blocklang::deliverMessages(reader, session);
        while (session.isRunning()) {
            session.runSlice();
        }
        static_cast<void>(session.takeOutgoing());
    }
    return 0;
}
