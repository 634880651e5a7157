// SPDX-License-Identifier: MIT
#include "playground/state_json.h"

#include <algorithm>

#include "playground/json_text.h"
#include "storage/name_sum.h"

namespace blocklang {

// Two ways of reading the core become JSON here. Buckets are copied once by take, and the sizes
// and slices are then answered from that copy, so they agree with each other until the next take,
// even if the table has changed since. Blocks have no copy: each call walks the live scope stack
// and table through their visitors. A bucket or level out of range, or a slice past the end, gives
// an empty array.
void TableSnapshot::take(const SymbolTable& table) {
    buckets.assign(static_cast<std::size_t>(table.bucketCount()), {});
    for (std::int32_t index = 0; index < table.bucketCount(); ++index) {
        auto& bucket = buckets[static_cast<std::size_t>(index)];
        table.visitBucket(index, [&](const Variable& variable) { bucket.push_back(variable); });
    }
}

void TableSnapshot::appendSizesJson(std::string& out) const {
    openJson('[', out);
    for (const auto& bucket : buckets) {
        appendJsonNumber(static_cast<std::int64_t>(bucket.size()), out);
    }
    closeJson(']', out);
}

void TableSnapshot::appendBucketJson(std::int32_t index, std::size_t first, std::size_t count,
                                     std::string& out) const {
    openJson('[', out);
    if (index >= 0 && static_cast<std::size_t>(index) < buckets.size()) {
        const auto& bucket = buckets[static_cast<std::size_t>(index)];
        // Comparing count with what is left keeps first + count from overflowing. With 5
        // variables, first 3 and count 10, min(10, 2) gives end 5; with first 7, end is 7 and the
        // loop does not run.
        const std::size_t end =
            first < bucket.size() ? first + std::min(count, bucket.size() - first) : first;
        for (std::size_t position = first; position < end; ++position) {
            const Variable& variable = bucket[position];
            openJson('{', out);
            appendJsonKey("name", out);
            appendJsonBytes(variable.name, out);
            appendJsonKey("value", out);
            appendJsonNumber(variable.value, out);
            appendJsonKey("line", out);
            appendJsonNumber(variable.declaredLine, out);
            // The byte sum that chose the bucket, for the page to explain.
            appendJsonKey("sum", out);
            appendJsonNumber(nameSum(variable.name), out);
            closeJson('}', out);
        }
    }
    closeJson(']', out);
}

void appendBlockSizesJson(const ScopeStack& scopes, const SymbolTable& table, std::string& out) {
    openJson('[', out);
    for (std::size_t level = 0; level < scopes.depth(); ++level) {
        std::int64_t size = 0;
        // The size is found by counting visits, so each block costs a full walk.
        scopes.visitBlock(level, table, [&](const Variable&) { ++size; });
        appendJsonNumber(size, out);
    }
    closeJson(']', out);
}

void appendBlockJson(const ScopeStack& scopes, const SymbolTable& table, std::size_t level,
                     std::size_t first, std::size_t count, std::string& out) {
    openJson('[', out);
    if (level < scopes.depth()) {
        std::size_t position = 0;
        scopes.visitBlock(level, table, [&](const Variable& variable) {
            // Testing position >= first beforehand keeps the unsigned subtraction from wrapping.
            // First 2 and count 3 take positions 2, 3 and 4; later visits only advance position.
            if (position >= first && position - first < count) {
                appendJsonBytes(variable.name, out);
            }
            ++position;
        });
    }
    closeJson(']', out);
}

}  // namespace blocklang
