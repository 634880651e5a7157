// SPDX-License-Identifier: MIT
// Runs one command with standard input from a file and standard output to
// /dev/null, and prints what it cost as the system accounted it:
//
//   time_run INPUT_FILE COMMAND [ARG ...]
//   -> "<wall seconds> <user+system seconds> <peak resident KiB> <exit status>"
//
// A helper of bench/run.sh, so that the script needs no timing tool beyond
// the C++ standard library and POSIX.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>

namespace {

double seconds(const timeval& time) {
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
}

// In the child: wires up the two streams and becomes the command.
[[noreturn]] void runChild(const char* inputFile, char** command) {
    const int input = ::open(inputFile, O_RDONLY);
    const int output = ::open("/dev/null", O_WRONLY);
    if (input < 0 || output < 0 || ::dup2(input, 0) < 0 || ::dup2(output, 1) < 0) {
        std::perror("time_run: cannot set up the streams");
        ::_exit(127);
    }
    ::execvp(command[0], command);
    std::perror("time_run: cannot run the command");
    ::_exit(127);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: time_run INPUT_FILE COMMAND [ARG ...]\n");
        return 2;
    }
    const auto started = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child < 0) {
        std::perror("time_run: fork");
        return 1;
    }
    if (child == 0) {
        runChild(argv[1], argv + 2);
    }
    int status = 0;
    rusage usage{};
    if (::wait4(child, &status, 0, &usage) < 0) {
        std::perror("time_run: wait4");
        return 1;
    }
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - started;
    const int exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::printf("%.6f %.6f %ld %d\n", wall.count(),
                seconds(usage.ru_utime) + seconds(usage.ru_stime), usage.ru_maxrss, exitStatus);
    return 0;
}
