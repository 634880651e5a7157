// SPDX-License-Identifier: MIT
// Expressions and typed lines on the stopped state. In the watch and hover
// contexts (and for a condition, a log message or a value set) an
// expression is evaluated with no side effect. In the console (repl) a
// line of the language runs on the state as the interactive mode runs it,
// ".table" and ".scopes" included, and what it prints or reports is the
// answer; the change it makes stays in the run, also when it is run again.
#include "dap/debug_session.h"
#include "report/diagnostic_kinds.h"
#include "report/gnu_format.h"
#include "views/scope_view.h"
#include "views/table_view.h"

namespace blocklang {
namespace {

// Keeps the first diagnostic's message, for an answer that failed.
class FirstProblem final : public RunSink {
public:
    void value(std::int32_t /*value*/) override {}
    void report(const Diagnostic& diagnostic) override {
        if (message.empty() && severityOf(diagnostic.kind) == Severity::error) {
            message = messageOf(diagnostic);
        }
    }

    std::string message;
};

// What a typed line writes, as the interactive mode shows it at a
// terminal: values as lines, diagnostics with the line and a caret.
class TypedLineText final : public RunSink {
public:
    void value(std::int32_t value) override {
        text += std::to_string(value);
        text += '\n';
    }
    void report(const Diagnostic& diagnostic) override {
        appendGnuReport({}, diagnostic, GnuStyle{.caret = true}, text);
    }

    std::string text;
};

// The commands of the interactive mode that show the state and change
// nothing; ".reset" would throw away what the program's lines built.
bool showsState(std::string_view line, const Run& run, std::string& text) {
    if (line == ".table") {
        appendTableView(run.table(), text);
    } else if (line == ".scopes") {
        appendScopeView(run.scopes(), run.table(), text);
    } else {
        return false;
    }
    return true;
}

std::string withoutLastLineFeed(std::string text) {
    if (!text.empty() && text.back() == '\n') {
        text.pop_back();
    }
    return text;
}

}  // namespace

bool DebugSession::valueOf(std::string_view expression, std::int32_t& value,
                           std::string& problem) const {
    FirstProblem problems;
    if (engine->evaluate(expression, problems, value)) {
        return true;
    }
    problem = problems.message.empty() ? "cannot evaluate" : problems.message;
    return false;
}

void DebugSession::evaluate(const Json& request) {
    const Json arguments = request.value("arguments", Json::object());
    const std::string expression = stringOf(arguments, "expression");
    if (stringOf(arguments, "context") == "repl") {
        evaluateTypedLine(request, expression);
        return;
    }
    std::int32_t value = 0;
    std::string problem;
    if (!valueOf(expression, value, problem)) {
        fail(request, problem);
        return;
    }
    respond(request, {{"result", std::to_string(value)}, {"variablesReference", 0}});
}

void DebugSession::evaluateTypedLine(const Json& request, const std::string& line) {
    std::string shown;
    if (showsState(line, engine->run(), shown)) {
        respond(request, {{"result", withoutLastLineFeed(shown)}, {"variablesReference", 0}});
        return;
    }
    TypedLineText written;
    if (engine->runTypedLine(line, written) == TypedLineResult::refused) {
        fail(request, "a typed line cannot open or close a block; the program's lines do that");
        return;
    }
    respond(request, {{"result", withoutLastLineFeed(written.text)}, {"variablesReference", 0}});
}

// "{expression}" in a log message stands for its value, or for why it has
// none; "{" without a closing "}" stays as it is.
void DebugSession::logPointReached(const LineBreakpoint& breakpoint) {
    const std::string& message = breakpoint.logMessage;
    std::string text;
    std::size_t at = 0;
    while (at < message.size()) {
        const std::size_t open = message.find('{', at);
        const std::size_t close = open == std::string::npos ? open : message.find('}', open);
        if (close == std::string::npos) {
            text.append(message, at);
            break;
        }
        text.append(message, at, open - at);
        std::int32_t value = 0;
        std::string problem;
        const std::string_view inside =
            std::string_view(message).substr(open + 1, close - open - 1);
        text += valueOf(inside, value, problem) ? std::to_string(value) : problem;
        at = close + 1;
    }
    output->send("console", text + "\n");
}

}  // namespace blocklang
