// SPDX-License-Identifier: MIT
#include "driver/observed_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver/line_loop.h"
#include "driver/line_reader.h"
#include "recording_sink.h"

namespace blocklang {
namespace {

// Writes each event it hears as a word or two.
class EventLog final : public RunObserver {
public:
    // The log itself filters nothing, so an event missing from it was never told by the run.
    explicit EventLog(unsigned mask) : RunObserver(mask) {}

    void lineRan(std::int64_t line) override { add("line " + std::to_string(line)); }
    void blockOpened(std::int64_t line) override { add("open " + std::to_string(line)); }
    void blockClosed(std::int64_t line) override { add("close " + std::to_string(line)); }
    // Written as "declare x@5 depth 1 = 1" for an x declared at column 5 inside one open block
    // with the value 1.
    void declared(std::size_t column, std::string_view name, std::size_t depth,
                  std::int32_t value) override {
        add("declare " + std::string(name) + '@' + std::to_string(column) + " depth " +
            std::to_string(depth) + " = " + std::to_string(value));
    }
    // declaration is the line that declared the name, or 0 when no such variable exists, as in
    // "use y@7 of 0".
    void used(std::size_t column, std::string_view name, std::int64_t declaration) override {
        add("use " + std::string(name) + '@' + std::to_string(column) + " of " +
            std::to_string(declaration));
    }
    void updated(std::size_t column, std::string_view name, std::int64_t declaration,
                 std::int32_t value) override {
        add("update " + std::string(name) + '@' + std::to_string(column) + " of " +
            std::to_string(declaration) + " = " + std::to_string(value));
    }
    // Writes the word just handled and how many operands are stacked; the last call for an
    // expression has an empty word. The operators are left out of the log.
    void stacks(std::string_view word, std::span<const std::int32_t> operands,
                std::string_view /*operators*/) override {
        add("stacks '" + std::string(word) + "' " + std::to_string(operands.size()));
    }
    void ended(std::int64_t line) override { add("end " + std::to_string(line)); }

    std::vector<std::string> events;

private:
    void add(std::string event) { events.push_back(std::move(event)); }
};

std::vector<std::string> eventsOf(std::string_view source, unsigned mask,
                                  const InputRules& rules = {}) {
    RecordingSink sink;
    Run run(sink);
    EventLog log(mask);
    // Must come before pullLines, or the events of the lines already run would be missed.
    run.observe(&log);
    LineReader input(source);
    static_cast<void>(pullLines(run, input, rules));
    return log.events;
}

// The flags are joined with |, so one mask can ask for several kinds of event at once.
constexpr unsigned everyEvent = RunObserver::watchLines | RunObserver::watchBlocks |
                                RunObserver::watchNames | RunObserver::watchStacks |
                                RunObserver::watchEnd;

const std::string_view program = "START\nVAR x = 1\nSTART\nx = x\nPRINT y\nFINISH\n";

TEST(ObservedLines, TellsEachEventInTheOrderTheRunMeetsIt) {
    const std::vector<std::string> expected = {
        "line 1",
        "open 1",
        "line 2",
        "stacks '1' 1",
        "stacks '' 1",
        "declare x@5 depth 1 = 1",
        "line 3",
        "open 3",
        "line 4",
        "use x@5 of 2",
        "stacks 'x' 1",
        "stacks '' 1",
        "update x@1 of 2 = 1",
        "line 5",
        "use y@7 of 0",
        "line 6",
        "close 6",
        "end 6",
    };
    EXPECT_EQ(eventsOf(program, everyEvent), expected);
}

// An event the mask does not ask for is never told, and asking for names
// alone does not bring the stacks.
TEST(ObservedLines, TellsOnlyWhatTheMaskAsksFor) {
    struct Case {
        unsigned mask;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {0, {}},
        {RunObserver::watchLines, {"line 1", "line 2", "line 3", "line 4", "line 5", "line 6"}},
        {RunObserver::watchBlocks | RunObserver::watchEnd,
         {"open 1", "open 3", "close 6", "end 6"}},
        {RunObserver::watchNames,
         {"declare x@5 depth 1 = 1", "use x@5 of 2", "update x@1 of 2 = 1", "use y@7 of 0"}},
        {RunObserver::watchStacks, {"stacks '1' 1", "stacks '' 1", "stacks 'x' 1", "stacks '' 1"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(eventsOf(program, c.mask), c.expected) << "mask " << c.mask;
    }
}

// A program file's "#!" line is counted, not run: no line event, and the
// next line is line 2.
TEST(ObservedLines, SkipsTheInterpreterLine) {
    // A COM line counts as run, so it gives a line event, and the end event carries the number of
    // the last line.
    const std::vector<std::string> expected = {"line 2", "end 2"};
    EXPECT_EQ(
        eventsOf("#!/usr/bin/blocklang\nCOM hi\n", RunObserver::watchLines | RunObserver::watchEnd,
                 InputRules{.interpreterLine = true}),
        expected);
}

}  // namespace
}  // namespace blocklang
