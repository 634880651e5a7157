#include "storage/symbol_table.h"

#include <cassert>
#include <utility>

#include "storage/wrapping.h"

namespace blocklang {

SymbolTable::SymbolTable(std::int32_t count)
    : buckets(std::make_unique<VariableList[]>(static_cast<std::size_t>(count))),
      bucketCount(count) {
    assert(count >= 1);
}

std::int32_t SymbolTable::hash(std::string_view name) const {
    std::int32_t sum = 0;
    std::int32_t position = 0;
    for (const char byte : name) {
        position = wrappingAdd(position, 1);
        sum = wrappingAdd(sum, wrappingMultiply(static_cast<std::int8_t>(byte), position));
    }
    // A negative sum (bytes above 0x7F, or a long name) leaves a negative
    // truncating remainder; one more bucketCount brings it into range.
    const std::int32_t remainder = sum % bucketCount;
    return remainder < 0 ? remainder + bucketCount : remainder;
}

VariableList& SymbolTable::bucketOf(std::string_view name) {
    return buckets[static_cast<std::size_t>(hash(name))];
}

const VariableList& SymbolTable::bucketOf(std::string_view name) const {
    return buckets[static_cast<std::size_t>(hash(name))];
}

const VariableList& SymbolTable::bucket(std::int32_t index) const {
    assert(index >= 0 && index < bucketCount);
    return buckets[static_cast<std::size_t>(index)];
}

bool SymbolTable::contains(std::string_view name) const {
    return bucketOf(name).contains(name);
}

bool SymbolTable::find(std::string_view name, Variable& out) const {
    return bucketOf(name).find(name, out);
}

void SymbolTable::set(Variable variable) {
    VariableList& chain = bucketOf(variable.name);
    chain.remove(variable.name);
    chain.pushFront(std::move(variable));
}

void SymbolTable::remove(std::string_view name) {
    bucketOf(name).remove(name);
}

void SymbolTable::removeAll(const VariableList& list) {
    for (const VariableNode* node = list.first(); node != nullptr; node = node->next.get()) {
        remove(node->data.name);
    }
}

}  // namespace blocklang
