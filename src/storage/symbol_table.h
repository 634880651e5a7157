// The chained hash table that holds every live variable of every open block.
//
// The bucket count is fixed at construction; the table never grows or
// rehashes. Each name occurs at most once, and a variable that is set is
// always the first node of its bucket.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "storage/variable_list.h"

namespace blocklang {

class SymbolTable {
public:
    /// A table of count empty buckets; count must be at least 1.
    explicit SymbolTable(std::int32_t count);
    SymbolTable(const SymbolTable&) = delete;
    SymbolTable& operator=(const SymbolTable&) = delete;

    /// The bucket of name: the wrapping sum of each byte, taken as a signed
    /// 8-bit value, times its position counted from 1, brought into
    /// 0 .. bucketCount - 1.
    [[nodiscard]] std::int32_t hash(std::string_view name) const;

    /// True when a variable called name is in the table.
    [[nodiscard]] bool contains(std::string_view name) const;

    /// Copies the variable called name into out and returns true; returns
    /// false and leaves out unchanged when the name is absent.
    [[nodiscard]] bool find(std::string_view name, Variable& out) const;

    /// Stores variable at the head of its bucket, replacing any variable of
    /// the same name.
    void set(Variable variable);

    /// Removes the variable called name; does nothing when it is absent.
    void remove(std::string_view name);

    /// Removes every name that occurs in list; the list itself is unchanged.
    void removeAll(const VariableList& list);

    /// The bucket with the given index, for inspection.
    [[nodiscard]] const VariableList& bucket(std::int32_t index) const;

private:
    [[nodiscard]] VariableList& bucketOf(std::string_view name);
    [[nodiscard]] const VariableList& bucketOf(std::string_view name) const;

    std::unique_ptr<VariableList[]> buckets;
    std::int32_t bucketCount;
};

}  // namespace blocklang
