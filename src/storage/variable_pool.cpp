#include "storage/variable_pool.h"

#include <cassert>
#include <functional>  // std::less, which orders any two pointers
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace blocklang {

VariablePool::VariablePool(std::size_t bucketCount) : heads(bucketCount, noNode) {
}

NodeIndex VariablePool::nodeOf(const Variable& variable) const {
    // A standard-layout node and its first member share one address, so the
    // variable's address is its node's, and the node's place in the array
    // follows from it without a search.
    static_assert(std::is_standard_layout_v<Node>);
    const auto* node = reinterpret_cast<const Node*>(&variable);
    assert(!nodes.empty() && !std::less<>()(node, nodes.data()) &&
           std::less<>()(node, nodes.data() + nodes.size()));
    return static_cast<NodeIndex>(node - nodes.data());
}

NodeIndex VariablePool::pushFront(std::size_t bucket, Variable variable) {
    assert(bucket < heads.size());
    const NodeIndex node = takeNode(std::move(variable));
    nodes[node].bucket = static_cast<std::uint32_t>(bucket);
    linkAtHead(node);
    ++live;
    return node;
}

NodeIndex VariablePool::takeNode(Variable variable) {
    if (freeNodes != noNode) {
        const NodeIndex node = freeNodes;
        freeNodes = nodes[node].next;
        nodes[node].variable = std::move(variable);
        return node;
    }
    // The last index stays free to mean noNode.
    if (nodes.size() >= noNode) {
        throw std::length_error("too many variables");
    }
    nodes.push_back(Node{std::move(variable)});
    return static_cast<NodeIndex>(nodes.size() - 1);
}

void VariablePool::update(NodeIndex node, std::int32_t value) {
    nodes[node].variable.value = value;
    if (nodes[node].previous != noNode) {
        unlink(node);
        linkAtHead(node);
    }
}

void VariablePool::erase(NodeIndex node) {
    unlink(node);
    nodes[node].variable = Variable{};  // a free node keeps no name's memory
    nodes[node].next = freeNodes;
    freeNodes = node;
    --live;
}

void VariablePool::linkAtHead(NodeIndex node) {
    NodeIndex& head = heads[nodes[node].bucket];
    nodes[node].previous = noNode;
    nodes[node].next = head;
    if (head != noNode) {
        nodes[head].previous = node;
    }
    head = node;
}

void VariablePool::unlink(NodeIndex node) {
    const Node& unlinked = nodes[node];
    if (unlinked.previous == noNode) {
        heads[unlinked.bucket] = unlinked.next;
    } else {
        nodes[unlinked.previous].next = unlinked.next;
    }
    if (unlinked.next != noNode) {
        nodes[unlinked.next].previous = unlinked.previous;
    }
}

}  // namespace blocklang
