#include "eval/int_stack.h"

#include <algorithm>

namespace blocklang {

IntStack::IntStack() : items(std::make_unique<std::int32_t[]>(initialCapacity)) {}

void IntStack::push(std::int32_t value) {
    items[top] = value;
    ++top;
    if (top >= capacity) {
        grow();
    }
}

void IntStack::grow() {
    const std::size_t newCapacity = capacity * 2;
    auto larger = std::make_unique_for_overwrite<std::int32_t[]>(newCapacity);
    std::copy_n(items.get(), top, larger.get());
    items = std::move(larger);
    capacity = newCapacity;
}

std::int32_t IntStack::pop() {
    if (top == 0) {
        return 0;
    }
    --top;
    return items[top];
}

std::int32_t IntStack::peek() const {
    return top == 0 ? 0 : items[top - 1];
}

}  // namespace blocklang
