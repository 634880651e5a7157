// SPDX-License-Identifier: MIT
// Names built to collide in the table's index against random names of the
// same length, timed in one run, to show that a program cannot flood the
// index.
//
//   hash_flood [COUNT]                  times COUNT names of each kind
//   hash_flood crafted|random COUNT     writes a program declaring them
//
// The crafted names all share one value of an unkeyed multiply-fold hash of
// 8-byte names (the length mixed into a fixed seed, one fold of the word,
// splitmix64's finaliser). Every step of it can be inverted, so the names
// are computed directly: choose the wanted output, undo each step, and keep
// the results whose bytes make a name. Against that hash every insert and
// lookup walks one probe run as long as the names so far; under the table's
// keyed hash the crafted names are as good as random ones, and the two
// times printed should be alike.
#include <charconv>  // std::from_chars
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>  // std::memcpy
#include <set>
#include <string>
#include <string_view>
#include <utility>  // std::move
#include <vector>

#include "storage/symbol_table.h"

namespace {

constexpr std::uint64_t golden = 0x9E3779B97F4A7C15ULL;

// The inverse of an odd number modulo 2^64, by Newton's iteration.
constexpr std::uint64_t inverseOf(std::uint64_t odd) {
    std::uint64_t inverse = odd;
    for (int step = 0; step < 6; ++step) {
        inverse *= 2 - odd * inverse;
    }
    return inverse;
}

// The inverse of x ^= x >> shift.
constexpr std::uint64_t unshift(std::uint64_t value, unsigned shift) {
    std::uint64_t result = value;
    for (unsigned done = shift; done < 64; done += shift) {
        result = value ^ (result >> shift);
    }
    return result;
}

constexpr std::uint64_t unspread(std::uint64_t value) {
    value = unshift(value, 31U) * inverseOf(0x94D049BB133111EBULL);
    value = unshift(value, 27U) * inverseOf(0xBF58476D1CE4E5B9ULL);
    return unshift(value, 30U);
}

// The 8-byte word whose unkeyed hash is output.
std::uint64_t wordHashingTo(std::uint64_t output) {
    const std::uint64_t seed = 0x243F6A8885A308D3ULL ^ (8 * 0xD6E8FEB86659FD93ULL);
    const std::uint64_t folded = unspread(output);
    const std::uint64_t mixed = folded ^ (folded >> 32U);  // x ^= x >> 32 is its own inverse
    return (mixed * inverseOf(golden)) ^ seed;
}

// A word the interpreter reads as a name: a letter first, then no blank,
// no zero byte and no control byte.
bool isName(const std::string& word) {
    const auto first = static_cast<unsigned char>(word[0]);
    if ((first | 0x20U) < 'a' || (first | 0x20U) > 'z') {
        return false;
    }
    for (const char byte : word) {
        const auto code = static_cast<unsigned char>(byte);
        if (code <= ' ' || code == 0x7F) {
            return false;
        }
    }
    return true;
}

std::string bytesOf(std::uint64_t word) {
    std::string name(8, '\0');
    std::memcpy(name.data(), &word, sizeof word);
    return name;
}

std::vector<std::string> craftedNames(std::size_t count) {
    constexpr std::uint64_t sharedHash = 0x5EED'1234U;
    std::vector<std::string> names;
    for (std::uint64_t upper = 0; names.size() < count; ++upper) {
        std::string name = bytesOf(wordHashingTo((upper << 32U) | sharedHash));
        if (isName(name)) {
            names.push_back(std::move(name));
        }
    }
    return names;
}

std::vector<std::string> randomNames(std::size_t count) {
    std::uint64_t state = 20240601;
    std::set<std::string> seen;
    std::vector<std::string> names;
    while (names.size() < count) {
        state += golden;
        std::string name = bytesOf(blocklang::detail::spread(state));
        if (isName(name) && seen.insert(name).second) {
            names.push_back(std::move(name));
        }
    }
    return names;
}

// Seconds to declare every name and look each up once.
double secondsToStore(const std::vector<std::string>& names) {
    const auto start = std::chrono::steady_clock::now();
    blocklang::SymbolTable table(10);
    for (const std::string& name : names) {
        table.add(blocklang::Variable{name, 1, 1});
    }
    std::size_t found = 0;
    for (const std::string& name : names) {
        found += table.lookup(name) ? 1U : 0U;
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    if (found != names.size()) {
        std::fprintf(stderr, "hash_flood: a stored name was not found\n");
    }
    return elapsed.count();
}

std::size_t countFrom(const char* text) {
    const std::string_view digits = text;
    std::size_t count = 0;
    const auto parsed = std::from_chars(digits.data(), digits.data() + digits.size(), count);
    return parsed.ec == std::errc() && parsed.ptr == digits.data() + digits.size() ? count : 0;
}

void writeProgram(const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        std::printf("VAR %s = 1\n", name.c_str());
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3) {
        const std::string_view kind = argv[1];
        const std::size_t count = countFrom(argv[2]);
        if (count > 0 && (kind == "crafted" || kind == "random")) {
            writeProgram(kind == "crafted" ? craftedNames(count) : randomNames(count));
            return 0;
        }
    } else if (argc <= 2) {
        const std::size_t count = argc == 2 ? countFrom(argv[1]) : 100'000;
        if (count > 0) {
            const double crafted = secondsToStore(craftedNames(count));
            const double random = secondsToStore(randomNames(count));
            std::printf("%zu names of 8 bytes: crafted %.3f s, random %.3f s, ratio %.2f\n", count,
                        crafted, random, crafted / random);
            return 0;
        }
    }
    std::fprintf(stderr, "usage: hash_flood [COUNT] | hash_flood crafted|random COUNT\n");
    return 2;
}
