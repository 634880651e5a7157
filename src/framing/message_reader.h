// SPDX-License-Identifier: MIT
// Cuts the bytes of a stream into messages framed as the protocol frames
// them: header fields ("Content-Length: N"), a blank line, then N bytes of
// body. A bad header is reported and skipped, and the reader finds the next
// header, so that one broken message does not end the session: a header
// without its blank line, without a Content-Length or with two, and a
// length above the largest body taken. Nothing waits for a body it refused,
// so a wrong length never swallows the messages after it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace blocklang {

class MessageReader {
public:
    /// The largest body taken, 64 MiB; a longer one is reported, and the
    /// reader goes on at the next header.
    static constexpr std::size_t largestBody = std::size_t{64} << 20;

    enum class Result {
        message,    // body holds the next message's bytes
        badHeader,  // problem says what was wrong; those bytes are skipped, and body
                    // holds what may be the refused message's body, or nothing
        needMore,   // nothing whole is buffered
    };

    /// Appends bytes read from the stream.
    void feed(std::string_view bytes);

    /// Takes the next message or the next problem from what was fed.
    [[nodiscard]] Result next(std::string& body, std::string& problem);

    /// For a body that turned out not to be one message: when it holds the
    /// beginning of another header ("Content-Length:"), cuts body there and
    /// gives the bytes from there back to the reader, and returns true.
    /// This recovers the next message after a Content-Length too large.
    bool takeBackHeader(std::string& body);

    /// True when bytes are buffered that do not make a message yet.
    [[nodiscard]] bool holdsPartial() const { return !buffer.empty(); }

private:
    [[nodiscard]] Result readHeader(std::string& body, std::string& problem);
    [[nodiscard]] Result refuse(std::size_t bodyStart, std::size_t length, std::string& body);

    std::string buffer;
    bool skippedBytes = false;  // bytes outside a message were reported since the last header
};

}  // namespace blocklang
