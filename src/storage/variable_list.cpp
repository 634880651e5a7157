#include "storage/variable_list.h"

#include <utility>

namespace blocklang {

VariableList& VariableList::operator=(VariableList&& other) noexcept {
    if (this != &other) {
        clear();
        head = std::move(other.head);
    }
    return *this;
}

VariableList::~VariableList() {
    clear();
}

void VariableList::clear() noexcept {
    while (head) {
        head = std::move(head->next);
    }
}

void VariableList::pushFront(Variable variable) {
    auto node = std::make_unique<VariableNode>(std::move(variable));
    node->next = std::move(head);
    head = std::move(node);
}

const VariableNode* VariableList::findNode(std::string_view name) const {
    for (const VariableNode* node = head.get(); node != nullptr; node = node->next.get()) {
        if (node->data.name == name) {
            return node;
        }
    }
    return nullptr;
}

bool VariableList::contains(std::string_view name) const {
    return findNode(name) != nullptr;
}

bool VariableList::find(std::string_view name, Variable& out) const {
    const VariableNode* node = findNode(name);
    if (node == nullptr) {
        return false;
    }
    out = node->data;
    return true;
}

void VariableList::remove(std::string_view name) {
    std::unique_ptr<VariableNode>* link = &head;
    while (*link && (*link)->data.name != name) {
        link = &(*link)->next;
    }
    if (*link) {
        *link = std::move((*link)->next);
    }
}

}  // namespace blocklang
