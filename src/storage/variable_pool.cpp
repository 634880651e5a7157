// SPDX-License-Identifier: MIT
#include "storage/variable_pool.h"

#include <cassert>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace blocklang {

VariablePool::VariablePool(std::size_t bucketCount) : heads(bucketCount, noNode) {
}

NodeIndex VariablePool::nodeOf(const Variable& variable) {
    // A standard-layout node and its first member share one address.
    static_assert(std::is_standard_layout_v<Node>);
    return reinterpret_cast<const Node*>(&variable)->self;
}

NodeIndex VariablePool::pushFront(std::size_t bucket, Variable variable) {
    assert(bucket < heads.size());
    const NodeIndex node = takeNode(std::move(variable));
    at(node).bucket = static_cast<std::uint32_t>(bucket);
    linkAtHead(node);
    ++live;
    return node;
}

NodeIndex VariablePool::takeNode(Variable variable) {
    NodeIndex node = freeNodes;
    if (node != noNode) {
        freeNodes = at(node).next;
    } else {
        // The last index stays free to mean noNode.
        if (usedNodes == noNode) {
            throw std::length_error("too many variables");
        }
        if (usedNodes == chunks.size() * chunkSize) {
            chunks.push_back(std::make_unique<Node[]>(chunkSize));
        }
        node = usedNodes++;
        at(node).self = node;
    }
    at(node).variable = std::move(variable);
    return node;
}

void VariablePool::update(const Variable& found, std::int32_t value) {
    const NodeIndex node = nodeOf(found);
    assert(node < usedNodes && &at(node).variable == &found);
    at(node).variable.value = value;
    if (at(node).previous != noNode) {
        unlink(node);
        linkAtHead(node);
    }
}

void VariablePool::erase(NodeIndex node) {
    unlink(node);
    at(node).variable = Variable{};  // a free node keeps no name's memory
    at(node).next = freeNodes;
    freeNodes = node;
    --live;
}

void VariablePool::linkAtHead(NodeIndex node) {
    NodeIndex& head = heads[at(node).bucket];
    at(node).previous = noNode;
    at(node).next = head;
    if (head != noNode) {
        at(head).previous = node;
    }
    head = node;
}

void VariablePool::unlink(NodeIndex node) {
    const Node& unlinked = at(node);
    if (unlinked.previous == noNode) {
        heads[unlinked.bucket] = unlinked.next;
    } else {
        at(unlinked.previous).next = unlinked.next;
    }
    if (unlinked.next != noNode) {
        at(unlinked.next).previous = unlinked.previous;
    }
}

}  // namespace blocklang
