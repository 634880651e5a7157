// SPDX-License-Identifier: MIT
#include "storage/scope_stack.h"

#include <cassert>

namespace blocklang {

void ScopeStack::open() {
    marks.push_back(static_cast<std::uint32_t>(declared.size()));
}

void ScopeStack::declare(VariableHandle variable) {
    declared.push_back(variable);
}

void ScopeStack::close(SymbolTable& table) {
    assert(!marks.empty());
    // With marks {0, 3} and five handles, begin is 3: handles 3 and 4 leave the table, the outer
    // three stay.
    const std::size_t begin = marks.back();
    for (std::size_t index = begin; index < declared.size(); ++index) {
        table.remove(declared[index]);
    }
    declared.resize(begin);
    marks.pop_back();
}

void ScopeStack::reset(SymbolTable& table) {
    while (!marks.empty()) {
        close(table);
    }
    // Closing the outermost block cut declared back to 0, so this mark is 0 again, as in a new
    // stack.
    open();
}

}  // namespace blocklang
