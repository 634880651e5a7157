// SPDX-License-Identifier: MIT
// Cuts the bytes of a stream into messages framed as the protocol frames
// them: header fields ("Content-Length: N"), a blank line, then N bytes of
// body. A bad header is reported and skipped, and the reader finds the next
// header, so that one broken message does not end the session.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace blocklang {

class MessageReader {
public:
    /// The largest body taken; a longer one is skipped and reported.
    static constexpr std::size_t largestBody = std::size_t{256} << 20;

    enum class Result {
        message,    // body holds the next message's bytes
        badHeader,  // problem says what was wrong; those bytes are skipped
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
    [[nodiscard]] bool holdsPartial() const { return !buffer.empty() || skipping != 0; }

private:
    [[nodiscard]] Result readHeader(std::string& body, std::string& problem);

    std::string buffer;
    std::size_t skipping = 0;   // bytes of a refused body still to drop
    bool skippedBytes = false;  // bytes outside a message were reported since the last header
};

}  // namespace blocklang
