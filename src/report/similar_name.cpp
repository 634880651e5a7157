// SPDX-License-Identifier: MIT
#include "report/similar_name.h"

#include <algorithm>  // std::min, std::max
#include <vector>

#include "eval/glued_operators.h"

namespace blocklang {

namespace {

// editDistance in rows that the caller keeps, so that a search of many
// candidates allocates once.
std::size_t distanceIn(std::string_view a, std::string_view b, std::size_t limit,
                       std::vector<std::size_t>& rows) {
    const std::size_t apart = a.size() > b.size() ? a.size() - b.size() : b.size() - a.size();
    if (apart > limit) {
        return limit + 1;
    }
    // Three rows of the distance matrix: two back, one back, and this one.
    const std::size_t width = b.size() + 1;
    rows.assign(3 * width, 0);
    std::size_t* twoBack = rows.data();
    std::size_t* previous = twoBack + width;
    std::size_t* current = previous + width;
    for (std::size_t j = 0; j <= b.size(); ++j) {
        previous[j] = j;
    }
    for (std::size_t i = 1; i <= a.size(); ++i) {
        current[0] = i;
        std::size_t rowLeast = current[0];
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t substitution = a[i - 1] == b[j - 1] ? 0 : 1;
            std::size_t distance =
                std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + substitution});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
                distance = std::min(distance, twoBack[j - 2] + 1);
            }
            current[j] = distance;
            rowLeast = std::min(rowLeast, distance);
        }
        // Every later row is at least this row's least value.
        if (rowLeast > limit) {
            return limit + 1;
        }
        std::size_t* const spent = twoBack;
        twoBack = previous;
        previous = current;
        current = spent;
    }
    return std::min(previous[b.size()], limit + 1);
}

}  // namespace

std::size_t editDistance(std::string_view a, std::string_view b, std::size_t limit) {
    std::vector<std::size_t> rows;
    return distanceIn(a, b, limit, rows);
}

std::size_t closenessLimit(std::string_view word) {
    return std::max<std::size_t>(1, word.size() / 3);
}

SimilarNameSearch::SimilarNameSearch(std::string_view undefined, SuggestionBudget& shared)
    : word(undefined),
      budget(shared),
      // A word with an operator glued in ("total+1") is an expression, which
      // its own warning explains; a name close to it would lead astray.
      limit(looksGlued(undefined) ? 0 : closenessLimit(undefined)),
      bestDistance(limit + 1) {
}

void SimilarNameSearch::consider(std::string_view candidate, std::int64_t declaredLine) {
    if (budget.comparisonsLeft == 0) {
        return;
    }
    --budget.comparisonsLeft;
    const std::size_t distance = distanceIn(word, candidate, limit, rows);
    // One byte for another keeps nothing of the word: no likely misspelling.
    if (distance == 0 || distance > limit || distance >= std::max(word.size(), candidate.size())) {
        return;
    }
    if (distance < bestDistance || (distance == bestDistance && declaredLine > bestLine)) {
        bestDistance = distance;
        bestLine = declaredLine;
        bestName = candidate;
    }
}

// The table holds exactly the names live at the line being run.
std::string_view similarLiveName(const SymbolTable& table, std::string_view undefined,
                                 SuggestionBudget& budget) {
    SimilarNameSearch search(undefined, budget);
    table.visitAll([&](const Variable& variable) {
        search.consider(variable.name, variable.declaredLine);
        return budget.comparisonsLeft > 0;
    });
    return search.best();
}

Diagnostic similarNameNote(const Diagnostic& undefined, std::string_view name) {
    Diagnostic note = undefined;
    note.kind = DiagnosticKind::similarName;
    note.lineText = {};  // a note shows no source line of its own
    note.suggestion = name;
    return note;
}

}  // namespace blocklang
