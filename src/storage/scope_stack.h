// SPDX-License-Identifier: MIT
// The open blocks and the variables each of them declared.
//
// One shared stack of the table's handles to the declared variables, oldest
// first, with a start mark per open block: a "START" costs one mark, a
// declaration one handle, and a "FINISH" removes the variables above the
// innermost mark from the table. The stack only names what a block's end
// removes; the table holds the names and values. A handle is 4 bytes where
// a copy of the name took 32 (85 rather than 112 bytes per variable of
// manyvars, with its node and index slots).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "storage/symbol_table.h"

namespace blocklang {

class ScopeStack {
public:
    /// The outermost block is open.
    ScopeStack() = default;
    ScopeStack(const ScopeStack&) = delete;
    ScopeStack& operator=(const ScopeStack&) = delete;

    /// Opens a block inside the innermost one.
    void open();

    /// Records that the innermost block declared variable, which its end
    /// removes.
    void declare(VariableHandle variable);

    /// Removes the innermost block's variables from table and closes it;
    /// after the outermost block has closed, depth() is 0.
    void close(SymbolTable& table);

    /// Closes every block, the outermost too, removing all their variables
    /// from table, and opens the outermost block again, empty.
    void reset(SymbolTable& table);

    /// The number of open blocks, the outermost included.
    [[nodiscard]] std::size_t depth() const { return marks.size(); }

    /// Calls visit(variable) for each variable of table that the block at
    /// level declared, newest first; level 0 is the outermost block.
    template <typename Visit>
    void visitBlock(std::size_t level, const SymbolTable& table, Visit visit) const {
        const std::size_t begin = marks[level];
        const std::size_t end = level + 1 < marks.size() ? marks[level + 1] : declared.size();
        for (std::size_t index = end; index > begin; --index) {
            visit(table.variable(declared[index - 1]));
        }
    }

    /// Every open block's variables, oldest first.
    [[nodiscard]] std::span<const VariableHandle> variables() const { return declared; }

    /// Where each open block's variables begin in variables(), outermost
    /// first: empty once the outermost block has closed.
    [[nodiscard]] std::span<const std::uint32_t> blockStarts() const { return marks; }

private:
    // A table holds fewer than 2^32 variables, so 32 bits count them: half
    // the memory of a mark per open block, when blocks nest a million deep.
    std::vector<VariableHandle> declared;  // every open block's variables, oldest first
    std::vector<std::uint32_t> marks{0};   // where each open block's variables begin
};

}  // namespace blocklang
