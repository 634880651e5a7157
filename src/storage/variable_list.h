// Variables as values, and the singly linked list that holds copies of them.
//
// One list type serves as a hash bucket of the symbol table and as a block's
// scope list. A list owns its nodes and is newest first: pushFront puts a node
// at the head, and every lookup stops at the first (newest) node whose name
// matches. Each node keeps the sum of its name, and a walk compares that one
// integer before the name's bytes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "storage/name_sum.h"

namespace blocklang {

struct Variable {
    std::string name;
    std::int32_t value = 0;
};

struct VariableNode {
    explicit VariableNode(Variable variable) : data(std::move(variable)), sum(nameSum(data.name)) {}

    /// True when this node carries the name of key.
    [[nodiscard]] bool matches(const NameKey& key) const { return sum == key.sum && sameName(data.name, key.name); }

    Variable data;
    std::int32_t sum;  // nameSum(data.name); the name never changes once the node exists
    std::unique_ptr<VariableNode> next;
};

class VariableList {
public:
    VariableList() = default;
    VariableList(const VariableList&) = delete;
    VariableList& operator=(const VariableList&) = delete;
    VariableList(VariableList&&) noexcept = default;
    VariableList& operator=(VariableList&& other) noexcept;
    ~VariableList();

    /// Inserts a copy of variable as the new first node.
    void pushFront(Variable variable);

    /// True when some node carries name.
    [[nodiscard]] bool contains(std::string_view name) const;

    /// Copies the newest variable called name into out and returns true;
    /// returns false and leaves out unchanged when the name is absent.
    [[nodiscard]] bool find(std::string_view name, Variable& out) const;

    /// The newest variable called key.name, or null when the name is absent.
    /// The pointer stays valid until that node is removed or moved.
    [[nodiscard]] const Variable* lookup(const NameKey& key) const;

    /// Unlinks and frees the newest node called name; does nothing when absent.
    void remove(std::string_view name);
    void remove(const NameKey& key);

    /// Gives the newest node called key.name the value and moves that node to
    /// the head, as a remove followed by a pushFront would leave the list;
    /// returns false, changing nothing, when the name is absent.
    [[nodiscard]] bool moveToFront(const NameKey& key, std::int32_t value);

    /// The first node, or null when the list is empty.
    [[nodiscard]] const VariableNode* first() const { return head.get(); }

private:
    /// Frees every node in a loop, so that a long list cannot exhaust the
    /// stack through a chain of node destructors.
    void clear() noexcept;

    /// The link that points at the newest node called key.name, or the null
    /// link at the end of the list when the name is absent.
    [[nodiscard]] std::unique_ptr<VariableNode>& linkTo(const NameKey& key);

    std::unique_ptr<VariableNode> head;
};

}  // namespace blocklang
