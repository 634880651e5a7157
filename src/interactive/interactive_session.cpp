// SPDX-License-Identifier: MIT
#include "interactive/interactive_session.h"

#include <unistd.h>  // ::close, STDIN_FILENO

#include <cerrno>
#include <cstdlib>  // std::getenv

#include "console/console.h"
#include "console/gnu_sink.h"
#include "console/out_of_memory.h"
#include "console/source_file.h"
#include "driver/line_loop.h"
#include "driver/line_reader.h"
#include "interactive/dot_commands.h"
#include "interactive/history_file.h"
#include "interactive/line_editor.h"
#include "interactive/prompt.h"

namespace blocklang {
namespace {

// The file's lines run as in script mode: a first "#!" line is counted but
// not run, and the file stops at a failed "VAR". Its open blocks stay open
// for the typed lines. After its outermost "FINISH" the session goes on
// from an empty table. Returns false when the file cannot be opened or read.
bool runFileFirst(const std::string& fileName, Run& run, GnuSink& sink) {
    const int fd = openSource(fileName);
    if (fd < 0) {
        reportFileProblem("open", fileName, errno);
        return false;
    }
    LineReader input(fd);
    if (looksBinary(input.readAhead())) {
        reportBinaryFile("run", fileName);
        ::close(fd);
        return false;
    }
    sink.nameFile(fileName);
    const InputRules fileRules{.interpreterLine = true,
                               .printHint = true,
                               .sessionFollows = true,
                               .openBlocksReported = false};
    const LineOutcome outcome = pullLines(run, input, fileRules).outcome;
    // A block the file left open is still the file's at the end of input.
    sink.nameFile(fileName, run.lineNumber());
    ::close(fd);
    if (outcome == LineOutcome::finished) {
        run.reset();
    }
    if (input.readError() != 0) {
        reportFileProblem("read", fileName, input.readError());
        return false;
    }
    return true;
}

// Lines typed at the terminal, each after a prompt that shows the open blocks.
class TypedLines final : public LineSource {
public:
    TypedLines(LineEditor& lineEditor, const Run& program) : editor(lineEditor), run(program) {}
    ~TypedLines() = default;

    [[nodiscard]] bool nextLine(std::string_view& line) override {
        return editor.nextLine(promptFor(run.innerBlocks()), line);
    }

private:
    LineEditor& editor;
    const Run& run;
};

// The session's own source: the lines of input, less its command lines,
// which run here and never reach the program. They are counted, so that
// line numbers are those of the input.
class SessionLines final : public LineSource {
public:
    SessionLines(LineSource& lines, Run& program, Output& output)
        : input(lines), run(program), out(output) {}
    ~SessionLines() = default;

    [[nodiscard]] bool nextLine(std::string_view& line) override {
        while (input.nextLine(line)) {
            if (!isCommandLine(line)) {
                return true;
            }
            run.skipLine();
            showCommand(line);
        }
        return false;
    }

    /// True once a command line named no command.
    [[nodiscard]] bool sawUnknownCommand() const { return unknownCommand; }

private:
    void showCommand(std::string_view line) {
        shown.clear();
        std::string complaint;
        if (!runCommand(line, run, shown, complaint)) {
            unknownCommand = true;
            out.flush();
            writeError(complaint);
            return;
        }
        out.write(shown);
        out.flush();
    }

    LineSource& input;
    Run& run;
    Output& out;
    std::string shown;
    bool unknownCommand = false;
};

// Typed lines go on after a failed "VAR"; the outermost "FINISH" ends the
// session.
constexpr InputRules typedRules{.failedDeclarationEnds = false,
                                .printHint = true,
                                .sessionEndHint = true,
                                .openBlocksReported = false};

// On a terminal, a session is a conversation: its mistakes are shown where
// they happen and the end is always a success. Through a pipe it is a
// script: the status says whether an error was reported, as script mode's.
int typedSession(Run& run, Console& console) {
    Output& out = console.output();
    out.write("Type .help for help; Ctrl-D ends the session.\n");
    LineEditor editor(run.table(), historyPath(std::getenv("XDG_STATE_HOME"), std::getenv("HOME")),
                      out);
    TypedLines typed(editor, run);
    SessionLines lines(typed, run, out);
    static_cast<void>(pullLines(run, lines, typedRules));
    return console.finish();
}

// The blocks still open when the input ends are reported, as in script mode.
int pipedSession(Run& run, Console& console, const GnuSink& sink) {
    LineReader input(STDIN_FILENO);
    SessionLines lines(input, run, console.output());
    static_cast<void>(pullLines(
        run, lines,
        InputRules{.failedDeclarationEnds = false, .printHint = true, .sessionEndHint = true}));
    console.output().flush();
    if (input.readError() != 0) {
        reportFileProblem("read", "<stdin>", input.readError());
        return 2;
    }
    const int status = console.finish();
    if (status != 0) {
        return status;
    }
    return sink.reportedError() || lines.sawUnknownCommand() ? 1 : 0;
}

// The session's run, sink and line editor are made here, so that they are
// gone, and the terminal restored, when memory runs out.
int runSession(const std::string& fileName, Console& console) {
    GnuSink sink(console.output(), console.diagnosticStyle());
    Run run(sink);
    sink.suggestNamesFrom(run.table());
    // "-" names standard input, which the session reads anyway.
    if (!fileName.empty() && fileName != "-" && !runFileFirst(fileName, run, sink)) {
        console.output().flush();
        return 2;
    }
    return console.isConversation() ? typedSession(run, console) : pipedSession(run, console, sink);
}

}  // namespace

int runInteractiveSession(const std::string& fileName) {
    Console console;
    return unlessOutOfMemory(console.output(), [&] { return runSession(fileName, console); });
}

}  // namespace blocklang
