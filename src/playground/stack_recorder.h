// SPDX-License-Identifier: MIT
// Records the evaluator's two stacks word by word while it watches one
// line, as JSON members: {"word":..,"operands":[..],"operators":".."}.
// Only the first wordLimit words are kept, and the rest counted: a line
// of a million words would otherwise hand the page gigabytes of stacks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "eval/run_observer.h"

namespace blocklang {

class StackRecorder final : public RunObserver {
public:
    StackRecorder() : RunObserver(RunObserver::watchStacks) {}

    void stacks(std::string_view word, std::span<const std::int32_t> operands,
                std::string_view operators) override;

    /// The most words whose stacks are kept.
    static constexpr std::size_t wordLimit = 2000;

    /// Forgets what was recorded.
    void clear() {
        steps.clear();
        kept = 0;
        leftOut = 0;
    }

    /// What was recorded since the last clear, as the members of a JSON array.
    [[nodiscard]] const std::string& json() const { return steps; }

    /// The number of words past wordLimit whose stacks were not kept.
    [[nodiscard]] std::size_t wordsLeftOut() const { return leftOut; }

private:
    std::string steps;
    std::size_t kept = 0;
    std::size_t leftOut = 0;
};

}  // namespace blocklang
