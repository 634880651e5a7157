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

std::int32_t SymbolTable::hash(std::string_view name) const {
    return static_cast<std::int32_t>(bucketOf(nameSum(name)));
}

std::uint32_t SymbolTable::bucketOf(std::int32_t sum) const {
    // A negative sum (bytes above 0x7F, or a long name) leaves a negative
    // truncating remainder; one more bucket count brings it into range.
    const std::int32_t remainder = sum % numberOfBuckets;
    return static_cast<std::uint32_t>(remainder < 0 ? remainder + numberOfBuckets : remainder);
}

VariableHandle SymbolTable::add(Variable variable, std::uint32_t indexHash) {
    assert(indexHash == hashed(variable.name).hash);
    assert(!lookup(HashedName{variable.name, indexHash}));
    const std::uint32_t bucket = bucketOf(nameSum(variable.name));
    // The index makes its room first: once the pool holds the node, nothing
    // is left that can fail.
    nameIndex.reserve(pool.size() + 1);
    const NodeIndex node = pool.add(bucket, std::move(variable));
    nameIndex.insert(indexHash, node);
    return VariableHandle(node);
}

VariableHandle SymbolTable::addStoredAt(Variable variable, std::uint64_t moment) {
    const std::uint32_t indexHash = hashed(variable.name).hash;
    assert(!lookup(HashedName{variable.name, indexHash}));
    const std::uint32_t bucket = bucketOf(nameSum(variable.name));
    nameIndex.reserve(pool.size() + 1);
    const NodeIndex node = pool.addStoredAt(bucket, std::move(variable), moment);
    nameIndex.insert(indexHash, node);
    return VariableHandle(node);
}

void SymbolTable::remove(VariableHandle handle) {
    assert(handle);
    nameIndex.erase(hashed(variable(handle).name).hash, handle.node);
    pool.erase(handle.node);
}

}  // namespace blocklang
