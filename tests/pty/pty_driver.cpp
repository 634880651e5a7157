// SPDX-License-Identifier: MIT
// pty_driver: runs a command in a pseudo-terminal and plays a session
// script against it (see session_script.h), so that tests can check what a
// person at a terminal would see: prompts, echo, line editing, colours.
//
//   pty_driver [OPTION]... SCRIPT -- COMMAND [ARGUMENT]...
//
//   --size ROWSxCOLUMNS  the terminal's size (24x80)
//   --timeout SECONDS    how long each wait may take (20)
//   --env NAME=VALUE     set a variable for the command (repeatable)
//   --unset NAME         remove a variable for the command (repeatable)
//   --output FILE        write everything the command wrote to FILE
//   --compare FILE       at the end, the output with each CR LF read as LF
//                        must equal FILE byte for byte
//
// Exit status 0 when every action succeeded, 1 when one failed (the reason
// and the output so far go to standard error), 2 for a usage error.
//
// Waits end as soon as the expected text arrives; the timeout only bounds
// how long a broken program can hold a test up.
#include <cstdlib>  // setenv, unsetenv, std::system
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "session_script.h"
#include "terminal_child.h"

namespace ptydriver {
namespace {

struct Options {
    unsigned short rows = 24;
    unsigned short columns = 80;
    std::chrono::seconds timeout{20};
    std::string scriptFile;
    std::string outputFile;
    std::string compareFile;
    std::vector<std::string> command;
};

bool readFile(const std::string& path, std::string& text) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream contents;
    contents << file.rdbuf();
    text = contents.str();
    return static_cast<bool>(file);
}

bool parseSize(std::string_view text, Options& options) {
    const std::size_t cross = text.find('x');
    if (cross == std::string_view::npos) {
        return false;
    }
    const int rows = std::atoi(std::string(text.substr(0, cross)).c_str());
    const int columns = std::atoi(std::string(text.substr(cross + 1)).c_str());
    if (rows < 1 || rows > 1000 || columns < 1 || columns > 1000) {
        return false;
    }
    options.rows = static_cast<unsigned short>(rows);
    options.columns = static_cast<unsigned short>(columns);
    return true;
}

// Applies one option with its value; false when it is unknown or malformed.
bool applyOption(std::string_view name, const std::string& value, Options& options) {
    if (name == "--size") {
        return parseSize(value, options);
    }
    if (name == "--timeout") {
        options.timeout = std::chrono::seconds(std::atoi(value.c_str()));
        return options.timeout.count() > 0;
    }
    if (name == "--env") {
        const std::size_t equals = value.find('=');
        return equals != std::string::npos && equals > 0 &&
               ::setenv(value.substr(0, equals).c_str(), value.c_str() + equals + 1, 1) == 0;
    }
    if (name == "--unset") {
        return ::unsetenv(value.c_str()) == 0;
    }
    if (name == "--output") {
        options.outputFile = value;
        return true;
    }
    if (name == "--compare") {
        options.compareFile = value;
        return true;
    }
    return false;
}

bool parseArguments(int argc, char** argv, Options& options) {
    int at = 1;
    for (; at + 1 < argc && std::string_view(argv[at]).starts_with("--"); at += 2) {
        if (!applyOption(argv[at], argv[at + 1], options)) {
            std::cerr << "pty_driver: bad option " << argv[at] << " " << argv[at + 1] << "\n";
            return false;
        }
    }
    if (at + 2 >= argc || std::string_view(argv[at + 1]) != "--") {
        std::cerr << "usage: pty_driver [OPTION]... SCRIPT -- COMMAND [ARGUMENT]...\n";
        return false;
    }
    options.scriptFile = argv[at];
    options.command.assign(argv + at + 2, argv + argc);
    return true;
}

class Player {
public:
    Player(TerminalChild& terminal, const Options& settings) : child(terminal), options(settings) {}

    /// Plays action; false with the reason in failure when it fails.
    bool play(const Action& action) {
        switch (action.kind) {
        case Action::Kind::expect:
            return expect(action.text);
        case Action::Kind::prompt:
            return expect(action.text) && readsKeys();
        case Action::Kind::lacks:
            return lacks(action.text);
        case Action::Kind::type:
            return child.type(action.text) || fail("the terminal no longer takes input");
        case Action::Kind::exit:
            return exitsWith(action.status);
        case Action::Kind::run:
            return runs(action.text);
        }
        return false;
    }

