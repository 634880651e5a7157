// SPDX-License-Identifier: MIT
#include "storage/symbol_table.h"

#include <algorithm>
#include <cassert>
#include <utility>

#include "storage/name_sum.h"

namespace blocklang {

// A count below 1 would leave no bucket to hash into; it is raised to 1.
SymbolTable::SymbolTable(std::int32_t count)
    : buckets(std::make_unique<VariableList[]>(static_cast<std::size_t>(std::max(count, 1)))),
      numberOfBuckets(std::max(count, 1)) {
}

std::int32_t SymbolTable::hash(std::string_view name) const {
    return static_cast<std::int32_t>(indexOf(nameSum(name)));
}

std::size_t SymbolTable::indexOf(std::int32_t sum) const {
    // A negative sum (bytes above 0x7F, or a long name) leaves a negative
    // truncating remainder; one more bucket count brings it into range.
    const std::int32_t remainder = sum % numberOfBuckets;
    return static_cast<std::size_t>(remainder < 0 ? remainder + numberOfBuckets : remainder);
}

const VariableList& SymbolTable::bucket(std::int32_t index) const {
    assert(index >= 0 && index < numberOfBuckets);
    return buckets[static_cast<std::size_t>(index)];
}

const Variable* SymbolTable::lookup(std::string_view name) const {
    const NameKey key = NameKey::of(name);
    return buckets[indexOf(key.sum)].lookup(key);
}

bool SymbolTable::contains(std::string_view name) const {
    return lookup(name) != nullptr;
}

bool SymbolTable::find(std::string_view name, Variable& out) const {
    const Variable* found = lookup(name);
    if (found == nullptr) {
        return false;
    }
    out = *found;
    return true;
}

void SymbolTable::set(const Variable& variable) {
    set(variable.name, variable.value);
}

void SymbolTable::set(std::string_view name, std::int32_t value) {
    const NameKey key = NameKey::of(name);
    VariableList& chain = buckets[indexOf(key.sum)];
    if (!chain.moveToFront(key, value)) {
        chain.pushFront(Variable{std::string(name), value});
    }
}

void SymbolTable::update(const Variable& found, std::int32_t value) {
    const NameKey key = NameKey::of(found.name);
    static_cast<void>(buckets[indexOf(key.sum)].moveToFront(key, value));
}

void SymbolTable::add(Variable variable) {
    assert(!contains(variable.name));
    VariableList& chain = buckets[indexOf(nameSum(variable.name))];
    chain.pushFront(std::move(variable));
}

void SymbolTable::remove(std::string_view name) {
    const NameKey key = NameKey::of(name);
    buckets[indexOf(key.sum)].remove(key);
}

void SymbolTable::removeAll(const VariableList& list) {
    for (const VariableNode* node = list.first(); node != nullptr; node = list.after(*node)) {
        buckets[indexOf(node->sum)].remove(NameKey{node->data.name, node->sum});
    }
}

}  // namespace blocklang
