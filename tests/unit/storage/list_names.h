// SPDX-License-Identifier: MIT
// The names of a variable list's nodes, head first, for comparing a list
// with the order a test expects.
#pragma once

#include <string>
#include <vector>

#include "storage/variable_list.h"

namespace blocklang {

inline std::vector<std::string> namesOf(const VariableList& list) {
    std::vector<std::string> names;
    for (const VariableNode* node = list.first(); node != nullptr; node = list.after(*node)) {
        names.push_back(node->data.name);
    }
    return names;
}

}  // namespace blocklang
