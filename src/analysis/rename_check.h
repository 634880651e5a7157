// SPDX-License-Identifier: MIT
// Whether a variable can take a new name without changing what the program
// does: the new name must be read as a name (one word, not a keyword, not a
// number or an operator, without a control character), and no other name
// of that spelling may be live, or be used, anywhere in the variable's life.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "analysis/analysis.h"

namespace blocklang {

/// Why declaration cannot be renamed newName, or the empty string when it can.
[[nodiscard]] std::string renameProblem(const Analysis& analysis, std::uint32_t declaration,
                                        std::string_view newName);

}  // namespace blocklang
