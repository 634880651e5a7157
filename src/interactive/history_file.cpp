// SPDX-License-Identifier: MIT
#include "interactive/history_file.h"

#include <sys/stat.h>  // ::mkdir

#include <cerrno>
#include <string_view>

namespace blocklang {

std::string historyPath(const char* stateHome, const char* home) {
    constexpr std::string_view file = "/blocklang/history";
    // An empty value fails this test too, as its first byte is the terminating null, and HOME is
    // tried next.
    if (stateHome != nullptr && stateHome[0] == '/') {
        return std::string(stateHome) + std::string(file);
    }
    if (home != nullptr && home[0] != '\0') {
        return std::string(home) + "/.local/state" + std::string(file);
    }
    return {};
}

bool makeFoldersFor(const std::string& path) {
    constexpr mode_t ownerOnly = 0700;
    // Each folder from the top down; those that exist are passed over.
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
        const std::string folder = path.substr(0, slash);
        if (::mkdir(folder.c_str(), ownerOnly) != 0 && errno != EEXIST) {
            return false;
        }
    }
    return true;
}

}  // namespace blocklang
