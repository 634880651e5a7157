// SPDX-License-Identifier: MIT
// Allocations that fail on purpose, so that tests and the fuzzer can check
// what happens when memory runs out at any allocation, not only at the
// large ones that a limit on the address space reaches.
//
// The program's global operator new is replaced (failing_allocator.cpp):
// outside a FailingAllocations it allocates as the standard one does. Only
// the thread that made the FailingAllocations sees failures.
#pragma once

#include <cstddef>
#include <limits>

namespace blocklang {

class FailingAllocations {
public:
    static constexpr std::size_t forever = std::numeric_limits<std::size_t>::max();

    /// From now on, the allocation numbered firstFailure (counted from 0)
    /// and the failures - 1 after it throw std::bad_alloc; with forever,
    /// every one after it does. Only allocations of smallestFailing bytes
    /// or more fail, and count: memory that runs out for large blocks only.
    explicit FailingAllocations(std::size_t firstFailure, std::size_t failures = forever,
                                std::size_t smallestFailing = 0);
    FailingAllocations(const FailingAllocations&) = delete;
    FailingAllocations& operator=(const FailingAllocations&) = delete;
    /// Allocations succeed again.
    ~FailingAllocations();

    /// The allocations asked for since this was made, failed ones included.
    [[nodiscard]] std::size_t requested() const;
};

}  // namespace blocklang
