// SPDX-License-Identifier: MIT
// Replays an editing session against the language server in-process and
// prints its latencies: each change to a document of 10,000 and of 100,000
// lines, re-analysed with its diagnostics published, and hover, definition
// and completion answered after it; and the memory the open document holds
// per line.
//
//   lsp_session [CHANGES]      (changes per document, default 200)
//
// The document is the arithmetic shape of generate_program: 40 variables
// updated by short expressions, a comment and a PRINT now and then. A
// change types over one number of a random line, as a keystroke does; its
// time runs from handing the server the message to having the diagnostics
// to send. Memory is the heap the server holds with the document open and
// analysed, less what it held before the document was opened.
#include <malloc.h>  // mallinfo2

#include <algorithm>
#include <charconv>  // std::from_chars
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "lsp/language_server.h"

namespace {

using Json = nlohmann::json;
using Clock = std::chrono::steady_clock;

constexpr std::string_view uri = "file:///bench.bl";

class Random {
public:
    std::uint64_t below(std::uint64_t bound) {
        state += 0x9E3779B97F4A7C15ULL;
        std::uint64_t z = state;
        z = (z ^ (z >> 30U)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27U)) * 0x94D049BB133111EBULL;
        return (z ^ (z >> 31U)) % bound;
    }

private:
    std::uint64_t state = 20261225;
};

std::string variable(std::uint64_t index) {
    std::string name(1, 'v');
    name += std::to_string(index);
    return name;
}

// The pieces as one line. (Appending: GCC 12 warns falsely about "x" + string.)
std::string line(std::initializer_list<std::string_view> pieces) {
    std::string text;
    for (const std::string_view piece : pieces) {
        text += piece;
    }
    text += '\n';
    return text;
}

// Lines 1-40 declare; most later lines update one variable: "vN = 12 + vM".
std::string document(std::size_t lines, Random& random) {
    std::string text;
    for (std::uint64_t index = 0; index < 40 && index < lines; ++index) {
        text += line({"VAR ", variable(index), " = ", std::to_string(index)});
    }
    for (std::size_t index = 40; index < lines; ++index) {
        if (random.below(100) == 0) {
            text += line({"COM a note"});
        } else if (random.below(1000) == 0) {
            text += line({"PRINT ", variable(random.below(40))});
        } else {
            text += line({variable(random.below(40)), " = ", std::to_string(random.below(90) + 10),
                          " + ", variable(random.below(40))});
        }
    }
    return text;
}

std::string message(std::string_view method, Json params, int id = 0) {
    Json body{{"jsonrpc", "2.0"}, {"method", method}, {"params", std::move(params)}};
    if (id != 0) {
        body["id"] = id;
    }
    return body.dump();
}

Json position(std::size_t line, std::size_t character) {
    return Json{{"textDocument", {{"uri", uri}}},
                {"position", {{"line", line}, {"character", character}}}};
}

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double percentile(std::vector<double> values, double fraction) {
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1))];
}

std::size_t heapInUse() {
    return mallinfo2().uordblks;
}

void report(const char* what, std::size_t lines, const std::vector<double>& times) {
    std::printf("| %s | %zu | %.3f | %.3f | %.3f |\n", what, lines, percentile(times, 0.5),
                percentile(times, 0.9), percentile(times, 1.0));
}

// One session on a document of `lines` lines.
void replay(std::size_t lines, int changes) {
    Random random;
    const std::string text = document(lines, random);
    std::vector<std::size_t> starts{0};
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '\n') {
            starts.push_back(at + 1);
        }
    }
    blocklang::LanguageServer server;
    static_cast<void>(server.handle(message("initialize", {{"capabilities", Json::object()}}, 1)));
    const std::size_t before = heapInUse();
    static_cast<void>(server.handle(
        message("textDocument/didOpen",
                {{"textDocument",
                  {{"uri", uri}, {"languageId", "blocklang"}, {"version", 1}, {"text", text}}}})));
    const std::size_t held = heapInUse() - before;

    std::vector<double> changeTimes;
    std::vector<double> hoverTimes;
    std::vector<double> definitionTimes;
    std::vector<double> completionTimes;
    int id = 2;
    for (int change = 0; change < changes; ++change) {
        // An update line "vN = 12 + vM": type a new first digit of 12.
        std::size_t line = 40 + random.below(lines - 41);
        while (text[starts[line]] != 'v') {
            ++line;
        }
        const std::size_t digit = text.find(" = ", starts[line]) - starts[line] + 3;
        const Json range{{"start", {{"line", line}, {"character", digit}}},
                         {"end", {{"line", line}, {"character", digit + 1}}}};
        const std::string edit =
            message("textDocument/didChange",
                    {{"textDocument", {{"uri", uri}, {"version", change + 2}}},
                     {"contentChanges",
                      {{{"range", range}, {"text", std::to_string(1 + random.below(9))}}}}});
        Clock::time_point start = Clock::now();
        const std::vector<std::string> published = server.handle(edit);
        changeTimes.push_back(millisecondsSince(start));
        if (published.empty()) {
            std::fprintf(stderr, "no diagnostics after a change\n");
            return;
        }
        start = Clock::now();
        static_cast<void>(server.handle(message("textDocument/hover", position(line, 1), id++)));
        hoverTimes.push_back(millisecondsSince(start));
        start = Clock::now();
        static_cast<void>(
            server.handle(message("textDocument/definition", position(line, 1), id++)));
        definitionTimes.push_back(millisecondsSince(start));
        start = Clock::now();
        static_cast<void>(
            server.handle(message("textDocument/completion", position(line, digit + 5), id++)));
        completionTimes.push_back(millisecondsSince(start));
    }
    report("change, analysis and diagnostics", lines, changeTimes);
    report("hover", lines, hoverTimes);
    report("definition", lines, definitionTimes);
    report("completion", lines, completionTimes);
    std::printf(
        "| memory held | %zu | %.1f bytes per line (%zu bytes of text, %.1f per line) | | |\n",
        lines, static_cast<double>(held) / static_cast<double>(lines), text.size(),
        static_cast<double>(text.size()) / static_cast<double>(lines));
}

}  // namespace

int main(int argc, char** argv) {
    int changes = 200;
    if (argc > 1) {
        const std::string_view argument(argv[1]);
        std::from_chars(argument.data(), argument.data() + argument.size(), changes);
    }
    std::printf("| step | lines | median ms | 90%% ms | max ms |\n|---|---:|---:|---:|---:|\n");
    replay(10'000, changes);
    replay(100'000, changes);
    return 0;
}
