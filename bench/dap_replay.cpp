// SPDX-License-Identifier: MIT
// Replays debug sessions through the adapter's session, in-process, and
// prints what they cost as ratios against script mode's run of the same
// program (the executable given, timed as one run with its output thrown
// away):
//   - "continue" from the first line to a breakpoint at line 900,000 of a
//     1,000,000-line program;
//   - one "stepBack" there;
//   - "next" and "stepBack" at places all over a 10,000-line program, in
//     milliseconds (the slowest of them).
//
//   dap_replay BLOCKLANG
#include <fcntl.h>     // ::open
#include <sys/wait.h>  // ::waitpid
#include <unistd.h>    // ::fork, ::execl, ::dup2

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "dap/debug_session.h"

namespace {

using Clock = std::chrono::steady_clock;
using blocklang::Json;

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A program of arithmetic in blocks of 100 lines, with a value printed at
// the end of each block: what a long generated program looks like.
std::string program(std::int64_t lines) {
    std::string text = "VAR total = 0\nVAR step = 3\n";
    std::int64_t written = 2;
    while (written + 100 <= lines) {
        text += "START\nVAR part = step * 2\n";
        for (int line = 0; line < 95; ++line) {
            text += line % 2 == 0 ? "part = part + step\n" : "total = total + part / 7\n";
        }
        text += "PRINT total\nFINISH\nCOM the next block\n";
        written += 100;
    }
    while (written++ < lines) {
        text += "total ++\n";
    }
    return text;
}

std::string writeProgram(std::int64_t lines) {
    const std::string path = "/tmp/blocklang_dap_replay_" + std::to_string(lines) + ".bl";
    std::ofstream(path, std::ios::binary) << program(lines);
    return path;
}

double scriptModeMilliseconds(const char* blocklang, const std::string& path) {
    const Clock::time_point start = Clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDOUT_FILENO);
        ::execl(blocklang, blocklang, path.c_str(), static_cast<char*>(nullptr));
        std::_Exit(127);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    const double elapsed = millisecondsSince(start);
    // The program reports no error, so anything but 0 is a run that failed.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "dap_replay: %s did not run the program\n", blocklang);
        std::exit(1);
    }
    return elapsed;
}

class Client {
public:
    void request(const std::string& command, Json arguments = Json::object()) {
        const Json message = {
            {"seq", ++seq}, {"type", "request"}, {"command", command}, {"arguments", arguments}};
        session.receive(message.dump());
    }

    // Runs the session's slices until it stops or ends.
    void waitForStop() {
        while (session.isRunning()) {
            session.runSlice();
        }
        static_cast<void>(session.takeOutgoing());
    }

    void launch(const std::string& path, std::int64_t breakpointLine) {
        request("initialize", {{"adapterID", "blocklang"}});
        request("launch", {{"program", path}, {"stopOnEntry", breakpointLine == 0}});
        if (breakpointLine != 0) {
            request("setBreakpoints", {{"source", {{"path", path}}},
                                       {"breakpoints", Json::array({{{"line", breakpointLine}}})}});
        }
    }

    blocklang::DebugSession session;

private:
    std::int64_t seq = 0;
};

void longProgram(const char* blocklang) {
    const std::string path = writeProgram(1'000'000);
    const double script = scriptModeMilliseconds(blocklang, path);
    Client client;
    client.launch(path, 900'000);
    Clock::time_point start = Clock::now();
    client.request("configurationDone");
    client.waitForStop();
    const double toBreakpoint = millisecondsSince(start);
    start = Clock::now();
    client.request("stepBack", {{"threadId", 1}});
    client.waitForStop();
    const double back = millisecondsSince(start);
    std::printf("script mode, 1,000,000 lines:        %8.1f ms\n", script);
    std::printf("continue to a breakpoint at 900,000: %8.1f ms  %.2fx  (goal: at most 3x)\n",
                toBreakpoint, toBreakpoint / script);
    std::printf("one stepBack there:                  %8.1f ms  %.2fx  (goal: at most 1x)\n", back,
                back / script);
}

void shortProgram() {
    const std::string path = writeProgram(10'000);
    Client client;
    client.launch(path, 0);
    client.request("configurationDone");
    client.waitForStop();
    double slowestNext = 0;
    double slowestBack = 0;
    for (int step = 0; step < 2000; ++step) {
        Clock::time_point start = Clock::now();
        client.request(step % 200 == 0 ? "stepIn" : "next", {{"threadId", 1}});
        client.waitForStop();
        slowestNext = std::max(slowestNext, millisecondsSince(start));
        if (step % 20 == 0) {
            start = Clock::now();
            client.request("stepBack", {{"threadId", 1}});
            client.waitForStop();
            slowestBack = std::max(slowestBack, millisecondsSince(start));
            client.request("next", {{"threadId", 1}});
            client.waitForStop();
        }
    }
    std::printf(
        "10,000 lines: slowest next %.3f ms, slowest stepBack %.3f ms  (goal: under 1 ms)\n",
        slowestNext, slowestBack);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: dap_replay BLOCKLANG\n");
        return 2;
    }
    longProgram(argv[1]);
    shortProgram();
    return 0;
}
