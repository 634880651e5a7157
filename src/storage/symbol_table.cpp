// SPDX-License-Identifier: MIT
#include "storage/symbol_table.h"

#include <algorithm>
#include <cassert>
#include <utility>

#include "storage/name_sum.h"

namespace blocklang {

// A count below 1 would leave no bucket to hash into; it is raised to 1.
SymbolTable::SymbolTable(std::int32_t bucketCount, const HashKey& key)
    : numberOfBuckets(std::max(bucketCount, 1)), hashKey(key) {
}

std::int32_t SymbolTable::bucketOf(std::string_view name) const {
    return bucketOfSum(nameSum(name), numberOfBuckets);
}

VariableHandle SymbolTable::add(Variable variable, std::uint32_t indexHash) {
    assert(indexHash == keyed(variable.name).keyedHash);
    assert(!lookup(KeyedName{variable.name, indexHash}));
    const auto bucket = static_cast<std::uint32_t>(bucketOf(variable.name));
    // The index makes its room first: once the pool holds the node, nothing
    // is left that can fail.
    nameIndex.reserve(pool.size() + 1);
    const NodeIndex node = pool.add(bucket, std::move(variable));
    nameIndex.insert(indexHash, node);
    return VariableHandle(node);
}

VariableHandle SymbolTable::addStoredAt(Variable variable, std::uint64_t moment) {
    const std::uint32_t indexHash = keyed(variable.name).keyedHash;
    assert(!lookup(KeyedName{variable.name, indexHash}));
    const auto bucket = static_cast<std::uint32_t>(bucketOf(variable.name));
    nameIndex.reserve(pool.size() + 1);
    const NodeIndex node = pool.addStoredAt(bucket, std::move(variable), moment);
    nameIndex.insert(indexHash, node);
    return VariableHandle(node);
}

void SymbolTable::remove(VariableHandle handle) {
    assert(handle);
    nameIndex.erase(keyed(variable(handle).name).keyedHash, handle.node);
    pool.erase(handle.node);
}

}  // namespace blocklang