    [[nodiscard]] const std::string& reason() const { return failure; }

private:
    bool fail(std::string why) {
        failure = std::move(why);
        return false;
    }

    bool expect(const std::string& text) {
        const Clock::time_point deadline = Clock::now() + options.timeout;
        for (;;) {
            const std::size_t found = child.output().find(text, matchedUpTo);
            if (found != std::string::npos) {
                matchedUpTo = found + text.size();
                return true;
            }
            const TerminalChild::Read read = child.readUntil(deadline);
            if (read == TerminalChild::Read::closed) {
                return fail("the command ended before writing \"" + visible(text) + "\"");
            }
            if (read == TerminalChild::Read::nothing && Clock::now() >= deadline) {
                return fail("no \"" + visible(text) + "\" within " +
                            std::to_string(options.timeout.count()) + " s");
            }
        }
    }

    bool readsKeys() {
        return child.waitForKeyByKey(Clock::now() + options.timeout) ||
               fail("the terminal stayed in line mode for " +
                    std::to_string(options.timeout.count()) + " s");
    }

    bool lacks(const std::string& text) {
        return child.output().find(text) == std::string::npos ||
               fail("the output holds \"" + visible(text) + "\"");
    }

    bool exitsWith(int expected) {
        const std::optional<int> status = child.waitForExit(Clock::now() + options.timeout);
        if (!status) {
            return fail("the command did not end within " +
                        std::to_string(options.timeout.count()) + " s");
        }
        if (*status != expected) {
            return fail("exit status " + std::to_string(*status) + ", expected " +
                        std::to_string(expected));
        }
        return true;
    }

    bool runs(const std::string& command) {
        const int status = std::system(command.c_str());
        std::string why = visible(command);
        why += " ended with status ";
        why += std::to_string(status);
        return status == 0 || fail(std::move(why));
    }

    TerminalChild& child;
    const Options& options;
    std::size_t matchedUpTo = 0;
    std::string failure;
};

std::string withLineFeeds(std::string_view output) {
    std::string text;
    for (std::size_t i = 0; i < output.size(); ++i) {
        if (!(output[i] == '\r' && i + 1 < output.size() && output[i + 1] == '\n')) {
            text += output[i];
        }
    }
    return text;
}

// Writes and compares the output as the options ask; false on a difference.
bool finish(const Options& options, const std::string& output) {
    if (!options.outputFile.empty()) {
        std::ofstream(options.outputFile, std::ios::binary) << output;
    }
    if (options.compareFile.empty()) {
        return true;
    }
    std::string expected;
    if (!readFile(options.compareFile, expected)) {
        std::cerr << "pty_driver: cannot read " << options.compareFile << "\n";
        return false;
    }
    const std::string actual = withLineFeeds(output);
    if (actual == expected) {
        return true;
    }
    std::cerr << "pty_driver: the output differs from " << options.compareFile << "\n--- got ---\n"
              << visible(actual) << "\n--- expected ---\n"
              << visible(expected) << "\n";
    return false;
}

int play(const Options& options, const std::vector<Action>& actions) {
    TerminalChild child;
    std::string error;
    if (!child.start(options.command, options.rows, options.columns, error)) {
        std::cerr << "pty_driver: " << error << "\n";
        return 1;
    }
    Player player(child, options);
    for (const Action& action : actions) {
        if (!player.play(action)) {
            std::cerr << "pty_driver: " << options.scriptFile << ":" << action.lineNumber << ": "
                      << player.reason() << "\n--- output so far ---\n"
                      << visible(child.output()) << "\n";
            return 1;
        }
    }
    return finish(options, child.output()) ? 0 : 1;
}

}  // namespace
}  // namespace ptydriver

int main(int argc, char** argv) {
    ptydriver::Options options;
    if (!ptydriver::parseArguments(argc, argv, options)) {
        return 2;
    }
    std::string script;
    std::vector<ptydriver::Action> actions;
    std::string error;
    if (!ptydriver::readFile(options.scriptFile, script)) {
        std::cerr << "pty_driver: cannot read " << options.scriptFile << "\n";
        return 2;
    }
    if (!ptydriver::parseScript(script, actions, error)) {
        std::cerr << "pty_driver: " << options.scriptFile << ": " << error << "\n";
        return 2;
    }
    return ptydriver::play(options, actions);
}
