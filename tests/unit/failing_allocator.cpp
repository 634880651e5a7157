// SPDX-License-Identifier: MIT
#include "failing_allocator.h"

#include <cstdlib>  // std::malloc, std::free
#include <new>

namespace blocklang {
namespace {

struct Plan {
    bool armed = false;
    std::size_t requested = 0;
    std::size_t firstFailure = 0;
    std::size_t failures = 0;
    std::size_t smallestFailing = 0;
};

thread_local Plan plan;

bool failsNow(std::size_t size) {
    if (!plan.armed || size < plan.smallestFailing) {
        return false;
    }
    const std::size_t number = plan.requested++;
    return number >= plan.firstFailure && number - plan.firstFailure < plan.failures;
}

}  // namespace

FailingAllocations::FailingAllocations(std::size_t firstFailure, std::size_t failures,
                                       std::size_t smallestFailing) {
    plan = Plan{true, 0, firstFailure, failures, smallestFailing};
}

FailingAllocations::~FailingAllocations() {
    plan.armed = false;
}

std::size_t FailingAllocations::requested() const {
    return plan.requested;
}

}  // namespace blocklang

// Every form of new and delete but the aligned ones is replaced, so that a
// block is always freed by the family that allocated it, also where a
// sanitizer's runtime brings forms of its own.
namespace {

void* allocate(std::size_t size) {
    if (!blocklang::failsNow(size)) {
        if (void* block = std::malloc(size == 0 ? 1 : size)) {
            return block;
        }
    }
    throw std::bad_alloc();
}

void* allocateOrNull(std::size_t size) noexcept {
    try {
        return allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

}  // namespace

void* operator new(std::size_t size) {
    return allocate(size);
}
void* operator new[](std::size_t size) {
    return allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t& /*tag*/) noexcept {
    return allocateOrNull(size);
}
void* operator new[](std::size_t size, const std::nothrow_t& /*tag*/) noexcept {
    return allocateOrNull(size);
}
void operator delete(void* block) noexcept {
    std::free(block);
}
void operator delete[](void* block) noexcept {
    std::free(block);
}
void operator delete(void* block, std::size_t /*size*/) noexcept {
    std::free(block);
}
void operator delete[](void* block, std::size_t /*size*/) noexcept {
    std::free(block);
}
void operator delete(void* block, const std::nothrow_t& /*tag*/) noexcept {
    std::free(block);
}
void operator delete[](void* block, const std::nothrow_t& /*tag*/) noexcept {
    std::free(block);
}
