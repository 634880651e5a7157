// SPDX-License-Identifier: MIT
// What the program writes, as the protocol's output events: values on
// "stdout", diagnostics on "stderr" in the GNU form script mode writes to
// standard error (no caret, no colour, as into a file). Values are gathered
// and sent as one event before the next diagnostic or stop, so that a run
// of a million PRINT lines is not a million events, and the events' texts,
// put end to end, are script mode's bytes.
#pragma once

#include <string>
#include <string_view>
#include <utility>  // std::move
#include <vector>

#include "dap/protocol.h"
#include "eval/run_sink.h"

namespace blocklang {

class OutputEvents final : public RunSink {
public:
    /// Events go to outgoing, numbered by numbers; diagnostics name
    /// fileName, as script mode names the file it was given.
    OutputEvents(std::vector<Json>& outgoing, MessageNumbers& numbers, std::string fileName)
        : queue(outgoing), seq(numbers), shownName(std::move(fileName)) {}

    void value(std::int32_t value) override;
    void report(const Diagnostic& diagnostic) override;

    /// Sends the values gathered, if any.
    void flush();

    /// Sends text in the category (flushing the values before it).
    void send(std::string_view category, std::string_view text);

    [[nodiscard]] const std::string& fileName() const { return shownName; }

private:
    std::vector<Json>& queue;
    MessageNumbers& seq;
    std::string shownName;
    std::string values;
    std::string reported;  // one diagnostic's text, reused
};

}  // namespace blocklang
