// SPDX-License-Identifier: MIT
// Where the line history of interactive sessions is kept between sessions,
// by the XDG base directory convention for state: under $XDG_STATE_HOME,
// or ~/.local/state when that is unset, empty or not an absolute path.
#pragma once

#include <string>

namespace blocklang {

/// The history file for the given values of XDG_STATE_HOME and HOME (null
/// when unset): "STATE/blocklang/history" or
/// "HOME/.local/state/blocklang/history"; empty when neither gives a place.
[[nodiscard]] std::string historyPath(const char* stateHome, const char* home);

/// Makes the missing folders above path, each readable by its owner alone,
/// and returns true; false when one cannot be made.
[[nodiscard]] bool makeFoldersFor(const std::string& path);

}  // namespace blocklang
