// SPDX-License-Identifier: MIT
#include "eval/int_stack.h"

#include <algorithm>

namespace blocklang {

void IntStack::grow() {
    const std::size_t newCapacity = capacity * 2;
    auto larger = std::make_unique_for_overwrite<std::int32_t[]>(newCapacity);
    std::copy_n(items, top, larger.get());
    grownItems = std::move(larger);
    items = grownItems.get();
    capacity = newCapacity;
}

}  // namespace blocklang
