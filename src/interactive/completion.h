// SPDX-License-Identifier: MIT
// What Tab offers for the word before the cursor: what the line's completer
// says may go there (the keywords and the live names at a line's start, the
// live names where an expression goes, the update words after an update
// line's name), and the commands at the line's very start.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "storage/symbol_table.h"

namespace blocklang {

struct Completion {
    std::size_t wordStart = 0;            // where the word being completed begins
    std::vector<std::string> candidates;  // sorted, each once
};

/// The words that begin with the part of a word that lies before cursor in
/// line (all of them when the cursor follows a blank).
[[nodiscard]] Completion completionsAt(std::string_view line, std::size_t cursor,
                                       const SymbolTable& table);

/// The longest beginning that every candidate shares; empty for none.
[[nodiscard]] std::string_view commonPrefix(const std::vector<std::string>& candidates);

/// The list that Tab shows of candidates, on a line of its own below the
/// typed line: "\ntop  total\n", each candidate escaped as a diagnostic
/// shows a name.
[[nodiscard]] std::string candidateList(const std::vector<std::string>& candidates);

}  // namespace blocklang
