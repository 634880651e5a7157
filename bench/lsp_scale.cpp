// SPDX-License-Identifier: MIT
// Times the language server on the texts that are hardest for it, each as a
// ratio to script mode's run of the same text in the same process (and,
// for the long document, to a --check run): a line of a megabyte, a line
// of many uses of one name, a document of a million lines.
//
//   lsp_scale [DIVISOR]      (divides every size, default 1)
//
// A long line's features must stay linear in its length, so each ratio is
// a small number that does not grow with the line; a figure that doubles
// when the line does is a quadratic path. Script mode runs in-process, with
// standard output and standard error sent to /dev/null. Memory is the
// resident set's peak during the request, its high-water mark reset first.
#include <fcntl.h>   // ::open
#include <malloc.h>  // malloc_trim
#include <unistd.h>  // ::dup, ::dup2, ::close

#include <charconv>  // std::from_chars
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "lsp/language_server.h"
#include "session/script_session.h"

namespace {

using Json = nlohmann::json;
using Clock = std::chrono::steady_clock;

constexpr std::string_view uri = "file:///scale.bl";
constexpr const char* scriptPath = "/tmp/blocklang-lsp-scale.bl";

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

std::string message(std::string_view method, Json params, int id = 0) {
    Json body{{"jsonrpc", "2.0"}, {"method", method}, {"params", std::move(params)}};
    if (id != 0) {
        body["id"] = id;
    }
    return body.dump();
}

// A field of /proc/self/status in KiB ("VmHWM", "VmRSS").
long statusKiB(std::string_view field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with(field) && line.size() > field.size() && line[field.size()] == ':') {
            return std::stol(line.substr(field.size() + 1));
        }
    }
    return 0;
}

// Gives the heap's free memory back first, so that what earlier cases
// freed does not count.
void resetPeak() {
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
}

// Script mode (or --check) on text, its output discarded; seconds taken.
double scriptSeconds(const std::string& text, bool check) {
    std::ofstream(scriptPath, std::ios::binary) << text;
    std::fflush(stdout);
    const int savedOut = ::dup(1);
    const int savedError = ::dup(2);
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 1);
    ::dup2(null, 2);
    blocklang::Options options;
    options.action = blocklang::Options::Action::script;
    options.file = scriptPath;
    options.check = check;
    const Clock::time_point start = Clock::now();
    static_cast<void>(blocklang::runScript(options));
    const double taken = secondsSince(start);
    ::dup2(savedOut, 1);
    ::dup2(savedError, 2);
    ::close(null);
    ::close(savedOut);
    ::close(savedError);
    return taken;
}

class Server {
public:
    Server() {
        static_cast<void>(
            server.handle(message("initialize", {{"capabilities", Json::object()}}, 1)));
    }

    // Opens text; the seconds until its diagnostics are published.
    double open(const std::string& text) {
        const Clock::time_point start = Clock::now();
        static_cast<void>(server.handle(message(
            "textDocument/didOpen",
            {{"textDocument",
              {{"uri", uri}, {"languageId", "blocklang"}, {"version", 1}, {"text", text}}}})));
        return secondsSince(start);
    }

    // Sends a request on the open document; the seconds until its answer.
    double request(std::string_view method, Json params) {
        params["textDocument"] = {{"uri", uri}};
        const Clock::time_point start = Clock::now();
        const std::vector<std::string> answers =
            server.handle(message(method, std::move(params), ++id));
        const double taken = secondsSince(start);
        if (answers.empty() || answers.back().find("\"error\"") != std::string::npos) {
            std::fprintf(stderr, "%.*s got no result\n", static_cast<int>(method.size()),
                         method.data());
        }
        return taken;
    }

private:
    blocklang::LanguageServer server;
    int id = 1;
};

Json at(std::size_t line, std::size_t character) {
    return Json{{"line", line}, {"character", character}};
}

void row(const char* what, std::size_t size, double seconds, double baseline, const char* against,
         const std::string& memory = "") {
    std::printf("| %s | %zu | %.3f | %.3f | %.1f (%s) | %s |\n", what, size, seconds, baseline,
                seconds / baseline, against, memory.c_str());
}

// "PRINT 1+1 1+1 ...": each word a glued expression, read as a number.
std::string gluedWords(std::size_t words) {
    std::string text = "PRINT";
    for (std::size_t word = 0; word < words; ++word) {
        text += " 1+1";
    }
    text += '\n';
    return text;
}

void longLine(std::size_t words) {
    const std::string text = gluedWords(words);
    const double script = scriptSeconds(text, false);
    Server server;
    row("first diagnostics of one line", words, server.open(text), script, "script");
    row("semanticTokens/full of one line", words,
        server.request("textDocument/semanticTokens/full", Json::object()), script, "script");
    // Every word has a quick fix that sets its operator apart.
    row("codeAction on one line", words,
        server.request("textDocument/codeAction",
                       {{"range", {{"start", at(0, 0)}, {"end", at(0, text.size())}}},
                        {"context", {{"diagnostics", Json::array()}}}}),
        script, "script");
}

// "VAR x = 1" then "PRINT x x ...": one line of uses of one name.
void usesOfOneName(std::size_t uses) {
    std::string text = "VAR x = 1\nPRINT";
    for (std::size_t use = 0; use < uses; ++use) {
        text += " x";
    }
    text += '\n';
    const double script = scriptSeconds(text, false);
    Server server;
    server.open(text);
    const Json position{{"position", at(1, 6)}};
    Json references = position;
    references["context"] = {{"includeDeclaration", true}};
    row("references on one line", uses, server.request("textDocument/references", references),
        script, "script");
    row("documentHighlight on one line", uses,
        server.request("textDocument/documentHighlight", position), script, "script");
    Json rename = position;
    rename["newName"] = "y";
    row("rename on one line", uses, server.request("textDocument/rename", rename), script,
        "script");
}

// "VAR x = 0" then "x = x + 1" on every later line.
void longDocument(std::size_t lines) {
    std::string text = "VAR x = 0\n";
    for (std::size_t line = 1; line < lines; ++line) {
        text += "x = x + 1\n";
    }
    const double check = scriptSeconds(text, true);
    Server server;
    row("first diagnostics of a long document", lines, server.open(text), check, "--check");
    resetPeak();
    const long before = statusKiB("VmRSS");
    Json references{{"position", at(0, 4)}, {"context", {{"includeDeclaration", true}}}};
    const double seconds = server.request("textDocument/references", references);
    const std::string memory = std::to_string(before / 1024) + " MiB before, peak " +
                               std::to_string(statusKiB("VmHWM") / 1024) + " MiB";
    row("references in a long document", lines, seconds, check, "--check", memory);
    resetPeak();
    const double highlights =
        server.request("textDocument/documentHighlight", {{"position", at(0, 4)}});
    row("documentHighlight in a long document", lines, highlights, check, "--check",
        "peak " + std::to_string(statusKiB("VmHWM") / 1024) + " MiB");
}

}  // namespace

int main(int argc, char** argv) {
    std::size_t divisor = 1;
    if (argc > 1) {
        const std::string_view argument(argv[1]);
        std::from_chars(argument.data(), argument.data() + argument.size(), divisor);
        divisor = divisor == 0 ? 1 : divisor;
    }
    std::printf(
        "| step | words or lines | seconds | baseline s | ratio | memory |\n"
        "|---|---:|---:|---:|---:|---|\n");
    longDocument(1'000'000 / divisor);
    longLine(8192 / divisor);
    longLine(32768 / divisor);
    longLine(262144 / divisor);
    usesOfOneName(32768 / divisor);
    std::remove(scriptPath);
    return 0;
}
