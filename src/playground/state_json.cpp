// SPDX-License-Identifier: MIT
#include "playground/state_json.h"

#include <string_view>

#include "playground/json_text.h"

namespace blocklang {
namespace {

// Calls take(item) for the items of a visit at positions first ..
// first + count - 1; the visit itself still walks from the newest.
template <typename Take>
auto sliceOf(std::size_t first, std::size_t count, Take take) {
    return [first, count, take, position = std::size_t{0}](const auto& item) mutable {
        if (position >= first && position - first < count) {
            take(item);
        }
        ++position;
    };
}

}  // namespace

void appendBucketSizesJson(const SymbolTable& table, std::string& out) {
    openJson('[', out);
    for (std::int32_t index = 0; index < table.bucketCount(); ++index) {
        std::int64_t size = 0;
        table.visitBucket(index, [&](const Variable&) { ++size; });
        appendJsonNumber(size, out);
    }
    closeJson(']', out);
}

void appendBucketJson(const SymbolTable& table, std::int32_t index, std::size_t first,
                      std::size_t count, std::string& out) {
    openJson('[', out);
    table.visitBucket(index, sliceOf(first, count, [&](const Variable& variable) {
                          openJson('{', out);
                          appendJsonKey("name", out);
                          appendJsonBytes(variable.name, out);
                          appendJsonKey("value", out);
                          appendJsonNumber(variable.value, out);
                          appendJsonKey("line", out);
                          appendJsonNumber(variable.declaredLine, out);
                          closeJson('}', out);
                      }));
    closeJson(']', out);
}

void appendBlockSizesJson(const ScopeStack& scopes, std::string& out) {
    openJson('[', out);
    for (std::size_t level = 0; level < scopes.depth(); ++level) {
        std::int64_t size = 0;
        scopes.visitBlock(level, [&](std::string_view) { ++size; });
        appendJsonNumber(size, out);
    }
    closeJson(']', out);
}

void appendBlockJson(const ScopeStack& scopes, std::size_t level, std::size_t first,
                     std::size_t count, std::string& out) {
    openJson('[', out);
    if (level < scopes.depth()) {
        scopes.visitBlock(level, sliceOf(first, count, [&](std::string_view name) {
                              appendJsonBytes(name, out);
                          }));
    }
    closeJson(']', out);
}

}  // namespace blocklang
