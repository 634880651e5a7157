// SPDX-License-Identifier: MIT
// What the console session reads from standard input besides the program:
// the file name and the final key. read(2) on a buffer of our own, so that
// the session needs no stream library and its start-up cost.
#pragma once

#include <array>
#include <cstddef>
#include <string>

namespace blocklang {

class StandardInput {
public:
    StandardInput() = default;
    StandardInput(const StandardInput&) = delete;
    StandardInput& operator=(const StandardInput&) = delete;

    /// Sets line to the bytes up to the next line feed, which is consumed
    /// and not kept (a carriage return is kept); at the end of the input,
    /// to the bytes left, possibly none.
    void readLine(std::string& line);

    /// Waits for the first byte that is not white space, and consumes it;
    /// returns at once at the end of the input or on a read error.
    void awaitKey();

private:
    /// Reads the next block; false at the end of the input or on an error.
    bool refill();

    // As many bytes a read as the console session always took, so that a
    // program named /dev/stdin finds the same bytes left over.
    std::array<char, 8191> buffer{};
    std::size_t next = 0;
    std::size_t end = 0;
};

}  // namespace blocklang
