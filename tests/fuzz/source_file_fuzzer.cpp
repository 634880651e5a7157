// SPDX-License-Identifier: MIT
// libFuzzer target: the fuzz input is a whole source file.
//
// Each input runs the interpreter in-process exactly as the entry point runs
// a file, through runBlock over a LineReader of the input bytes, with a fresh
// table of 10 buckets and the line counter back at 0, so that no state
// carries over from one input to the next. What the run writes to standard
// output is discarded; nothing is written to any file.
#include <cstddef>
#include <cstdint>
#include <iostream>
#include <streambuf>
#include <string_view>

#include "driver/block_runner.h"
#include "driver/line_reader.h"
#include "eval/diagnostics.h"
#include "storage/symbol_table.h"

namespace {

// Accepts and drops every character, so that output never fails and costs
// next to nothing.
class DiscardingBuffer : public std::streambuf {
protected:
    int_type overflow(int_type c) override { return traits_type::not_eof(c); }
    std::streamsize xsputn(const char* /*text*/, std::streamsize count) override { return count; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static DiscardingBuffer discard;
    std::streambuf* const original = std::cout.rdbuf(&discard);

    blocklang::lineNumber = 0;
    blocklang::SymbolTable table(10);
    // A byte view of the input, as the file's bytes would be read.
    blocklang::LineReader input(std::string_view(reinterpret_cast<const char*>(data), size));
    static_cast<void>(blocklang::runBlock(table, input));

    std::cout.rdbuf(original);
    std::cout.clear();
    return 0;
}
