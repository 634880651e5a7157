// SPDX-License-Identifier: MIT
// RunCheckpoint, and Run's checkpoint and restore, which fill and read it.
#include "driver/run_checkpoint.h"

#include <algorithm>
#include <numeric>  // std::iota

#include "driver/run.h"
#include "storage/name_sum.h"

namespace blocklang {
namespace {

// Saves a run's state into flat arrays, compares two such states, and rebuilds a run from one.
// Run::checkpoint fills the arrays in declaration order, so one index names the same variable in
// each of them, and Run::restore replays declarations and block openings in that order. Equality
// ignores the absolute moments of storing and compares only the order they give inside each
// bucket.
std::uint32_t bucketOf(std::string_view name) {
    const std::int32_t remainder = nameSum(name) % Run::tableBuckets;
    // The remainder takes the sign of the sum, so a negative one is moved into range: with 10
    // buckets, -13 leaves -3 and gives bucket 7.
    return static_cast<std::uint32_t>(remainder < 0 ? remainder + Run::tableBuckets : remainder);
}

// The variables' indices, grouped by bucket and newest first in each.
std::vector<std::uint32_t> bucketOrder(const RunCheckpoint& saved,
                                       const std::vector<std::uint32_t>& buckets,
                                       const std::vector<std::uint64_t>& moments) {
    // With buckets 3, 1, 3 and moments 5, 9, 7 the result is 1, 2, 0: bucket 1 first, then the
    // newer of the two in bucket 3.
    std::vector<std::uint32_t> order(saved.variableCount());
    std::iota(order.begin(), order.end(), 0U);
    std::sort(order.begin(), order.end(), [&](std::uint32_t left, std::uint32_t right) {
        return buckets[left] != buckets[right] ? buckets[left] < buckets[right]
                                               : moments[left] > moments[right];
    });
    return order;
}

}  // namespace

std::size_t RunCheckpoint::bytes() const {
    // Capacities are summed rather than sizes, because spare room takes memory too.
    return sizeof(RunCheckpoint) + names.capacity() + nameEnds.capacity() * sizeof(std::size_t) +
           values.capacity() * sizeof(std::int32_t) +
           declaredLines.capacity() * sizeof(std::int64_t) +
           storedAt.capacity() * sizeof(std::uint64_t) +
           blockStarts.capacity() * sizeof(std::uint32_t);
}

std::string_view RunCheckpoint::nameAt(std::size_t index) const {
    // A name begins where the one before it ends: with names "abxyz" and ends 2 and 5, index 1
    // gives "xyz". The view points into names and lasts only while that string is unchanged.
    const std::size_t begin = index == 0 ? 0 : nameEnds[index - 1];
    return std::string_view(names).substr(begin, nameEnds[index] - begin);
}

bool RunCheckpoint::sameBucketOrder(const RunCheckpoint& other) const {
    // Moments that differ by one offset order every bucket alike, as do
    // moments stored in the same order; only otherwise are buckets sorted.
    if (storedAt.empty()) {
        return true;
    }
    // Needs as many variables in other as here, which operator== has checked by now. The unsigned
    // difference may wrap without harm: moments 4, 6, 9 against 1, 3, 6 give the same wrapped
    // offset three times.
    const std::uint64_t offset = other.storedAt.front() - storedAt.front();
    bool shifted = true;
    for (std::size_t index = 0; index < storedAt.size() && shifted; ++index) {
        shifted = other.storedAt[index] - storedAt[index] == offset;
    }
    if (shifted) {
        return true;
    }
    // One list of buckets serves both sides, since their names are already known to be equal.
    std::vector<std::uint32_t> buckets(variableCount());
    for (std::size_t index = 0; index < buckets.size(); ++index) {
        buckets[index] = bucketOf(nameAt(index));
    }
    return bucketOrder(*this, buckets, storedAt) == bucketOrder(other, buckets, other.storedAt);
}

void RunCheckpoint::renumberAfterEdit(std::int64_t first, std::int64_t last, std::int64_t shift) {
    const auto renumber = [&](std::int64_t& line) {
        if (line > last) {
            line += shift;
        } else if (line >= first && shift != 0) {
            line = -1;
        }
    };
    for (std::int64_t& line : declaredLines) {
        renumber(line);
    }
    renumber(lineCount);
    renumber(outermostStartLine);
}

bool operator==(const RunCheckpoint& left, const RunCheckpoint& right) {
    // Looking at left is enough, as blockStarts must match as well. With no inner block open the
    // saved "START" position is a leftover and must not make states differ. sameBucketOrder stays
    // last because it relies on equal names and counts.
    const bool blockOpen = left.blockStarts.size() > 1;
    return left.lineCount == right.lineCount && left.blockStarts == right.blockStarts &&
           (!blockOpen || (left.outermostStartLine == right.outermostStartLine &&
                           left.outermostStartColumn == right.outermostStartColumn)) &&
           left.nameEnds == right.nameEnds && left.names == right.names &&
           left.values == right.values && left.declaredLines == right.declaredLines &&
           left.sameBucketOrder(right);
}

RunCheckpoint Run::checkpoint() const {
    RunCheckpoint saved;
    const std::span<const VariableHandle> declared = openBlocks.variables();
    saved.nameEnds.reserve(declared.size());
    saved.values.reserve(declared.size());
    saved.declaredLines.reserve(declared.size());
    saved.storedAt.reserve(declared.size());
    for (const VariableHandle handle : declared) {
        const Variable& variable = symbols.variable(handle);
        saved.names += variable.name;
        // The end is taken after the name is appended; nameAt depends on this order.
        saved.nameEnds.push_back(saved.names.size());
        saved.values.push_back(variable.value);
        saved.declaredLines.push_back(variable.declaredLine);
        saved.storedAt.push_back(symbols.storedAt(handle));
    }
    const std::span<const std::uint32_t> starts = openBlocks.blockStarts();
    saved.blockStarts.assign(starts.begin(), starts.end());
    saved.lineCount = lineCount;
    saved.outermostStartLine = outermostStartLine;
    saved.outermostStartColumn = outermostStartColumn;
    return saved;
}

void Run::restore(const RunCheckpoint& saved) {
    openBlocks.reset(symbols);
    symbols.reserve(saved.variableCount());
    std::size_t level = 1;
    for (std::size_t index = 0; index < saved.variableCount(); ++index) {
        // Opens the blocks that begin at this variable before declaring it. Level starts at 1
        // because reset has already opened the outermost block. With starts 0, 2, 2 variables 0
        // and 1 go to the outermost block, then two blocks open and variable 2 lands in the inner
        // one.
        for (; level < saved.blockStarts.size() && saved.blockStarts[level] == index; ++level) {
            openBlocks.open();
        }
        // The saved moment is passed on because declaration order is not bucket order: an older
        // variable updated later counts as the newer one.
        const VariableHandle handle =
            symbols.addStoredAt(Variable{std::string(saved.nameAt(index)), saved.values[index],
                                         saved.declaredLines[index]},
                                saved.storedAt[index]);
        openBlocks.declare(handle);
    }
    // Blocks opened after the last declaration start at the variable count, which the loop above
    // never reaches.
    for (; level < saved.blockStarts.size(); ++level) {
        openBlocks.open();
    }
    if (saved.blockStarts.empty()) {
        openBlocks.close(symbols);  // the outermost block had closed: the run was over
    }
    lineCount = saved.lineCount;
    outermostStartLine = saved.outermostStartLine;
    outermostStartColumn = saved.outermostStartColumn;
}

}  // namespace blocklang
