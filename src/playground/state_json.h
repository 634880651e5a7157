// SPDX-License-Identifier: MIT
// What the core holds, as JSON for the page's drawing: the table's buckets
// with their variables in list order, newest first, and the open blocks
// with the names each declared, newest first. Read through the table's and
// the scope stack's own visitors, so that the drawing is the data. The page
// draws only what is in view, so it asks for the sizes first and then for
// the slices it shows: a table of 100,000 variables costs a step no more
// JSON than a table of ten.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "storage/scope_stack.h"
#include "storage/symbol_table.h"

namespace blocklang {

/// The table's buckets in list order as they were when taken. The table
/// orders a bucket only when it is visited, at the cost of a pass over all
/// its variables, so the page's many slices of one step read a copy made
/// once for that step.
class TableSnapshot {
public:
    /// Copies every bucket of table, newest first.
    void take(const SymbolTable& table);

    /// Appends [n,..]: the number of variables in each bucket.
    void appendSizesJson(std::string& out) const;

    /// Appends [{"name":..,"value":..,"line":..,"sum":..},..]: at most count variables
    /// of the bucket at index, from the one at position first (0 is the newest).
    void appendBucketJson(std::int32_t index, std::size_t first, std::size_t count,
                          std::string& out) const;

private:
    std::vector<std::vector<Variable>> buckets;
};

/// Appends [n,..]: the number of variables each open block declared, the
/// outermost first.
void appendBlockSizesJson(const ScopeStack& scopes, const SymbolTable& table, std::string& out);

/// Appends [name,..]: at most count names of the variables of table that the
/// block at level declared, from the one at position first (0 is the newest).
void appendBlockJson(const ScopeStack& scopes, const SymbolTable& table, std::size_t level,
                     std::size_t first, std::size_t count, std::string& out);

}  // namespace blocklang
