// SPDX-License-Identifier: MIT
// Where a run's lines come from. Every front end hands the line loop one
// source: a file or a text (LineReader), lines typed at a terminal, a slice
// of a program being stepped through.
#pragma once

#include <string_view>

namespace blocklang {

class LineSource {
public:
    LineSource() = default;
    LineSource(const LineSource&) = delete;
    LineSource& operator=(const LineSource&) = delete;

    /// Sets line to the next line, without its line end, and returns true;
    /// the view stays valid until the next call. Returns false at the end of
    /// the input, and from then on.
    [[nodiscard]] virtual bool nextLine(std::string_view& line) = 0;

protected:
    LineSource(LineSource&&) = default;
    LineSource& operator=(LineSource&&) = default;
    ~LineSource() = default;
};

}  // namespace blocklang
