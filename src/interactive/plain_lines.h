// SPDX-License-Identifier: MIT
// Lines read plainly from a descriptor that is no terminal: no prompt, no
// editing, no history, so that the mode works in pipelines and scripts.
#pragma once

#include "driver/line_reader.h"
#include "interactive/line_source.h"

namespace blocklang {

class PlainLines final : public LineSource {
public:
    /// Reads the open descriptor fd, which it does not close.
    explicit PlainLines(int fd) : reader(fd) {}

    [[nodiscard]] bool nextLine(std::string_view /*prompt*/, std::string_view& line) override {
        return reader.nextLine(line);
    }

    /// The errno of the read that failed, or 0.
    [[nodiscard]] int readError() const { return reader.readError(); }

private:
    LineReader reader;
};

}  // namespace blocklang
