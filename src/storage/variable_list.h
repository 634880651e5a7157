// Variables as values, and the singly linked list that holds copies of them.
//
// One list type serves as a hash bucket of the symbol table and as a block's
// scope list. A list owns its nodes and is newest first: pushFront puts a node
// at the head, and every lookup stops at the first (newest) node whose name
// matches.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace blocklang {

struct Variable {
    std::string name;
    std::int32_t value = 0;
};

struct VariableNode {
    explicit VariableNode(Variable variable) : data(std::move(variable)) {}

    Variable data;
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

    /// Unlinks and frees the newest node called name; does nothing when absent.
    void remove(std::string_view name);

    /// The first node, or null when the list is empty.
    [[nodiscard]] const VariableNode* first() const { return head.get(); }

private:
    /// Frees every node in a loop, so that a long list cannot exhaust the
    /// stack through a chain of node destructors.
    void clear() noexcept;

    [[nodiscard]] const VariableNode* findNode(std::string_view name) const;

    std::unique_ptr<VariableNode> head;
};

}  // namespace blocklang
