// SPDX-License-Identifier: MIT
#include "storage/variable_pool.h"

#include <algorithm>
#include <cassert>
#include <stdexcept>
#include <utility>

namespace blocklang {

// Hands pool nodes to variables and takes them back. A new variable gets its node from takeNode,
// which prefers the free list that erase fills over an index never used. The bucket field alone
// tells live nodes from free ones, so newestFirst can scan the used nodes and pass over the freed.
NodeIndex VariablePool::add(std::uint32_t bucket, Variable variable) {
    assert(bucket != noBucket);
    const NodeIndex node = takeNode();
    Node& added = at(node);
    added.variable = std::move(variable);
    added.bucket = bucket;
    added.stamp = ++lastStamp;
    ++live;
    return node;
}

NodeIndex VariablePool::addStoredAt(std::uint32_t bucket, Variable variable, std::uint64_t moment) {
    const NodeIndex node = add(bucket, std::move(variable));
    at(node).stamp = moment;
    // add has already advanced the counter, and max keeps an older moment from pulling it back: in
    // an empty pool, restoring 9 and then 4 leaves lastStamp at 10, so the next store gets 11.
    lastStamp = std::max(lastStamp, moment);
    return node;
}

NodeIndex VariablePool::takeNode() {
    if (freeNodes != noNode) {
        return std::exchange(freeNodes, at(freeNodes).nextFree);
    }
    // The last index stays free to mean noNode.
    if (usedNodes == noNode) {
        throw std::length_error("too many variables");
    }
    // True exactly when the chunks are full: with one chunk and 1,024 nodes used, index 1,024
    // needs a second.
    if (usedNodes == chunks.size() * chunkSize) {
        chunks.push_back(std::make_unique<Node[]>(chunkSize));
    }
    return usedNodes++;
}

void VariablePool::erase(NodeIndex node) {
    Node& erased = at(node);
    assert(erased.bucket != noBucket);
    erased.variable = Variable{};  // a free node keeps no name's memory
    erased.bucket = noBucket;
    erased.nextFree = std::exchange(freeNodes, node);
    --live;
}

std::vector<NodeIndex> VariablePool::newestFirst(std::uint32_t bucket) const {
    std::vector<NodeIndex> nodes;
    for (NodeIndex node = 0; node < usedNodes; ++node) {
        if (at(node).bucket == bucket) {
            nodes.push_back(node);
        }
    }
    std::sort(nodes.begin(), nodes.end(),
              [this](NodeIndex left, NodeIndex right) { return at(left).stamp > at(right).stamp; });
    return nodes;
}

}  // namespace blocklang
