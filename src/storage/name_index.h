// SPDX-License-Identifier: MIT
// The index from a name's hash to its node in the table's pool.
//
// Open addressing with linear probing over a power-of-two array of slots,
// kept at most half full, so that a probe run stays a few slots long at any
// number of names. A slot keeps the hash beside the node: a probe passes
// over other names without reading their nodes, and growing reads no names.
// A removal shifts the rest of its probe run back instead of leaving a
// marker, so that names coming and going never lengthen the runs.
//
// The index compares hashes only; whether a node carries the wanted name is
// the caller's question, passed in to find.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "storage/node_index.h"

namespace blocklang {

class NameIndex {
public:
    /// An empty index.
    NameIndex();

    /// The node entered under hash for which isWanted(node) is true, or
    /// noNode when there is none.
    template <typename IsWanted>
    [[nodiscard]] NodeIndex find(std::uint32_t hash, IsWanted isWanted) const {
        for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
            const Slot& slot = slots[at];
            if (slot.node == noNode) {
                return noNode;
            }
            if (slot.hash == hash && isWanted(slot.node)) {
                return slot.node;
            }
        }
    }

    /// Grows, if need be, so that `entries` entries fit; the inserts up to
    /// that number then allocate nothing and cannot fail.
    void reserve(std::size_t entries);

    /// Enters node under hash; room for it must have been reserved.
    void insert(std::uint32_t hash, NodeIndex node);

    /// Removes node, entered under hash; does nothing when it is absent.
    void erase(std::uint32_t hash, NodeIndex node);

private:
    struct Slot {
        std::uint32_t hash = 0;
        NodeIndex node = noNode;
    };

    /// Puts slot into the first free slot of its probe run.
    void place(const Slot& slot);

    std::vector<Slot> slots;
    std::size_t mask;
    std::size_t count = 0;
};

}  // namespace blocklang
