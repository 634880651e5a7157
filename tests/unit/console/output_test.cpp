// SPDX-License-Identifier: MIT
#include "console/output.h"

#include <fcntl.h>   // ::fcntl
#include <unistd.h>  // ::pipe, ::read, ::close

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

namespace blocklang {
namespace {

// A pipe whose reading end never blocks, to see what has been written so far.
class Pipe {
public:
    // With O_NONBLOCK a read from the empty pipe fails at once; without it the test would wait
    // forever for output that is still held back.
    Pipe() {
        EXPECT_EQ(::pipe(ends), 0);
        EXPECT_EQ(::fcntl(ends[0], F_SETFL, O_NONBLOCK), 0);
    }
    // A copy would close the same two descriptors a second time.
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;
    ~Pipe() {
        ::close(ends[0]);
        ::close(ends[1]);
    }

    [[nodiscard]] int writeEnd() const { return ends[1]; }

    // Drains the pipe, so each call gives only what arrived since the call before.
    std::string written() {
        std::string text;
        char chunk[4096];
        for (ssize_t got = 0; (got = ::read(ends[0], chunk, sizeof chunk)) > 0;) {
            text.append(chunk, static_cast<std::size_t>(got));
        }
        return text;
    }

private:
    int ends[2] = {-1, -1};
};

TEST(Output, OnATerminalEachLineIsWrittenAtOnce) {
    Pipe pipe;
    Output out(pipe.writeEnd(), Output::Flush::eachLine);
    out.write("no line end yet");
    EXPECT_EQ(pipe.written(), "");
    // The line end sends out the text held so far together with the value, in the order written.
    out.writeValueLine(-42);
    EXPECT_EQ(pipe.written(), "no line end yet-42\n");
}

TEST(Output, OtherwiseOnlyAFullBufferOrAFlushWrites) {
    Pipe pipe;
    Output out(pipe.writeEnd(), Output::Flush::whenFull);
    std::string expected;
    for (std::int32_t value = 0; value < 1000; ++value) {
        out.writeValueLine(value);
        expected += std::to_string(value) + "\n";
    }
    // The thousand lines come to 3,890 bytes, which the buffer holds.
    EXPECT_EQ(pipe.written(), "");
    out.flush();
    EXPECT_EQ(pipe.written(), expected);
    // A buffer's worth goes out in one write, in order.
    const std::string big(40000, 'x');
    // The second write finds no room beside the first, so the first goes out and the second waits
    // for the flush. The pipe is read in between because both together, 80,000 bytes, exceed a
    // Linux pipe's usual 65,536 and the write would block.
    out.write(big);
    out.write(big);
    EXPECT_EQ(pipe.written(), big);
    out.flush();
    EXPECT_EQ(pipe.written(), big);
}

TEST(Output, AFailedWriteIsKeptAndLaterOutputDropped) {
    // On Linux, each write to this device fails with ENOSPC.
    const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
    ASSERT_GE(full, 0);
    Output out(full, Output::Flush::whenFull);
    out.write("lost\n");
    out.flush();
    EXPECT_EQ(out.error(), ENOSPC);
    out.write("also lost\n");
    out.flush();
    EXPECT_EQ(out.error(), ENOSPC);
    ::close(full);
}

}  // namespace
}  // namespace blocklang
