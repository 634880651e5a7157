// SPDX-License-Identifier: MIT
// The pieces every source line goes through, timed one by one: cutting words,
// the number rule, evaluating typical expressions, and symbol table lookups
// and updates as the table grows.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/words.h"
#include "driver/run.h"
#include "eval/evaluator.h"
#include "storage/symbol_table.h"

namespace {

using blocklang::SymbolTable;
using blocklang::Variable;

// Drops what a run reports, as cheaply as possible.
class DiscardingSink final : public blocklang::RunSink {
public:
    void value(std::int32_t value) override { benchmark::DoNotOptimize(value); }
    void report(const blocklang::Diagnostic& diagnostic) override {
        benchmark::DoNotOptimize(diagnostic.column);
    }
};

constexpr std::int32_t tableBuckets = 10;

std::string variableName(std::int64_t index) {
    std::string name = "v";
    name += std::to_string(index);
    return name;
}

// A table of count variables v0, v1, ... holding small values.
void fill(SymbolTable& table, std::int64_t count) {
    for (std::int64_t i = 0; i < count; ++i) {
        table.add(Variable{variableName(i), static_cast<std::int32_t>(i % 100)});
    }
}

void wordSplitting(benchmark::State& state) {
    const std::string_view line = "v7 = v3 + v12 * 3 - v9";
    for (auto _ : state) {
        std::string_view rest = line;
        std::size_t words = 0;
        while (!blocklang::nextWord(rest).empty()) {
            ++words;
        }
        benchmark::DoNotOptimize(words);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(line.size()));
}
BENCHMARK(wordSplitting);

// A whole update line through the run: dispatch, the target's lookup, the
// expression and the update.
void runUpdateLine(benchmark::State& state) {
    DiscardingSink sink;
    blocklang::Run run(sink);
    for (std::int64_t i = 0; i < 40; ++i) {
        static_cast<void>(run.runLine("VAR " + variableName(i) + " = " + std::to_string(i)));
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(run.runLine("v7 = v3 + v12 * 3 - v9"));
    }
}
BENCHMARK(runUpdateLine);

void numberRule(benchmark::State& state) {
    const std::vector<std::string_view> words = {"7",          "12345", "-2147483648",
                                                 "2147483648", "v12",   "+5"};
    for (auto _ : state) {
        for (const std::string_view word : words) {
            std::int32_t value = 0;
            benchmark::DoNotOptimize(blocklang::parseNumber(word, value));
            benchmark::DoNotOptimize(value);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(words.size()));
}
BENCHMARK(numberRule);

void evaluation(benchmark::State& state, std::string_view expression) {
    SymbolTable table(tableBuckets);
    fill(table, 40);
    DiscardingSink sink;
    const blocklang::LineContext line{sink, 1, expression};
    for (auto _ : state) {
        std::int32_t result = 0;
        benchmark::DoNotOptimize(
            blocklang::evaluateExpression(table, line, expression, expression, result));
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK_CAPTURE(evaluation, fourOperands, std::string_view("v3 + v12 * 3 - v9"));
BENCHMARK_CAPTURE(evaluation, divisionAndSum, std::string_view("v6 / 7 + 2"));
BENCHMARK_CAPTURE(evaluation, oneName, std::string_view("v5"));
BENCHMARK_CAPTURE(evaluation, numbersOnly, std::string_view("2 + 3 * 4 - 10 / 2"));

// Looks up every live name in turn, as a program's lookups do. The work per
// lookup is the same at any size; once the table outgrows the caches, each
// lookup also waits for memory.
void tableLookup(benchmark::State& state) {
    SymbolTable table(tableBuckets);
    fill(table, state.range(0));
    std::vector<std::string> names;
    for (std::int64_t i = 0; i < state.range(0); ++i) {
        names.push_back(variableName(i));
    }
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(table.lookup(names[next]));
        next = next + 1 == names.size() ? 0 : next + 1;
    }
}
BENCHMARK(tableLookup)->Arg(10)->Arg(100)->Arg(10'000)->Arg(1'000'000);

// An update of a live variable: its lookup, and its new stamp as the newest
// of its bucket.
void tableUpdate(benchmark::State& state) {
    SymbolTable table(tableBuckets);
    fill(table, state.range(0));
    std::vector<std::string> names;
    for (std::int64_t i = 0; i < state.range(0); ++i) {
        names.push_back(variableName((i * 7919) % state.range(0)));
    }
    std::size_t next = 0;
    for (auto _ : state) {
        table.update(table.lookup(names[next]), static_cast<std::int32_t>(next));
        next = next + 1 == names.size() ? 0 : next + 1;
    }
}
BENCHMARK(tableUpdate)->Arg(10)->Arg(100)->Arg(10'000)->Arg(1'000'000);

}  // namespace

BENCHMARK_MAIN();
