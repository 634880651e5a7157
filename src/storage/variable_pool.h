// Every variable of the table in one pool of nodes, and each bucket a doubly
// linked list through the pool, newest first.
//
// The nodes live in one array and link to each other by index, which halves
// the links and spares an allocation per variable: a node is 64 bytes, one
// cache line, and manyvars with 500,000 live variables peaks at about 115
// bytes per variable with the index and the open blocks' names. A removed
// node goes on a free list that the next new variable takes from, so a
// program that opens and closes blocks keeps as many nodes as it ever had
// live at once. Both links are kept because a removal, and an update's move
// to the head, then unlink a node where it lies without walking its bucket.
//
// The walk-order layout, holes and squeezing that earlier kept long bucket
// walks fast are gone: only visitBucket walks now, and it runs for display,
// not once per word. The order a visit sees is the only order there is.
#pragma once

#include <cstddef>
#include <cstdint>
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
    [[nodiscard]] const Variable& variableAt(NodeIndex node) const { return nodes[node].variable; }

    /// The node that holds variable, which must be a live variable of this pool.
    [[nodiscard]] NodeIndex nodeOf(const Variable& variable) const;

    /// Puts variable at the head of bucket and returns its node.
    NodeIndex pushFront(std::size_t bucket, Variable variable);

    /// Gives a live node the value and moves it to the head of its bucket.
    void update(NodeIndex node, std::int32_t value);

    /// Takes a live node out of its bucket and frees it for reuse.
    void erase(NodeIndex node);

    /// Calls visit(variable) for each variable of bucket, newest first.
    template <typename Visit>
    void visitBucket(std::size_t bucket, Visit visit) const {
        for (NodeIndex node = heads[bucket]; node != noNode; node = nodes[node].next) {
            visit(nodes[node].variable);
        }
    }

private:
    // The variable comes first, so that a pointer to it is one to its node.
    struct Node {
        Variable variable;
        NodeIndex previous = noNode;  // towards the head; noNode at the head
        NodeIndex next = noNode;      // towards the oldest; on the free list, the next free node
        std::uint32_t bucket = 0;
    };

    /// A node for a new variable: a freed one, or a new one at the end.
    [[nodiscard]] NodeIndex takeNode(Variable variable);

    void linkAtHead(NodeIndex node);
    void unlink(NodeIndex node);

    std::vector<Node> nodes;
    std::vector<NodeIndex> heads;  // the newest node of each bucket
    NodeIndex freeNodes = noNode;  // the most recently freed node
    std::size_t live = 0;
};

}  // namespace blocklang
