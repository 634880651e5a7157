// SPDX-License-Identifier: MIT
// Prints what the native core holds after chosen lines of a program, run as
// script mode runs it, for the browser test that compares the playground's
// step view with it:
//
//   step_dump PROGRAM LINE...
//
// For each chosen line, in the order the run reaches them:
//   after LINE
//   bucket INDEX: NAME=VALUE ...     each bucket, its nodes newest first
//   block LEVEL: NAME ...            each open block, outermost first
//   stack WORD|OPERAND ...|OPERATORS the stacks after each word of the line
// Names and words are written in hexadecimal, so that any byte survives.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <set>
#include <span>
#include <sstream>
#include <string>
#include <string_view>

#include "driver/line_reader.h"
#include "driver/run.h"

namespace {

class QuietSink final : public blocklang::RunSink {
public:
    void value(std::int32_t) override {}
    void report(const blocklang::Diagnostic&) override {}
};

std::string hexOf(std::string_view bytes) {
    static constexpr std::string_view digits = "0123456789abcdef";
    std::string hex;
    for (const char byte : bytes) {
        const auto code = static_cast<unsigned char>(byte);
        hex += digits[code >> 4U];
        hex += digits[code & 0x0FU];
    }
    return hex;
}

class StackLines final : public blocklang::RunObserver {
public:
    StackLines() : RunObserver(RunObserver::watchStacks) {}
    void stacks(std::string_view word, std::span<const std::int32_t> operands,
                std::string_view operators) override {
        text << "stack " << hexOf(word) << '|';
        for (std::size_t index = 0; index < operands.size(); ++index) {
            text << (index == 0 ? "" : " ") << operands[index];
        }
        text << '|' << operators << '\n';
    }

    std::ostringstream text;
};

void printState(const blocklang::Run& run, const std::string& stacks) {
    std::cout << "after " << run.lineNumber() << '\n';
    const blocklang::SymbolTable& table = run.table();
    for (std::int32_t index = 0; index < table.bucketCount(); ++index) {
        std::cout << "bucket " << index << ':';
        table.visitBucket(index, [](const blocklang::Variable& variable) {
            std::cout << ' ' << hexOf(variable.name) << '=' << variable.value;
        });
        std::cout << '\n';
    }
    const blocklang::ScopeStack& scopes = run.scopes();
    for (std::size_t level = 0; level < scopes.depth(); ++level) {
        std::cout << "block " << level << ':';
        scopes.visitBlock(level, table, [](const blocklang::Variable& variable) {
            std::cout << ' ' << hexOf(variable.name);
        });
        std::cout << '\n';
    }
    std::cout << stacks;
}

std::string contentsOf(const char* path) {
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    std::string contents(static_cast<std::size_t>(std::max<std::streamoff>(file.tellg(), 0)), '\0');
    file.seekg(0);
    file.read(contents.data(), static_cast<std::streamsize>(contents.size()));
    return contents;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: step_dump PROGRAM LINE...\n";
        return 2;
    }
    const std::string program = contentsOf(argv[1]);
    std::set<std::int64_t> chosen;
    for (int index = 2; index < argc; ++index) {
        chosen.insert(std::stoll(argv[index]));
    }
    QuietSink sink;
    blocklang::Run run(sink);
    blocklang::LineReader lines(program);
    std::string_view line;
    while (lines.nextLine(line)) {
        StackLines watcher;
        const bool watched = chosen.contains(run.lineNumber() + 1);
        run.observe(watched ? &watcher : nullptr);
        const blocklang::LineOutcome outcome =
            run.runLine(line, blocklang::InputRules{.interpreterLine = true});
        run.observe(nullptr);
        if (watched) {
            printState(run, watcher.text.str());
        }
        if (outcome != blocklang::LineOutcome::next) {
            break;
        }
    }
    return 0;
}
