// SPDX-License-Identifier: MIT
// One variable as the views list it on a line: "name = value", the name
// escaped, two spaces between entries.
#pragma once

#include <string>
#include <string_view>

#include "report/escaped_text.h"
#include "storage/variable.h"

namespace blocklang {

/// Appends separator and variable's entry to out; separator becomes the one
/// that goes between entries.
inline void appendVariableEntry(const Variable& variable, std::string_view& separator,
                                std::string& out) {
    out += separator;
    separator = "  ";
    appendEscaped(variable.name, out);
    out += " = ";
    out += std::to_string(variable.value);
}

}  // namespace blocklang
