// SPDX-License-Identifier: MIT
// The chained hash table that holds every live variable of every open block.
//
// The bucket count is fixed at construction; the table never grows or
// rehashes. Each name occurs at most once, and a variable that is set is
// always the first node of its bucket. A lookup computes the name's sum once
// and uses it twice: for the bucket, and to pass over the nodes of that bucket
// whose sums differ without comparing their names.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "storage/variable_list.h"

namespace blocklang {

class SymbolTable {
public:
    /// A table of count empty buckets (at least one).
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

    /// The variable called name, or null when the name is absent; valid
    /// until the table next changes.
    [[nodiscard]] const Variable* lookup(std::string_view name) const;

    /// Stores variable at the head of its bucket, replacing any variable of
    /// the same name.
    void set(const Variable& variable);

    /// Stores value under name at the head of its bucket, as set does; an
    /// existing variable's node is reused instead of a new one being made.
    void set(std::string_view name, std::int32_t value);

    /// Gives found, which lookup returned, the value and moves it to the head
    /// of its bucket.
    void update(const Variable& found, std::int32_t value);

    /// The number of buckets.
    [[nodiscard]] std::int32_t bucketCount() const { return numberOfBuckets; }

    /// Calls visit(variable) for each variable of the bucket with the given
    /// index, newest first.
    template <typename Visit>
    void visitBucket(std::int32_t index, Visit visit) const {
        const VariableList& list = bucket(index);
        for (const VariableNode* node = list.first(); node != nullptr; node = list.after(*node)) {
            visit(node->data);
        }
    }

    /// Stores variable at the head of its bucket without looking for its
    /// name, which the caller has found absent from the table.
    void add(Variable variable);

    /// Removes the variable called name; does nothing when it is absent.
    void remove(std::string_view name);

    /// Removes every name that occurs in list; the list itself is unchanged.
    void removeAll(const VariableList& list);

    /// The bucket with the given index, for inspection.
    [[nodiscard]] const VariableList& bucket(std::int32_t index) const;

private:
    /// The bucket index of a name with the given sum.
    [[nodiscard]] std::size_t indexOf(std::int32_t sum) const;

    std::unique_ptr<VariableList[]> buckets;
    std::int32_t numberOfBuckets;
};

}  // namespace blocklang
