// SPDX-License-Identifier: MIT
// Variables as values, and the singly linked list that holds copies of them.
//
// One list type serves as a hash bucket of the symbol table and as a block's
// scope list. A list is newest first: pushFront puts a node at the head, and
// every lookup stops at the first (newest) node whose name matches. Each node
// keeps the sum of its name, and a walk compares that one integer before the
// name's bytes.
//
// The list owns its nodes in one array, and `next` is the index of the
// following node in it. A node that leaves the list leaves a hole, and holes
// are squeezed out once they outnumber the live nodes; squeezing lays the
// nodes out in the reverse of list order, the head last. A new node is
// appended, and so is a node moved to the head of a long list, which keeps
// that order: a walk then reads memory in one direction, which the processor
// fetches ahead, instead of jumping between scattered allocations. In a short
// list a node moved to the head is relinked where it lies, because all of its
// nodes are at hand in a few cache lines anyway. The order only ever affects
// speed: every operation follows `next`.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "storage/name_sum.h"

namespace blocklang {

struct Variable {
    std::string name;
    std::int32_t value = 0;
    std::int64_t declaredLine = 0;  // the line of its "VAR"
};

struct VariableNode {
    /// The value of next for the last node of a list.
    static constexpr std::size_t none = std::numeric_limits<std::size_t>::max();

    /// True when this node carries the name of key.
    [[nodiscard]] bool matches(const NameKey& key) const {
        return sum == key.sum && sameName(data.name, key.name);
    }

    Variable data;
    std::int32_t sum = 0;  // nameSum(data.name)
    std::size_t next = none;
};

class VariableList {
public:
    VariableList() = default;
    VariableList(const VariableList&) = delete;
    VariableList& operator=(const VariableList&) = delete;
    VariableList(VariableList&&) noexcept = default;
    VariableList& operator=(VariableList&&) noexcept = default;
    ~VariableList() = default;

    /// Inserts a copy of variable as the new first node.
    void pushFront(Variable variable);

    /// True when some node carries name.
    [[nodiscard]] bool contains(std::string_view name) const;

    /// Copies the newest variable called name into out and returns true;
    /// returns false and leaves out unchanged when the name is absent.
    [[nodiscard]] bool find(std::string_view name, Variable& out) const;

    /// The newest variable called key.name, or null when the name is absent.
    /// The pointer stays valid until the list next changes.
    [[nodiscard]] const Variable* lookup(const NameKey& key) const;

    /// Unlinks the newest node called name; does nothing when absent.
    void remove(std::string_view name);
    void remove(const NameKey& key);

    /// Gives the newest node called key.name the value and moves that node to
    /// the head, as a remove followed by a pushFront would leave the list;
    /// returns false, changing nothing, when the name is absent.
    [[nodiscard]] bool moveToFront(const NameKey& key, std::int32_t value);

    /// The first node, or null when the list is empty.
    [[nodiscard]] const VariableNode* first() const;

    /// The node that follows node in this list, or null after the last.
    [[nodiscard]] const VariableNode* after(const VariableNode& node) const;

private:
    /// Marks a slot of nodes that no longer belongs to the list.
    static constexpr std::size_t hole = VariableNode::none - 1;

    /// Where the newest node called key.name is, and what links to it.
    struct Position {
        std::size_t index = VariableNode::none;     // none when the name is absent
        std::size_t previous = VariableNode::none;  // none when it is the head
    };

    [[nodiscard]] Position locate(const NameKey& key) const;

    /// Links the node at index out of the list, leaving a hole.
    void unlink(const Position& position);

    /// Squeezes out the holes when they have become too many, and makes sure
    /// that one more node can be appended without moving the others.
    void makeRoomForHead();

    /// Drops the holes, laying the live nodes out in the reverse of list order.
    void squeezeHoles();

    std::vector<VariableNode> nodes;
    std::size_t head = VariableNode::none;
    std::size_t liveCount = 0;
};

}  // namespace blocklang
