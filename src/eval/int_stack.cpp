// SPDX-License-Identifier: MIT
#include "eval/int_stack.h"

#include <algorithm>
#include <memory>  // also __cpp_lib_smart_ptr_for_overwrite

namespace blocklang {
namespace {

// The libc++ of Debian's emscripten (the playground's build) predates
// make_unique_for_overwrite; there the new items are zeroed first.
std::unique_ptr<std::int32_t[]> itemsForOverwrite(std::size_t count) {
#if defined(__cpp_lib_smart_ptr_for_overwrite)
    return std::make_unique_for_overwrite<std::int32_t[]>(count);
#else
    return std::make_unique<std::int32_t[]>(count);
#endif
}

}  // namespace

void IntStack::grow() {
    const std::size_t newCapacity = capacity * 2;
    auto larger = itemsForOverwrite(newCapacity);
    std::copy_n(items, top, larger.get());
    grownItems = std::move(larger);
    items = grownItems.get();
    capacity = newCapacity;
}

}  // namespace blocklang
