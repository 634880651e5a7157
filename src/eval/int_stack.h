// SPDX-License-Identifier: MIT
// A growable last-in-first-out stack of 32-bit integers.
//
// The array grows as soon as a push fills it, doubling from 10, so there is
// always room for the next push; it never shrinks. The first array of 10 lives
// inside the stack itself, so a stack that never grows, as in nearly every
// expression, costs no allocation. pop and peek on an empty stack return 0 and
// touch nothing: callers check isEmpty or size first.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace blocklang {

class IntStack {
public:
    static constexpr std::size_t initialCapacity = 10;

    IntStack() = default;
    IntStack(const IntStack&) = delete;
    IntStack& operator=(const IntStack&) = delete;

    /// Puts value on top.
    void push(std::int32_t value) {
        items[top] = value;
        ++top;
        if (top >= capacity) {
            grow();
        }
    }

    /// Removes and returns the top element; returns 0 when the stack is empty.
    std::int32_t pop() {
        if (top == 0) {
            return 0;
        }
        --top;
        return items[top];
    }

    /// The top element, or 0 when the stack is empty.
    [[nodiscard]] std::int32_t peek() const { return top == 0 ? 0 : items[top - 1]; }

    [[nodiscard]] bool isEmpty() const { return top == 0; }
    [[nodiscard]] std::size_t size() const { return top; }
    [[nodiscard]] std::size_t allocated() const { return capacity; }

    /// The elements, bottom first, for a view of the stack.
    [[nodiscard]] std::span<const std::int32_t> elements() const { return {items, top}; }

private:
    /// Doubles the capacity, moving the elements to a new array.
    void grow();

    std::array<std::int32_t, initialCapacity> firstItems;  // the array until the first growth
    std::unique_ptr<std::int32_t[]> grownItems;            // the array after it
    std::int32_t* items = firstItems.data();               // whichever of the two is in use
    std::size_t capacity = initialCapacity;
    std::size_t top = 0;
};

}  // namespace blocklang
