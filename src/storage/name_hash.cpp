// SPDX-License-Identifier: MIT
#include "storage/name_hash.h"

#include <chrono>
#include <exception>
#include <random>

namespace blocklang {

HashKey HashKey::fromSeed(std::uint64_t seed) {
    // Two different bijections of the seed: the words are unrelated to an
    // input that does not know the seed.
    return HashKey{detail::spread(seed ^ 0x243F6A8885A308D3ULL),
                   detail::spread(seed ^ 0x13198A2E03707344ULL)};
}

HashKey HashKey::random() {
    std::uint64_t seed = 0;
    try {
        std::random_device source;
        seed = (std::uint64_t{source()} << 32U) | source();
    } catch (const std::exception&) {
        // No random source: the clock is still unknown to the program.
        seed =
            static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    }
    return fromSeed(seed);
}

}  // namespace blocklang
