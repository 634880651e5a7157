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
//
// A second table sets the time of edits of several kinds against the time of
// checking the same text (a plain run with nothing shown, as --check does,
// in-process, so without the start-up and the reading): the ratio of medians,
// measured in the same run.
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

#include "driver/line_loop.h"
#include "driver/line_reader.h"
#include "driver/run.h"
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

class DiscardingSink final : public blocklang::RunSink {
public:
    void value(std::int32_t /*value*/) override {}
    void report(const blocklang::Diagnostic& /*diagnostic*/) override {}
};

// The median time of checking text, in milliseconds.
double checkTime(const std::string& text) {
    std::vector<double> times;
    for (int attempt = 0; attempt < 5; ++attempt) {
        const Clock::time_point start = Clock::now();
        DiscardingSink sink;
        blocklang::Run run(sink);
        blocklang::LineReader input(text);
        static_cast<void>(
            blocklang::pullLines(run, input, blocklang::InputRules{.interpreterLine = true}));
        times.push_back(millisecondsSince(start));
    }
    return percentile(times, 0.5);
}

// The text and line starts of a document the server holds, kept in step with
// the edits sent to it.
class Replayed {
public:
    Replayed(std::size_t lines, Random& random) : text(document(lines, random)) { cut(); }

    [[nodiscard]] std::size_t lineCount() const { return starts.size() - 1; }
    [[nodiscard]] std::size_t start(std::size_t line) const { return starts[line]; }

    /// The change message replacing [column, column + length) of line with
    /// replacement, applied here too.
    std::string edit(std::size_t line, std::size_t column, std::size_t length,
                     const std::string& replacement) {
        const Json range{{"start", {{"line", line}, {"character", column}}},
                         {"end", {{"line", line}, {"character", column + length}}}};
        text.replace(starts[line] + column, length, replacement);
        cut();
        return message("textDocument/didChange",
                       {{"textDocument", {{"uri", uri}, {"version", ++version}}},
                        {"contentChanges", {{{"range", range}, {"text", replacement}}}}});
    }

    /// The first line at or after line that begins with prefix.
    [[nodiscard]] std::size_t lineStarting(std::size_t line, std::string_view prefix) const {
        while (line + 1 < lineCount() &&
               std::string_view(text).substr(starts[line], prefix.size()) != prefix) {
            ++line;
        }
        return line;
    }

    std::string text;

private:
    void cut() {
        starts.assign(1, 0);
        for (std::size_t at = 0; at < text.size(); ++at) {
            if (text[at] == '\n') {
                starts.push_back(at + 1);
            }
        }
    }

    std::vector<std::size_t> starts;
    int version = 1;
};

// Edits of one kind: each makes a change message for a line picked from
// [from, to) of the document.
using Edit = std::string (*)(Replayed& document, std::size_t line, Random& random);

std::string typeInPrintName(Replayed& document, std::size_t line, Random& random) {
    line = document.lineStarting(line, "PRINT v");
    return document.edit(line, 7, 0, std::to_string(1 + random.below(3)));
}

std::string changeUpdateNumber(Replayed& document, std::size_t line, Random& random) {
    line = document.lineStarting(line, "v");
    const std::size_t digit =
        document.text.find(" = ", document.start(line)) - document.start(line) + 3;
    return document.edit(line, digit, 1, std::to_string(1 + random.below(9)));
}

std::string insertLine(Replayed& document, std::size_t line, Random& random) {
    const std::string inserted = random.below(2) == 0 ? "COM new\n" : "PRINT v3\n";
    return document.edit(line, 0, 0, inserted);
}

std::string deleteLine(Replayed& document, std::size_t line, Random& /*random*/) {
    line = document.lineStarting(line, "v");
    const std::size_t length = document.start(line + 1) - document.start(line);
    return document.edit(line, 0, length, "");
}

// The median time of edits of one kind on lines picked in [from, to) of the
// document, each with its diagnostics made, in milliseconds.
double editTime(blocklang::LanguageServer& server, Replayed& document, Edit edit, double from,
                double to, Random& random) {
    std::vector<double> times;
    for (int attempt = 0; attempt < 15; ++attempt) {
        const auto lines = static_cast<double>(document.lineCount());
        const auto first = static_cast<std::size_t>(from * lines);
        const auto span = static_cast<std::size_t>((to - from) * lines) - 2;
        const std::string change = edit(document, first + random.below(span), random);
        const Clock::time_point start = Clock::now();
        const std::vector<std::string> published = server.handle(change);
        times.push_back(millisecondsSince(start));
        if (published.empty()) {
            std::fprintf(stderr, "no diagnostics after a change\n");
        }
    }
    return percentile(times, 0.5);
}

// The edits the incremental analysis is measured by, against a check of the
// same text, on a document of `lines` lines.
void replayAgainstCheck(std::size_t lines) {
    Random random;
    Replayed document(lines, random);
    const double check = checkTime(document.text);
    blocklang::LanguageServer server;
    static_cast<void>(server.handle(message("initialize", {{"capabilities", Json::object()}}, 1)));
    const std::size_t before = heapInUse();
    static_cast<void>(server.handle(message(
        "textDocument/didOpen",
        {{"textDocument",
          {{"uri", uri}, {"languageId", "blocklang"}, {"version", 1}, {"text", document.text}}}})));
    const struct {
        const char* what;
        Edit edit;
        double from;
        double to;
    } kinds[] = {
        {"a name typed in a PRINT line, anywhere", typeInPrintName, 0.0, 0.99},
        {"a number in an update line, in the middle", changeUpdateNumber, 0.45, 0.55},
        {"a number in an update line, in the last 1%", changeUpdateNumber, 0.99, 1.0},
        {"a line inserted, in the last 1%", insertLine, 0.99, 1.0},
        {"a line deleted, in the last 1%", deleteLine, 0.99, 1.0},
    };
    for (const auto& kind : kinds) {
        const double time = editTime(server, document, kind.edit, kind.from, kind.to, random);
        std::printf("| %s | %zu | %.2f | %.2f | %.3f |\n", kind.what, lines, time, check,
                    time / check);
    }
    std::printf("| memory held after the edits | %zu | %.1f MiB | | |\n", lines,
                static_cast<double>(heapInUse() - before) / 1048576.0);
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
    std::printf(
        "\n| edit | lines | median ms | check ms | edit / check |\n"
        "|---|---:|---:|---:|---:|\n");
    replayAgainstCheck(100'000);
    replayAgainstCheck(1'000'000);
    return 0;
}
