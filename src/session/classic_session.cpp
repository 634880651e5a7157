// SPDX-License-Identifier: MIT
#include "session/classic_session.h"

#include <unistd.h>  // ::close, STDOUT_FILENO

#include <cerrno>
#include <csignal>  // std::signal, SIGPIPE
#include <cstdlib>  // std::exit
#include <string>

#include "console/out_of_memory.h"
#include "console/output.h"
#include "console/source_file.h"
#include "console/standard_input.h"
#include "driver/line_loop.h"
#include "driver/line_reader.h"
#include "report/classic_format.h"

namespace blocklang {
namespace {

// Every value and diagnostic is written out as soon as it is made: the
// output flushes at each line end.
class ClassicSink final : public RunSink {
public:
    explicit ClassicSink(Output& output) : out(output) {}

    void value(std::int32_t value) override { out.writeValueLine(value); }

    void report(const Diagnostic& diagnostic) override {
        text.clear();
        if (appendClassicReport(diagnostic, text)) {
            out.write(text);
        }
    }

private:
    Output& out;
    std::string text;
};

// Runs the file's lines; ends the process after a failed "VAR". The run and
// its reader are made here, so that they are gone when memory runs out.
void runFile(int fd, const std::string& fileName, Output& out) {
    ClassicSink sink(out);
    Run run(sink);
    LineReader input(fd);
    // The session reads a file as typed lines are read: a "#!" line runs.
    const PullResult result = pullLines(run, input, InputRules{});
    if (result.outcome == LineOutcome::declarationFailed) {
        std::string report;
        appendClassicFailedDeclaration(run.lineNumber(), result.lastLine, report);
        out.write(report);
        std::exit(0);  // everything is written; the table is left as it is
    }
    if (input.readError() != 0) {
        reportFileProblem("read", fileName, input.readError());
    }
}

}  // namespace

int runClassicSession() {
    // A reader that goes away must not end the run with a signal: writes then
    // fail quietly and the exit status stays 0.
    std::signal(SIGPIPE, SIG_IGN);
    Output out(STDOUT_FILENO, Output::Flush::eachLine);
    out.write("Enter filename of source code: ");
    out.flush();
    StandardInput keyboard;
    std::string fileName;
    keyboard.readLine(fileName);

    const int fd = openSource(fileName);
    if (fd < 0) {
        reportFileProblem("open", fileName, errno);
    }
    // Running out of memory ends the run as a read error does: one line on
    // standard error, and the session ends as usual, with status 0.
    static_cast<void>(unlessOutOfMemory(out, [&] {
        runFile(fd, fileName, out);
        return 0;
    }));
    if (fd >= 0) {
        ::close(fd);
    }
    keyboard.awaitKey();
    return 0;
}

}  // namespace blocklang
