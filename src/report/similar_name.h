// SPDX-License-Identifier: MIT
// "Did you mean": the live name closest to an undefined word, as compilers
// suggest one. Closeness is the Damerau-Levenshtein distance (optimal string
// alignment: an insertion, a deletion, a substitution or a swap of two
// neighbouring bytes each count 1), and a name is close when that distance
// is at most a third of the word's length, and at least 1, and keeps
// something of the word (one byte for another does not). Of the close names
// the closest wins, and of those the one declared last. A word with an
// operator glued in gets no suggestion: it is an expression.
//
// A search compares each candidate at most once, and a budget shared by the
// searches of one run bounds what all of them cost together: a program of
// many names and many undefined words gets suggestions until the budget is
// spent, and none after, as compilers stop correcting after a number of
// typos.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "eval/diagnostic.h"
#include "storage/symbol_table.h"

namespace blocklang {

/// The Damerau-Levenshtein (optimal string alignment) distance of a and b,
/// or limit + 1 when it is larger than limit.
[[nodiscard]] std::size_t editDistance(std::string_view a, std::string_view b, std::size_t limit);

/// The largest distance at which a name is still close to word.
[[nodiscard]] std::size_t closenessLimit(std::string_view word);

/// How many candidates the searches of one run may still compare.
struct SuggestionBudget {
    std::size_t comparisonsLeft = std::size_t{1} << 22;

    friend bool operator==(const SuggestionBudget&, const SuggestionBudget&) = default;
};

/// The search for the live name closest to an undefined word.
class SimilarNameSearch {
public:
    /// A search for the undefined word, which must outlive it, drawing on
    /// the shared budget.
    SimilarNameSearch(std::string_view undefined, SuggestionBudget& shared);

    /// Weighs candidate, declared at declaredLine; the view must outlive the
    /// search.
    void consider(std::string_view candidate, std::int64_t declaredLine);

    /// The closest name so far, or the empty view when none is close.
    [[nodiscard]] std::string_view best() const { return bestName; }

private:
    std::string_view word;
    SuggestionBudget& budget;
    std::size_t limit;
    std::size_t bestDistance;
    std::int64_t bestLine = 0;
    std::string_view bestName;
    std::vector<std::size_t> rows;  // the distance's rows, kept from one candidate to the next
};

/// The live name of table closest to the undefined word, or the empty view;
/// the view lasts while the name is live.
[[nodiscard]] std::string_view similarLiveName(const SymbolTable& table, std::string_view undefined,
                                               SuggestionBudget& budget);

/// The note after undefined (an undefinedName diagnostic) that names the
/// live name it may misspell.
[[nodiscard]] Diagnostic similarNameNote(const Diagnostic& undefined, std::string_view name);

}  // namespace blocklang
