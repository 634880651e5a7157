// SPDX-License-Identifier: MIT
#include "storage/name_index.h"

#include <cassert>
#include <utility>

namespace blocklang {
namespace {

constexpr std::size_t initialSlots = 16;

// Slots per entry at the most: at half full, a successful probe reads 1.5
// slots on average and a failing one 2.5.
constexpr std::size_t slotsPerEntry = 2;

}  // namespace

NameIndex::NameIndex() : slots(initialSlots), mask(initialSlots - 1) {
}

void NameIndex::reserve(std::size_t entries) {
    std::size_t size = slots.size();
    while (size < entries * slotsPerEntry) {
        size *= 2;
    }
    if (size == slots.size()) {
        return;
    }
    const std::vector<Slot> old = std::exchange(slots, std::vector<Slot>(size));
    mask = size - 1;
    for (const Slot& slot : old) {
        if (slot.node != noNode) {
            place(slot);
        }
    }
}

void NameIndex::place(const Slot& slot) {
    std::size_t at = slot.hash & mask;
    while (slots[at].node != noNode) {
        at = (at + 1) & mask;
    }
    slots[at] = slot;
}

void NameIndex::insert(std::uint32_t hash, NodeIndex node) {
    assert((count + 1) * slotsPerEntry <= slots.size());
    place(Slot{hash, node});
    ++count;
}

void NameIndex::erase(std::uint32_t hash, NodeIndex node) {
    std::size_t hole = hash & mask;
    while (slots[hole].node != node) {
        if (slots[hole].node == noNode) {
            return;
        }
        hole = (hole + 1) & mask;
    }
    // An entry further along the run moves into the hole unless its home
    // slot lies after the hole, where a probe for it starts past the hole.
    for (std::size_t at = (hole + 1) & mask; slots[at].node != noNode; at = (at + 1) & mask) {
        const std::size_t home = slots[at].hash & mask;
        if (((at - home) & mask) >= ((at - hole) & mask)) {
            slots[hole] = slots[at];
            hole = at;
        }
    }
    slots[hole] = Slot{};
    --count;
}

}  // namespace blocklang
