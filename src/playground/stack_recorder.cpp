// SPDX-License-Identifier: MIT
#include "playground/stack_recorder.h"

#include "playground/json_text.h"

namespace blocklang {

// Each call turns the stacks after one word into one JSON object at the end of steps, so the text
// grows in the order the calls come.
void StackRecorder::stacks(std::string_view word, std::span<const std::int32_t> operands,
                           std::string_view operators) {
    // With wordLimit at 2000, word 2001 leaves steps unchanged and makes leftOut 1.
    if (kept == wordLimit) {
        ++leftOut;
        return;
    }
    ++kept;
    openJson('{', steps);
    appendJsonKey("word", steps);
    appendJsonBytes(word, steps);
    appendJsonKey("operands", steps);
    openJson('[', steps);
    for (const std::int32_t operand : operands) {
        appendJsonNumber(operand, steps);
    }
    closeJson(']', steps);
    appendJsonKey("operators", steps);
    appendJsonBytes(operators, steps);
    closeJson('}', steps);
}

}  // namespace blocklang
