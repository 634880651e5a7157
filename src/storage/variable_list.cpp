// SPDX-License-Identifier: MIT
#include "storage/variable_list.h"

#include <utility>

namespace blocklang {
namespace {

// A list shorter than this fits in a few cache lines, and the order of its
// array buys nothing: a node moved to its head is relinked where it lies
// rather than appended.
constexpr std::size_t orderedFrom = 64;

// Holes are squeezed out once there are more of them than this many plus the
// live nodes, so that the array stays within about twice the live nodes and
// a small list is not squeezed at every update.
constexpr std::size_t toleratedHoles = 16;

}  // namespace

void VariableList::pushFront(Variable variable) {
    const std::int32_t sum = nameSum(variable.name);
    makeRoomForHead();
    nodes.push_back(VariableNode{std::move(variable), sum, head});
    head = nodes.size() - 1;
    ++liveCount;
}

void VariableList::makeRoomForHead() {
    if (nodes.size() - liveCount > liveCount + toleratedHoles) {
        squeezeHoles();
    }
    if (nodes.size() == nodes.capacity()) {
        nodes.reserve(2 * nodes.size() + toleratedHoles);
    }
}

// Out of line: the null result then stays a contract of the interface, and
// callers that know the list is not empty are not warned about it.
const VariableNode* VariableList::first() const {
    return head == VariableNode::none ? nullptr : &nodes[head];
}

const VariableNode* VariableList::after(const VariableNode& node) const {
    return node.next == VariableNode::none ? nullptr : &nodes[node.next];
}

VariableList::Position VariableList::locate(const NameKey& key) const {
    Position position;
    for (std::size_t index = head; index != VariableNode::none; index = nodes[index].next) {
        if (nodes[index].matches(key)) {
            position.index = index;
            return position;
        }
        position.previous = index;
    }
    position.previous = VariableNode::none;
    return position;
}

const Variable* VariableList::lookup(const NameKey& key) const {
    const std::size_t index = locate(key).index;
    return index == VariableNode::none ? nullptr : &nodes[index].data;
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

void VariableList::unlink(const Position& position) {
    VariableNode& node = nodes[position.index];
    if (position.previous == VariableNode::none) {
        head = node.next;
    } else {
        nodes[position.previous].next = node.next;
    }
    node.next = hole;
    --liveCount;
    // Holes at the end are dropped at once, which keeps a list whose newest
    // nodes leave first, as a block's do, from growing at all.
    while (!nodes.empty() && nodes.back().next == hole) {
        nodes.pop_back();
    }
}

void VariableList::remove(std::string_view name) {
    remove(NameKey::of(name));
}

void VariableList::remove(const NameKey& key) {
    const Position position = locate(key);
    if (position.index == VariableNode::none) {
        return;
    }
    std::string().swap(nodes[position.index].data.name);  // a hole keeps no name's memory
    unlink(position);
}

bool VariableList::moveToFront(const NameKey& key, std::int32_t value) {
    // Only a long list appends the moved node; its room is made before
    // locate, because squeezing moves the nodes.
    if (liveCount >= orderedFrom) {
        makeRoomForHead();
    }
    const Position position = locate(key);
    if (position.index == VariableNode::none) {
        return false;
    }
    if (position.index == head) {
        nodes[head].data.value = value;
        return true;
    }
    if (liveCount < orderedFrom) {
        VariableNode& node = nodes[position.index];
        nodes[position.previous].next = node.next;
        node.next = head;
        node.data.value = value;
        head = position.index;
        return true;
    }
    // The room made above means this append moves no other node.
    nodes.push_back(std::move(nodes[position.index]));
    const std::size_t moved = nodes.size() - 1;
    unlink(position);
    nodes[moved].data.value = value;
    nodes[moved].next = head;
    head = moved;
    ++liveCount;
    return true;
}

void VariableList::squeezeHoles() {
    // Lays the live nodes out again in the reverse of list order, the head
    // last, whatever order relinking has left them in.
    std::vector<VariableNode> packed(liveCount);
    std::size_t slot = liveCount;
    for (std::size_t index = head; index != VariableNode::none;) {
        const std::size_t following = nodes[index].next;
        --slot;
        packed[slot] = std::move(nodes[index]);
        packed[slot].next = slot == 0 ? VariableNode::none : slot - 1;
        index = following;
    }
    nodes = std::move(packed);
    head = liveCount == 0 ? VariableNode::none : liveCount - 1;
}

}  // namespace blocklang
