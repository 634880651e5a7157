// SPDX-License-Identifier: MIT
// The interactive executable is found from this executable's own place, so
// that an installed tree can be moved as a whole: first where the install
// puts it (BLOCKLANG_INTERACTIVE_PATH, relative to the folder of the
// installed blocklang), then beside blocklang itself, as in the build tree.
#include "main/interactive_launch.h"

#include <unistd.h>  // ::execv, ::readlink

#include <array>
#include <cerrno>
#include <cstring>  // std::strerror
#include <string>

#include "console/output.h"

namespace blocklang {
namespace {

/// The folder of the running executable with a trailing '/', or "" when
/// /proc cannot say.
std::string ownFolder() {
    std::array<char, 4096> path{};
    const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size());
    if (length <= 0 || static_cast<std::size_t>(length) >= path.size()) {
        return {};
    }
    std::string folder(path.data(), static_cast<std::size_t>(length));
    folder.erase(folder.rfind('/') + 1);
    return folder;
}

}  // namespace

int launchInteractiveMode(char** argv) {
    const std::string folder = ownFolder();
    const std::string installed = folder + BLOCKLANG_INTERACTIVE_PATH;
    const std::string beside = folder + BLOCKLANG_INTERACTIVE_NAME;
    const std::string* tried = &installed;
    ::execv(installed.c_str(), argv);
    int error = errno;
    if (error == ENOENT) {
        ::execv(beside.c_str(), argv);
        if (errno != ENOENT) {
            tried = &beside;
            error = errno;
        }
    }
    writeError("blocklang: cannot start the interactive mode: " + *tried + ": " +
               std::strerror(error) + "\n");
    return 2;
}

}  // namespace blocklang
