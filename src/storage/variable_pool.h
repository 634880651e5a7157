// SPDX-License-Identifier: MIT
// Every variable of the table in one pool of nodes, each node stamped with
// the moment its variable was last stored, so that a bucket lists newest
// first by its stamps.
//
// A new variable and an update take the next stamp; nothing else changes,
// and no other node is touched, where linked bucket lists would relink two
// neighbours on every update. The order costs only when a bucket is shown:
// visitBucket gathers the bucket's nodes and sorts them by stamp. Stamps
// are 64 bits, which a run cannot use up.
//
// A node is 64 bytes, on a boundary of 64, so that a variable's name and
// value come in one cache line. Nodes are named by a 32-bit index and
// allocated in chunks of 1,024 that never move, rather than in one array
// that doubles: a run with 500,204 live variables peaked at 76 MiB with the
// doubling array and at 57 MiB with chunks, as fast or a little faster
// (doubling copies every node, and the allocator keeps the freed copies
// resident). A live variable never moves.
//
// A removed node goes on a free list that the next new variable takes from,
// so a program that opens and closes blocks keeps only as many nodes as it
// ever had live at once.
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
    /// An empty pool.
    VariablePool() = default;
    VariablePool(const VariablePool&) = delete;
    VariablePool& operator=(const VariablePool&) = delete;

    /// The number of live variables.
    [[nodiscard]] std::size_t size() const { return live; }

    /// The variable of a live node.
    [[nodiscard]] const Variable& variableAt(NodeIndex node) const { return at(node).variable; }

    /// Stores variable as the newest of bucket and returns its node.
    NodeIndex add(std::uint32_t bucket, Variable variable);

    /// Gives a live node the value and makes it the newest of its bucket.
    void update(NodeIndex node, std::int32_t value) {
        Node& updated = at(node);
        updated.variable.value = value;
        updated.stamp = ++lastStamp;
    }

    /// Frees a live node for reuse.
    void erase(NodeIndex node);

    /// Calls visit(variable) for each live variable, in no set order, until
    /// visit returns false.
    template <typename Visit>
    void visitLive(Visit visit) const {
        for (NodeIndex node = 0; node < usedNodes; ++node) {
            if (at(node).bucket != noBucket && !visit(at(node).variable)) {
                return;
            }
        }
    }

    /// The moment a live node's variable was last stored; a later store has
    /// a greater moment.
    [[nodiscard]] std::uint64_t storedAt(NodeIndex node) const { return at(node).stamp; }

    /// The moment of the latest store, 0 before the first.
    [[nodiscard]] std::uint64_t lastStore() const { return lastStamp; }

    /// add for a variable stored at a moment of an earlier pool (a run being
    /// restored): its node keeps that moment, and the pool's next store comes
    /// after it. The moments of the live nodes must stay distinct.
    NodeIndex addStoredAt(std::uint32_t bucket, Variable variable, std::uint64_t moment);

    /// Calls visit(variable) for each variable of bucket, newest first.
    template <typename Visit>
    void visitBucket(std::uint32_t bucket, Visit visit) const {
        for (const NodeIndex node : newestFirst(bucket)) {
            visit(at(node).variable);
        }
    }

private:
    static constexpr std::uint32_t noBucket = 0xFFFF'FFFFU;  // the bucket of a free node

    struct alignas(64) Node {
        Variable variable;
        std::uint64_t stamp = 0;  // the moment the variable was last stored
        std::uint32_t bucket = noBucket;
        NodeIndex nextFree = noNode;  // on the free list, the next free node
    };
    static_assert(sizeof(Node) == 64);

    static constexpr unsigned chunkBits = 10;
    static constexpr std::size_t chunkSize = std::size_t{1} << chunkBits;

    [[nodiscard]] Node& at(NodeIndex node) {
        return chunks[node >> chunkBits][node & (chunkSize - 1)];
    }
    [[nodiscard]] const Node& at(NodeIndex node) const {
        return chunks[node >> chunkBits][node & (chunkSize - 1)];
    }

    /// A node for a new variable: a freed one, or the next one never used.
    [[nodiscard]] NodeIndex takeNode();

    /// The live nodes of bucket, newest first.
    [[nodiscard]] std::vector<NodeIndex> newestFirst(std::uint32_t bucket) const;

    std::vector<std::unique_ptr<Node[]>> chunks;  // chunkSize nodes each
    NodeIndex usedNodes = 0;                      // nodes ever taken, live or free
    NodeIndex freeNodes = noNode;                 // the most recently freed node
    std::uint64_t lastStamp = 0;
    std::size_t live = 0;
};

}  // namespace blocklang
