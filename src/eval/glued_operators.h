// SPDX-License-Identifier: MIT
// Words that hold an operator glued to other bytes ("a+b", "2*3", "x=1"):
// their author most likely meant several words. These rules decide, in this
// one place, when a diagnostic adds that operators must stand apart as
// words; the messages only say it.
#pragma once

#include <string_view>

namespace blocklang {

/// True when word holds an operator byte or "=" beside other bytes ("a+b",
/// "x=1"); a word of operator bytes alone ("++") is no glued expression.
[[nodiscard]] bool looksGlued(std::string_view word);

/// True when unread, what follows the number read from the start of a word
/// ("*3" of "2*3"), holds an operator.
[[nodiscard]] bool holdsOperator(std::string_view unread);

/// True when "=" is glued in a "VAR" line whose name is name and whose word
/// found in place of "=" is found (empty when none follows): "VAR x=1",
/// "VAR x =1".
[[nodiscard]] bool assignGlued(std::string_view name, std::string_view found);

}  // namespace blocklang
