// SPDX-License-Identifier: MIT
// Prints what a run's checkpoint costs with many live variables: the time to
// take one and to restore it, beside the time the lines that declared them
// took to run, and the bytes it holds beside the heap the run holds.
//
//   checkpoint_cost [VARIABLES]      (default 1,000,000)
#include <malloc.h>  // mallinfo2

#include <charconv>  // std::from_chars
#include <chrono>
#include <cstdio>
#include <string>

#include "driver/run.h"

namespace {

using Clock = std::chrono::steady_clock;

class NoSink final : public blocklang::RunSink {
public:
    void value(std::int32_t /*value*/) override {}
    void report(const blocklang::Diagnostic& /*diagnostic*/) override {}
};

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    std::size_t variables = 1'000'000;
    if (argc > 1) {
        const std::string_view argument(argv[1]);
        std::from_chars(argument.data(), argument.data() + argument.size(), variables);
    }
    NoSink sink;
    const std::size_t heapBefore = mallinfo2().uordblks;
    blocklang::Run run(sink);
    Clock::time_point start = Clock::now();
    for (std::size_t index = 0; index < variables; ++index) {
        if (index % 1000 == 0) {
            static_cast<void>(run.runLine("START"));
        }
        std::string line = "VAR v";
        line += std::to_string(index);
        line += " = 7";
        static_cast<void>(run.runLine(line));
    }
    const double runTime = millisecondsSince(start);
    const std::size_t runHeap = mallinfo2().uordblks - heapBefore;

    start = Clock::now();
    const blocklang::RunCheckpoint saved = run.checkpoint();
    const double takeTime = millisecondsSince(start);

    NoSink otherSink;
    blocklang::Run other(otherSink);
    start = Clock::now();
    other.restore(saved);
    const double restoreTime = millisecondsSince(start);

    start = Clock::now();
    const bool equal = other.checkpoint() == saved;
    const double compareTime = millisecondsSince(start);

    std::printf(
        "| live variables | run the lines ms | checkpoint ms | restore ms | compare ms |"
        " checkpoint MiB | run's heap MiB |\n|---:|---:|---:|---:|---:|---:|---:|\n");
    std::printf("| %zu | %.1f | %.1f | %.1f | %.1f%s | %.1f | %.1f |\n", variables, runTime,
                takeTime, restoreTime, compareTime, equal ? "" : " (UNEQUAL)",
                static_cast<double>(saved.bytes()) / 1048576.0,
                static_cast<double>(runHeap) / 1048576.0);
    return equal ? 0 : 1;
}
