// SPDX-License-Identifier: MIT
// A command running in a pseudo-terminal of its own, as if a person sat at
// it: what it writes is collected, what is typed goes to its input, and its
// exit status is read when it ends. A child still running when the object
// goes away is killed.
#pragma once

#include <sys/types.h>  // pid_t

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ptydriver {

using Clock = std::chrono::steady_clock;

class TerminalChild {
public:
    enum class Read { more, nothing, closed };

    TerminalChild() = default;
    TerminalChild(const TerminalChild&) = delete;
    TerminalChild& operator=(const TerminalChild&) = delete;
    ~TerminalChild();

    /// Starts command (looked up in PATH) in a new terminal of rows by
    /// columns, with this process's environment. Returns false with the
    /// reason in error when no terminal or process can be made.
    [[nodiscard]] bool start(const std::vector<std::string>& command, unsigned short rows,
                             unsigned short columns, std::string& error);

    /// Appends to output() what the command writes before deadline: more
    /// when something came, nothing when the deadline passed first, closed
    /// when the terminal has no writer left (the command ended).
    [[nodiscard]] Read readUntil(Clock::time_point deadline);

    /// Reads until the terminal is out of line mode (the command reads keys
    /// one at a time) and returns true; false when the deadline passed first
    /// or the terminal closed.
    [[nodiscard]] bool waitForKeyByKey(Clock::time_point deadline);

    /// Types bytes; false when the terminal can no longer take them.
    [[nodiscard]] bool type(std::string_view bytes);

    /// Reads until the terminal closes, then waits for the command to end, all
    /// before deadline. Its exit status, or 128 + the signal that ended it;
    /// nothing when the deadline passed first.
    [[nodiscard]] std::optional<int> waitForExit(Clock::time_point deadline);

    /// Everything the command wrote so far.
    [[nodiscard]] const std::string& output() const { return written; }

private:
    int master = -1;
    pid_t child = -1;
    bool closed = false;
    std::string written;
};

}  // namespace ptydriver
