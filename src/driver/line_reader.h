// SPDX-License-Identifier: MIT
// Lines read from a file descriptor, or taken from a text in memory: the
// line source of program files, of standard input and of the playground.
//
// Lines are cut at line feeds; a carriage return directly before a line feed
// belongs to the terminator, and the last line need not end with a line
// feed. A file is read in blocks into one buffer that grows only to hold the
// longest line, so memory does not grow with the length of the file.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

#include "driver/line_source.h"

namespace blocklang {

class LineReader final : public LineSource {
public:
    /// Reads the lines of the open file descriptor file, which it does not
    /// close; a negative descriptor yields no lines, as an empty file does.
    explicit LineReader(int file);

    /// Yields the lines of text, which must outlive the reader.
    explicit LineReader(std::string_view text);

    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;
    ~LineReader() = default;

    /// Sets line to the next line and returns true; the view stays valid
    /// until the next call. Returns false at the end of the input, and from
    /// then on, also after a read error.
    [[nodiscard]] bool nextLine(std::string_view& line) override;

    /// The bytes read ahead but not yet yielded as lines, after one read of
    /// the first block when nothing has been read yet. Reads at most once, so
    /// a terminal or a pipe gives what it has at hand and nothing waits.
    [[nodiscard]] std::string_view readAhead();

    /// The errno of the read that failed (ENOMEM for a line too long for the
    /// memory left), or 0 when every read succeeded.
    [[nodiscard]] int readError() const { return error; }

private:
    /// Reads the next block after the unread bytes. Returns false at the end
    /// of the file, on a read error, and when the buffer cannot grow.
    bool readMore();

    /// Makes room for a block after the unread bytes, first by moving them to
    /// the front of the buffer, then by growing it. Returns false, with the
    /// unread bytes kept, when there is no memory for a larger buffer.
    [[nodiscard]] bool makeRoom();

    /// The first line feed in the unread bytes not searched yet, or null.
    [[nodiscard]] const char* findLineFeed() const;

    static constexpr std::size_t blockSize = std::size_t{64} * 1024;

    int fd;
    // Left uninitialised: only the bytes read into it are ever read.
    std::unique_ptr<char[]> buffer;
    std::size_t bufferSize = 0;
    std::string_view unread;
    std::size_t scanned = 0;  // bytes of unread already searched for a line feed
    bool atEnd;
    int error = 0;
};

/// True when the first bytes of an input show it is no program but a binary
/// file: a NUL byte within its first 8 KiB, as grep and diff decide. No
/// program needs one, and a binary file would make a diagnostic of nearly
/// every line.
[[nodiscard]] bool looksBinary(std::string_view firstBytes);

}  // namespace blocklang
