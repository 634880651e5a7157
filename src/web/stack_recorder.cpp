// SPDX-License-Identifier: MIT
#include "web/stack_recorder.h"

#include "web/json_text.h"

namespace blocklang {

// Appends one JSON object per call to steps, with the operands as an array of numbers and the
// operators as one byte string. The comma goes before an object, so steps stays a comma-separated
// run without enclosing brackets.
void StackRecorder::stacks(std::string_view word, std::span<const std::int32_t> operands,
                           std::string_view operators) {
    if (!steps.empty()) {
        steps += ',';
    }
    steps += '{';
    appendJsonKey("word", steps);
    appendJsonBytes(word, steps);
    steps += ',';
    appendJsonKey("operands", steps);
    steps += '[';
    for (std::size_t index = 0; index < operands.size(); ++index) {
        if (index != 0) {
            steps += ',';
        }
        appendJsonNumber(operands[index], steps);
    }
    steps += "],";
    appendJsonKey("operators", steps);
    appendJsonBytes(operators, steps);
    steps += '}';
}

}  // namespace blocklang
