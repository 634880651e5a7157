// SPDX-License-Identifier: MIT
// The open blocks and the names each of them declared.
//
// One shared stack of declared names, oldest first, with a start mark per
// open block: a "START" costs one mark, a declaration one name, and a
// "FINISH" removes the names above the innermost mark from the table. The
// stack only names what a block's end removes; the table holds the values.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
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

    /// Records that the innermost block declared name.
    void declare(std::string_view name);

    /// Removes the innermost block's names from table and closes it; after
    /// the outermost block has closed, depth() is 0.
    void close(SymbolTable& table);

    /// Closes every block, the outermost too, removing all their names from
    /// table, and opens the outermost block again, empty.
    void reset(SymbolTable& table);

    /// The number of open blocks, the outermost included.
    [[nodiscard]] std::size_t depth() const { return marks.size(); }

    /// Calls visit(name) for each name the block at level declared, newest
    /// first; level 0 is the outermost block.
    template <typename Visit>
    void visitBlock(std::size_t level, Visit visit) const {
        const std::size_t begin = marks[level];
        const std::size_t end = level + 1 < marks.size() ? marks[level + 1] : names.size();
        for (std::size_t index = end; index > begin; --index) {
            visit(std::string_view(names[index - 1]));
        }
    }

private:
    std::vector<std::string> names;     // every open block's names, oldest first
    std::vector<std::size_t> marks{0};  // where each open block's names begin
};

}  // namespace blocklang
