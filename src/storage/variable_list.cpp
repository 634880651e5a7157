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

const Variable* VariableList::lookup(const NameKey& key) const {
    for (const VariableNode* node = head.get(); node != nullptr; node = node->next.get()) {
        if (node->matches(key)) {
            return &node->data;
        }
    }
    return nullptr;
}

bool VariableList::contains(std::string_view name) const {
    return lookup(NameKey::of(name)) != nullptr;
}

bool VariableList::find(std::string_view name, Variable& out) const {
    const Variable* found = lookup(NameKey::of(name));
    if (found == nullptr) {
        return false;
    }
    out = *found;
    return true;
}

std::unique_ptr<VariableNode>& VariableList::linkTo(const NameKey& key) {
    std::unique_ptr<VariableNode>* link = &head;
    while (*link && !(*link)->matches(key)) {
        link = &(*link)->next;
    }
    return *link;
}

void VariableList::remove(std::string_view name) {
    remove(NameKey::of(name));
}

void VariableList::remove(const NameKey& key) {
    std::unique_ptr<VariableNode>& link = linkTo(key);
    if (link) {
        link = std::move(link->next);
    }
}

bool VariableList::moveToFront(const NameKey& key, std::int32_t value) {
    std::unique_ptr<VariableNode>& link = linkTo(key);
    if (!link) {
        return false;
    }
    link->data.value = value;
    if (&link != &head) {
        std::unique_ptr<VariableNode> node = std::move(link);
        link = std::move(node->next);
        node->next = std::move(head);
        head = std::move(node);
    }
    return true;
}

}  // namespace blocklang
