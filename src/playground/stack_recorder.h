// SPDX-License-Identifier: MIT
// Records the evaluator's two stacks word by word while it watches one
// line, as JSON members: {"word":..,"operands":[..],"operators":".."}.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "eval/evaluation_observer.h"

namespace blocklang {

class StackRecorder final : public EvaluationObserver {
public:
    StackRecorder() = default;

    void stacks(std::string_view word, std::span<const std::int32_t> operands,
                std::string_view operators) override;

    /// Forgets what was recorded.
    void clear() { steps.clear(); }

    /// What was recorded since the last clear, as the members of a JSON array.
    [[nodiscard]] const std::string& json() const { return steps; }

private:
    std::string steps;
};

}  // namespace blocklang
