// SPDX-License-Identifier: MIT
// A run's state as a value: what a run resumed from it needs to behave, line
// for line, as the run it was taken from. A debugger that steps back keeps
// one every so many lines and re-runs from the nearest; the analysis of an
// edited document re-runs from the last one before the edit.
//
// What it holds: every live variable (name, value, declaring line and the
// moment it was last stored, which orders its bucket), in the order the open
// blocks declared them, with where each block begins; the line count; the
// outermost open "START", which the end of input reports. Nothing else of a
// run is observable: the table's keyed hash and its nodes' places decide no
// output, so a restored table draws a fresh key and fresh nodes.
//
// Cost: taking one copies each live variable once into four flat arrays
// (the names' bytes side by side), 28 bytes and the name per variable, with
// no allocation per variable; restoring empties the run's table and adds
// each variable again. Both are linear in the live variables, and neither
// depends on the lines run so far. With 1,000,000 live variables (bench/
// checkpoint_cost): taking one costs 38 ms and 34 MiB, restoring 260 ms, where
// running the lines that declared them took 330 ms and the run holds 65 MiB.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace blocklang {

class RunCheckpoint {
public:
    /// The state of a run that has read no line.
    RunCheckpoint() = default;

    /// The number of lines the run had counted.
    [[nodiscard]] std::int64_t lineNumber() const { return lineCount; }

    /// The number of live variables.
    [[nodiscard]] std::size_t variableCount() const { return values.size(); }

    /// The bytes the checkpoint holds, for a keeper of many to budget by.
    [[nodiscard]] std::size_t bytes() const;

    /// Renumbers the lines the state names, for a text whose lines first to
    /// last were replaced by lines ending shift lines later: a line after
    /// last moves by shift, and one from first to last, when shift is not 0,
    /// becomes -1, which equals no line of a run.
    void renumberAfterEdit(std::int64_t first, std::int64_t last, std::int64_t shift);

    /// True when runs resumed from either behave the same on any lines: the
    /// same variables in the same blocks, the same values and declaring
    /// lines, the same order within each bucket (the order across buckets
    /// and the moments themselves show nowhere), the same line count, and the
    /// same outermost "START" while a block is open. Linear in the variables
    /// when they were stored in the same order, n log n otherwise.
    friend bool operator==(const RunCheckpoint& left, const RunCheckpoint& right);

private:
    friend class Run;

    /// The name of the variable at index.
    [[nodiscard]] std::string_view nameAt(std::size_t index) const;

    /// True when each bucket lists its variables in the same order in both,
    /// whose variables are the same.
    [[nodiscard]] bool sameBucketOrder(const RunCheckpoint& other) const;

    // The live variables, oldest declared first.
    std::string names;                  // every name, one after another
    std::vector<std::size_t> nameEnds;  // where each name ends in names
    std::vector<std::int32_t> values;
    std::vector<std::int64_t> declaredLines;
    std::vector<std::uint64_t> storedAt;        // the table's moments, ordering each bucket
    std::vector<std::uint32_t> blockStarts{0};  // as ScopeStack::blockStarts
    std::int64_t lineCount = 0;
    std::int64_t outermostStartLine = 0;
    std::size_t outermostStartColumn = 0;
};

}  // namespace blocklang
