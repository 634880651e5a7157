// SPDX-License-Identifier: MIT
#include "interactive/interactive_session.h"

#include <unistd.h>  // ::close, STDIN_FILENO

#include <cerrno>
#include <cstdlib>  // std::getenv
#include <cstring>  // std::strerror

#include "console/gnu_sink.h"
#include "console/out_of_memory.h"
#include "console/output.h"
#include "console/source_file.h"
#include "console/terminal.h"
#include "driver/line_reader.h"
#include "interactive/dot_commands.h"
#include "interactive/history_file.h"
#include "interactive/line_editor.h"
#include "interactive/plain_lines.h"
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
        reportBinaryFile(fileName);
        ::close(fd);
        return false;
    }
    sink.nameFile(fileName);
    std::string_view line;
    LineOutcome outcome = LineOutcome::next;
    while (outcome == LineOutcome::next && input.nextLine(line)) {
        outcome = run.runScriptLine(line);
    }
    sink.nameFile({});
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

class Session {
public:
    Session(Run& program, Output& output) : run(program), out(output) {}

    /// Runs the lines of source until the outermost "FINISH" (true) or the
    /// end of the input (false).
    bool runLines(LineSource& source) {
        std::string_view line;
        while (source.nextLine(promptFor(run.depth()), line)) {
            if (isCommandLine(line)) {
                // Counted, so that line numbers are those of the input.
                run.skipLine();
                runCommandLine(line);
            } else if (run.runLine(line) == LineOutcome::finished) {
                return true;
            }
        }
        return false;
    }

    /// True once a command line named no command.
    [[nodiscard]] bool sawUnknownCommand() const { return unknownCommand; }

private:
    void runCommandLine(std::string_view line) {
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

    Run& run;
    Output& out;
    std::string shown;
    bool unknownCommand = false;
};

int outputStatus(const Output& out) {
    if (out.error() == 0) {
        return 0;
    }
    writeError(std::string("blocklang: cannot write standard output: ") +
               std::strerror(out.error()) + "\n");
    return 2;
}

// On a terminal, a session is a conversation: its mistakes are shown where
// they happen and the end is always a success. Through a pipe it is a
// script: the status says whether an error was reported, as script mode's.
int typeLines(Run& run, Output& out) {
    out.write("Type .help for help; Ctrl-D ends the session.\n");
    Session session(run, out);
    LineEditor editor(run.table(), historyPath(std::getenv("XDG_STATE_HOME"), std::getenv("HOME")));
    static_cast<void>(session.runLines(editor));
    out.flush();
    return outputStatus(out);
}

int readLines(Run& run, Output& out, const GnuSink& sink) {
    Session session(run, out);
    PlainLines input(STDIN_FILENO);
    if (!session.runLines(input)) {
        run.endInput();
    }
    out.flush();
    if (input.readError() != 0) {
        reportFileProblem("read", "<stdin>", input.readError());
        return 2;
    }
    const int status = outputStatus(out);
    if (status != 0) {
        return status;
    }
    return sink.reportedError() || session.sawUnknownCommand() ? 1 : 0;
}

// The session's run, sink and line editor are made here, so that they are
// gone, and the terminal restored, when memory runs out.
int runSession(const std::string& fileName, bool typed, Output& out) {
    GnuSink sink(out, GnuStyle{isTerminal(STDERR_FILENO), colourWanted(STDERR_FILENO)});
    Run run(sink);
    // "-" names standard input, which the session reads anyway.
    if (!fileName.empty() && fileName != "-" && !runFileFirst(fileName, run, sink)) {
        out.flush();
        return 2;
    }
    return typed ? typeLines(run, out) : readLines(run, out, sink);
}

}  // namespace

int runInteractiveSession(const std::string& fileName) {
    const bool typed = isTerminal(STDIN_FILENO) && isTerminal(STDOUT_FILENO);
    Output out(STDOUT_FILENO,
               isTerminal(STDOUT_FILENO) ? Output::Flush::eachLine : Output::Flush::whenFull);
    return unlessOutOfMemory(out, [&] { return runSession(fileName, typed, out); });
}

}  // namespace blocklang
