// SPDX-License-Identifier: MIT
// Runs one command with standard input from a file and standard output to
// /dev/null, and prints what it cost as the system accounted it:
//
//   time_run [-n RUNS] INPUT_FILE COMMAND [ARG ...]
//   -> "<wall seconds> <user+system seconds> <peak resident KiB> <exit status>"
//
// With -n, the command runs RUNS times, one after the other: the seconds are
// the sum over the runs, the peak the largest, the status the last that was
// not 0. That is the start-up loop: a small program run many times, with no
// shell between the runs.
//
// A helper of bench/run.sh, so that the script needs no timing tool beyond
// the C++ standard library and POSIX.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>  // std::max
#include <chrono>
#include <cstdio>
#include <cstdlib>  // std::strtol
#include <cstring>  // std::strcmp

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

struct Cost {
    double cpu = 0;
    long peak = 0;
    int status = 0;
};

// Runs the command once; false when it could not be started or waited for.
bool runOnce(const char* inputFile, char** command, Cost& cost) {
    const pid_t child = ::fork();
    if (child < 0) {
        std::perror("time_run: fork");
        return false;
    }
    if (child == 0) {
        runChild(inputFile, command);
    }
    int status = 0;
    rusage usage{};
    if (::wait4(child, &status, 0, &usage) < 0) {
        std::perror("time_run: wait4");
        return false;
    }
    const int exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    cost.cpu += seconds(usage.ru_utime) + seconds(usage.ru_stime);
    cost.peak = std::max(cost.peak, usage.ru_maxrss);
    cost.status = exitStatus != 0 ? exitStatus : cost.status;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    int first = 1;
    long runs = 1;
    if (argc > 2 && std::strcmp(argv[1], "-n") == 0) {
        runs = std::strtol(argv[2], nullptr, 10);
        first = 3;
    }
    if (argc - first < 2 || runs < 1) {
        std::fprintf(stderr, "usage: time_run [-n RUNS] INPUT_FILE COMMAND [ARG ...]\n");
        return 2;
    }
    const auto started = std::chrono::steady_clock::now();
    Cost cost;
    for (long run = 0; run < runs; ++run) {
        if (!runOnce(argv[first], argv + first + 1, cost)) {
            return 1;
        }
    }
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - started;
    std::printf("%.6f %.6f %ld %d\n", wall.count(), cost.cpu, cost.peak, cost.status);
    return 0;
}
