// SPDX-License-Identifier: MIT
// A window on the evaluator's two stacks, for front ends that show how an
// expression is evaluated (the playground). Nothing watches in a plain run,
// and then the evaluator keeps no more than it needs to compute.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace blocklang {

class EvaluationObserver {
public:
    EvaluationObserver() = default;
    EvaluationObserver(const EvaluationObserver&) = delete;
    EvaluationObserver& operator=(const EvaluationObserver&) = delete;

    /// Called after each word of an expression has been handled (pushed, or
    /// pushed after the reductions it caused), and once more with an empty
    /// word after the final reductions of an expression that has a value.
    /// operands is bottom first; operators holds one character per pending
    /// operator, bottom first.
    virtual void stacks(std::string_view word, std::span<const std::int32_t> operands,
                        std::string_view operators) = 0;

protected:
    EvaluationObserver(EvaluationObserver&&) = default;
    EvaluationObserver& operator=(EvaluationObserver&&) = default;
    ~EvaluationObserver() = default;
};

}  // namespace blocklang
