// SPDX-License-Identifier: MIT
// Every variable of the table in one pool of nodes, and each bucket a doubly
// linked list through the pool, newest first.
//
// Nodes link to each other by a 32-bit index, half a pointer, and a node is
// 64 bytes. They are allocated in chunks of 1,024 that never move, rather
// than in one array that doubles: a run of manyvars with 500,204 live
// variables peaked at 76 MiB with the doubling array and peaks at 57 MiB
// (120 bytes per variable, with the index and the open blocks' names) with
// chunks, as fast or a little faster. Doubling copied every node, and the
// allocator kept the freed copies of the other growing arrays resident. A
// live variable never moves.
//
// A removed node goes on a free list that the next new variable takes from,
// so a program that opens and closes blocks keeps only as many nodes as it
// ever had live at once. Both links are kept so that a removal, and an
// update's move to the head, unlink a node where it lies.
//
// The walk-order layout, holes and squeezing that kept long bucket walks
// fast are gone: with the index no lookup walks a bucket, and only
// visitBucket does, for display.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "storage/node_index.h"
#include "storage/variable.h"

namespace blocklang {

class VariablePool {
public:
    /// A pool of bucketCount empty buckets.
    explicit VariablePool(std::size_t bucketCount);
    VariablePool(const VariablePool&) = delete;
    VariablePool& operator=(const VariablePool&) = delete;
    VariablePool(VariablePool&&) = default;
    VariablePool& operator=(VariablePool&&) = default;
    ~VariablePool() = default;

    /// The number of live variables.
    [[nodiscard]] std::size_t size() const { return live; }

    /// The variable of a live node.
    [[nodiscard]] const Variable& variableAt(NodeIndex node) const { return at(node).variable; }

    /// Puts variable at the head of bucket and returns its node.
    NodeIndex pushFront(std::size_t bucket, Variable variable);

    /// Gives found, a live variable of this pool, the value and moves it to
    /// the head of its bucket.
    void update(const Variable& found, std::int32_t value);

    /// Takes a live node out of its bucket and frees it for reuse.
    void erase(NodeIndex node);

    /// Calls visit(variable) for each variable of bucket, newest first.
    template <typename Visit>
    void visitBucket(std::size_t bucket, Visit visit) const {
        for (NodeIndex node = heads[bucket]; node != noNode; node = at(node).next) {
            visit(at(node).variable);
        }
    }

private:
    // The variable comes first, so that a pointer to it is one to its node.
    struct Node {
        Variable variable;
        NodeIndex previous = noNode;  // towards the head; noNode at the head
        NodeIndex next = noNode;      // towards the oldest; on the free list, the next free node
        std::uint32_t bucket = 0;
        NodeIndex self = noNode;  // where the node is, for nodeOf
    };

    static constexpr unsigned chunkBits = 10;
    static constexpr std::size_t chunkSize = std::size_t{1} << chunkBits;

    [[nodiscard]] Node& at(NodeIndex node) {
        return chunks[node >> chunkBits][node & (chunkSize - 1)];
    }
    [[nodiscard]] const Node& at(NodeIndex node) const {
        return chunks[node >> chunkBits][node & (chunkSize - 1)];
    }

    /// The node that holds variable, a variable of some pool.
    [[nodiscard]] static NodeIndex nodeOf(const Variable& variable);

    /// A node for a new variable: a freed one, or the next one never used.
    [[nodiscard]] NodeIndex takeNode(Variable variable);

    void linkAtHead(NodeIndex node);
    void unlink(NodeIndex node);

    std::vector<std::unique_ptr<Node[]>> chunks;  // chunkSize nodes each
    NodeIndex usedNodes = 0;                      // nodes ever taken, live or free
    std::vector<NodeIndex> heads;                 // the newest node of each bucket
    NodeIndex freeNodes = noNode;                 // the most recently freed node
    std::size_t live = 0;
};

}  // namespace blocklang
