// SPDX-License-Identifier: MIT
#include "terminal_child.h"

#include <fcntl.h>  // ::fcntl, O_NONBLOCK
#include <poll.h>
#include <pty.h>  // forkpty
#include <sys/wait.h>
#include <termios.h>  // tcgetattr, ICANON
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>  // std::strerror
#include <thread>   // std::this_thread::sleep_for

namespace ptydriver {
namespace {

[[noreturn]] void execute(const std::vector<std::string>& command) {
    std::vector<char*> arguments;
    arguments.reserve(command.size() + 1);
    for (const std::string& argument : command) {
        arguments.push_back(const_cast<char*>(argument.c_str()));
    }
    arguments.push_back(nullptr);
    ::execvp(arguments[0], arguments.data());
    // The terminal is the child's standard error: the driver reads this.
    const std::string complaint =
        "pty_driver: cannot run '" + command[0] + "': " + std::strerror(errno) + "\n";
    static_cast<void>(::write(STDERR_FILENO, complaint.data(), complaint.size()));
    ::_exit(127);
}

int millisecondsUntil(Clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return static_cast<int>(std::clamp<long long>(left, 0, 60'000));
}

int statusOf(int waitStatus) {
    if (WIFEXITED(waitStatus)) {
        return WEXITSTATUS(waitStatus);
    }
    return 128 + WTERMSIG(waitStatus);
}

}  // namespace

TerminalChild::~TerminalChild() {
    if (child > 0) {
        // The whole group: forkpty made the child the leader of a session.
        ::kill(-child, SIGKILL);
        int waitStatus = 0;
        static_cast<void>(::waitpid(child, &waitStatus, 0));
    }
    if (master >= 0) {
        ::close(master);
    }
}

bool TerminalChild::start(const std::vector<std::string>& command, unsigned short rows,
                          unsigned short columns, std::string& error) {
    winsize size{};
    size.ws_row = rows;
    size.ws_col = columns;
    const pid_t pid = ::forkpty(&master, nullptr, nullptr, &size);
    if (pid < 0) {
        error = std::string("cannot make a terminal: ") + std::strerror(errno);
        return false;
    }
    if (pid == 0) {
        execute(command);
    }
    child = pid;
    // Typing never blocks, so that the output can be read meanwhile.
    ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
    return true;
}

TerminalChild::Read TerminalChild::readUntil(Clock::time_point deadline) {
    if (closed) {
        return Read::closed;
    }
    pollfd watched{master, POLLIN, 0};
    const int ready = ::poll(&watched, 1, millisecondsUntil(deadline));
    if (ready == 0 || (ready < 0 && errno == EINTR)) {
        return Read::nothing;
    }
    char buffer[4096];
    const ssize_t count = ready < 0 ? -1 : ::read(master, buffer, sizeof buffer);
    if (count > 0) {
        written.append(buffer, static_cast<std::size_t>(count));
        return Read::more;
    }
    if (count < 0 && errno == EINTR) {
        return Read::nothing;
    }
    // Linux reports the last writer's close as EIO on the master side.
    closed = true;
    return Read::closed;
}

bool TerminalChild::waitForKeyByKey(Clock::time_point deadline) {
    // The terminal gives no notice of a change of mode; it is looked at
    // between short reads, which end early when output comes.
    constexpr auto step = std::chrono::milliseconds(5);
    for (;;) {
        termios modes{};
        if (::tcgetattr(master, &modes) == 0 && (modes.c_lflag & ICANON) == 0) {
            return true;
        }
        if (Clock::now() >= deadline ||
            readUntil(std::min(deadline, Clock::now() + step)) == Read::closed) {
            return false;
        }
    }
}

bool TerminalChild::type(std::string_view bytes) {
    // What the command writes meanwhile is read, or a long paste would wait
    // for a command that waits for its output to be read.
    while (!bytes.empty()) {
        pollfd watched{master, POLLIN | POLLOUT, 0};
        if (::poll(&watched, 1, -1) < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        if ((watched.revents & POLLIN) != 0 && readUntil(Clock::now()) == Read::closed) {
            return false;
        }
        if ((watched.revents & POLLOUT) == 0) {
            continue;
        }
        const ssize_t count = ::write(master, bytes.data(), bytes.size());
        if (count < 0 && (errno == EINTR || errno == EAGAIN)) {
            continue;
        }
        if (count <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(count));
    }
    return true;
}

std::optional<int> TerminalChild::waitForExit(Clock::time_point deadline) {
    while (readUntil(deadline) != Read::closed) {
        if (Clock::now() >= deadline) {
            return std::nullopt;
        }
    }
    // The terminal may close a moment before the process is reaped.
    constexpr auto pause = std::chrono::milliseconds(10);
    for (;;) {
        int waitStatus = 0;
        const pid_t done = ::waitpid(child, &waitStatus, WNOHANG);
        if (done == child) {
            child = -1;
            return statusOf(waitStatus);
        }
        if ((done < 0 && errno != EINTR) || Clock::now() >= deadline) {
            return std::nullopt;
        }
        std::this_thread::sleep_for(pause);
    }
}

}  // namespace ptydriver
