// SPDX-License-Identifier: MIT
#include "storage/scope_stack.h"

#include <cassert>

namespace blocklang {

void ScopeStack::open() {
    marks.push_back(names.size());
}

void ScopeStack::declare(std::string_view name) {
    names.emplace_back(name);
}

void ScopeStack::close(SymbolTable& table) {
    assert(!marks.empty());
    const std::size_t begin = marks.back();
    for (std::size_t index = begin; index < names.size(); ++index) {
        table.remove(table.lookup(names[index]));
    }
    names.resize(begin);
    marks.pop_back();
}

void ScopeStack::reset(SymbolTable& table) {
    while (!marks.empty()) {
        close(table);
    }
    open();
}

}  // namespace blocklang
