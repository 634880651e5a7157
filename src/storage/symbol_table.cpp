// SPDX-License-Identifier: MIT
#include "storage/symbol_table.h"

#include <algorithm>
#include <cassert>
#include <utility>

#include "base/words.h"
#include "storage/name_sum.h"

namespace blocklang {

// A count below 1 would leave no bucket to hash into; it is raised to 1.
SymbolTable::SymbolTable(std::int32_t bucketCount, const HashKey& key)
    : numberOfBuckets(std::max(bucketCount, 1)),
      hashKey(key),
      pool(static_cast<std::size_t>(numberOfBuckets)) {
}

std::int32_t SymbolTable::hash(std::string_view name) const {
    return static_cast<std::int32_t>(bucketOf(nameSum(name)));
}

std::size_t SymbolTable::bucketOf(std::int32_t sum) const {
    // A negative sum (bytes above 0x7F, or a long name) leaves a negative
    // truncating remainder; one more bucket count brings it into range.
    const std::int32_t remainder = sum % numberOfBuckets;
    return static_cast<std::size_t>(remainder < 0 ? remainder + numberOfBuckets : remainder);
}

void SymbolTable::update(const Variable& found, std::int32_t value) {
    pool.update(found, value);
}

void SymbolTable::add(Variable variable, std::uint32_t indexHash) {
    assert(indexHash == hashed(variable.name).hash);
    assert(find(HashedName{variable.name, indexHash}) == noNode);
    const std::size_t bucket = bucketOf(nameSum(variable.name));
    // The index makes its room first: once the pool holds the node, nothing
    // is left that can fail.
    nameIndex.reserve(pool.size() + 1);
    const NodeIndex node = pool.pushFront(bucket, std::move(variable));
    nameIndex.insert(indexHash, node);
}

void SymbolTable::remove(std::string_view name) {
    const HashedName key = hashed(name);
    const NodeIndex node = find(key);
    if (node == noNode) {
        return;
    }
    nameIndex.erase(key.hash, node);
    pool.erase(node);
}

}  // namespace blocklang
