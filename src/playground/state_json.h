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

#include "storage/scope_stack.h"
#include "storage/symbol_table.h"

namespace blocklang {

/// Appends [n,..]: the number of variables in each bucket.
void appendBucketSizesJson(const SymbolTable& table, std::string& out);

/// Appends [{"name":..,"value":..,"line":..},..]: at most count variables of
/// the bucket at index, from the one at position first (0 is the newest).
void appendBucketJson(const SymbolTable& table, std::int32_t index, std::size_t first,
                      std::size_t count, std::string& out);

/// Appends [n,..]: the number of names each open block declared, the
/// outermost first.
void appendBlockSizesJson(const ScopeStack& scopes, std::string& out);

/// Appends [name,..]: at most count names the block at level declared,
/// from the one at position first (0 is the newest).
void appendBlockJson(const ScopeStack& scopes, std::size_t level, std::size_t first,
                     std::size_t count, std::string& out);

}  // namespace blocklang
