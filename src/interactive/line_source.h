// SPDX-License-Identifier: MIT
// Where a session's lines come from: typed at a terminal with a prompt and
// line editing, or read plainly from a pipe or a file.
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
    /// the input. prompt is shown where a person types.
    [[nodiscard]] virtual bool nextLine(std::string_view prompt, std::string_view& line) = 0;

protected:
    LineSource(LineSource&&) = default;
    LineSource& operator=(LineSource&&) = default;
    ~LineSource() = default;
};

}  // namespace blocklang
