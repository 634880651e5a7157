// SPDX-License-Identifier: MIT
// Standard output through one buffer of our own, written with write(2).
//
// The classic session flushes after every value and diagnostic. Script mode
// flushes after every line only on a terminal; into a file or a pipe it
// writes when the buffer is full, before anything goes to standard error,
// and at the end, so a million values cost a few hundred writes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

namespace blocklang {

class Output {
public:
    enum class Flush { eachLine, whenFull };

    /// Writes to the open descriptor fd, which it does not close.
    Output(int descriptor, Flush whenToFlush);
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;
    ~Output() = default;

    /// Appends bytes; on a terminal policy, a completed line is written out.
    void write(std::string_view bytes);

    /// Appends value and a newline. A value is written straight into the
    /// buffer: script mode prints a million of them in a run.
    void writeValueLine(std::int32_t value);

    /// Writes out everything buffered. After a write has failed, drops what
    /// is buffered and everything written later.
    void flush();

    /// The errno of the first write that failed, or 0.
    [[nodiscard]] int error() const { return failure; }

private:
    static constexpr std::size_t capacity = std::size_t{64} * 1024;

    int fd;
    Flush policy;
    // Left uninitialised: only the bytes written are ever read.
    std::unique_ptr<char[]> buffer;
    std::size_t used = 0;
    int failure = 0;
};

/// Writes text to standard output at once; returns 0, or 2 with a message on
/// standard error when it cannot be written (for --help and --version).
[[nodiscard]] int writeOutput(std::string_view text);

/// Says on standard error that standard output cannot be written, for the
/// errno error; returns 2, the exit status that follows.
[[nodiscard]] int reportUnwritableOutput(int error);

/// Writes text to standard error at once (stderr has no buffer of ours);
/// a failure is ignored, as there is nowhere left to report it.
void writeError(std::string_view text);

}  // namespace blocklang
