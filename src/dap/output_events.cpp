// SPDX-License-Identifier: MIT
#include "dap/output_events.h"

#include "report/gnu_format.h"

namespace blocklang {
namespace {

// Above this many bytes of values an event goes out at once, so that a
// long run's output arrives as it runs and no buffer grows without bound.
constexpr std::size_t largestEvent = std::size_t{1} << 16;

}  // namespace

void OutputEvents::value(std::int32_t value) {
    values += std::to_string(value);
    values += '\n';
    if (values.size() >= largestEvent) {
        flush();
    }
}

void OutputEvents::report(const Diagnostic& diagnostic) {
    reported.clear();
    appendGnuReport(shownName, diagnostic, GnuStyle{}, reported);
    if (!reported.empty()) {
        send("stderr", reported);
    }
}

void OutputEvents::flush() {
    if (values.empty()) {
        return;
    }
    queue.push_back(eventOf("output", {{"category", "stdout"}, {"output", values}}, seq));
    values.clear();
}

void OutputEvents::send(std::string_view category, std::string_view text) {
    flush();
    queue.push_back(eventOf("output", {{"category", category}, {"output", text}}, seq));
}

}  // namespace blocklang
