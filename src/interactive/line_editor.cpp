// SPDX-License-Identifier: MIT
#include "interactive/line_editor.h"

#include <histedit.h>  // libedit: el_*, history
#include <sys/stat.h>  // ::stat
#include <clocale>     // std::setlocale
#include <cstdio>      // stdin, stdout, std::fflush
#include <utility>
#include <vector>

#include "base/words.h"
#include "interactive/completion.h"
#include "interactive/history_file.h"
#include "interactive/interrupt_keys.h"

namespace blocklang {
namespace {

constexpr int historyLength = 1000;

bool holdsWord(std::string_view line) {
    return !nextWord(line).empty();
}

// A history file that is there but cannot be loaded is not ours to
// overwrite; a missing or empty one is.
bool mayOverwrite(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) != 0 || status.st_size == 0;
}

std::string candidateList(const std::vector<std::string>& candidates) {
    std::string text;
    for (const std::string& candidate : candidates) {
        text += text.empty() ? "\n" : "  ";
        text += candidate;
    }
    text += '\n';
    return text;
}

}  // namespace

LineEditor::LineEditor(const SymbolTable& table, std::string historyFile, Output& out)
    : names(table), screen(out), historyPath(std::move(historyFile)) {
    // Keys are read, and lines shown, as characters of the locale.
    std::setlocale(LC_CTYPE, "");
    loadHistory();
    startEditor();
}

void LineEditor::loadHistory() {
    HistEvent event{};
    lines = history_init();
    history(lines, &event, H_SETSIZE, historyLength);
    history(lines, &event, H_SETUNIQUE, 1);
    if (historyPath.empty()) {
        return;
    }
    const bool loaded = history(lines, &event, H_LOAD, historyPath.c_str()) >= 0;
    if ((!loaded && !mayOverwrite(historyPath)) || !makeFoldersFor(historyPath)) {
        historyPath.clear();
    }
}

void LineEditor::startEditor() {
    editor = el_init("blocklang", stdin, stdout, stderr);
    if (editor == nullptr) {
        return;
    }
    el_set(editor, EL_CLIENTDATA, this);
    el_set(editor, EL_EDITOR, "emacs");
    el_set(editor, EL_SIGNAL, 1);
    el_set(editor, EL_GETCFN, &readKey);
    el_set(editor, EL_PROMPT, &promptOf);
    el_set(editor, EL_HIST, history, lines);
    // The wide form keeps our strings; the narrow one copies them and never
    // frees the copies.
    el_wset(editor, EL_ADDFN, L"blocklang-complete", L"complete a keyword, command or name",
            &completeWord);
    el_set(editor, EL_BIND, "^I", "blocklang-complete", nullptr);
    el_source(editor, nullptr);
}

LineEditor::~LineEditor() {
    if (editor != nullptr) {
        el_end(editor);
    }
    history_end(lines);
}

bool LineEditor::nextLine(std::string_view prompt, std::string_view& line) {
    if (editor == nullptr) {
        return false;  // libedit found no memory to start with
    }
    shownPrompt = prompt;
    for (;;) {
        int count = 0;
        const char* text = nullptr;
        if (readLine(text, count)) {
            show("^C\n");
            continue;
        }
        if (text == nullptr || count <= 0) {
            // The session's end starts on a line of its own.
            show("\n");
            return false;
        }
        typed.assign(text, static_cast<std::size_t>(count));
        if (typed.ends_with('\n')) {
            typed.pop_back();
        }
        remember(typed);
        line = typed;
        return true;
    }
}

bool LineEditor::readLine(const char*& text, int& count) {
    const InterruptsHeld held;
    // A Ctrl-C from before the prompt has nothing to discard.
    static_cast<void>(takeInterrupt());
    text = el_gets(editor, &count);
    return takeInterrupt();
}

void LineEditor::show(std::string_view text) {
    std::fflush(stdout);
    screen.write(text);
    screen.flush();
}

void LineEditor::remember(std::string_view line) {
    if (!holdsWord(line)) {
        return;
    }
    HistEvent event{};
    history(lines, &event, H_ENTER, std::string(line).c_str());
    if (!historyPath.empty()) {
        static_cast<void>(history(lines, &event, H_SAVE, historyPath.c_str()));
    }
}

const char* LineEditor::promptOf(editline* editor) {
    void* self = nullptr;
    el_get(editor, EL_CLIENTDATA, &self);
    return static_cast<const LineEditor*>(self)->shownPrompt.c_str();
}

// One candidate is completed and followed by a blank; several are completed
// as far as they agree, and listed when they agree no further than typed.
unsigned char LineEditor::completeWord(editline* editor, int /*key*/) {
    void* self = nullptr;
    el_get(editor, EL_CLIENTDATA, &self);
    const LineInfo* info = el_line(editor);
    const std::string_view line(info->buffer,
                                static_cast<std::size_t>(info->lastchar - info->buffer));
    const auto cursor = static_cast<std::size_t>(info->cursor - info->buffer);
    const Completion completion =
        completionsAt(line, cursor, static_cast<const LineEditor*>(self)->names);
    if (completion.candidates.empty()) {
        return CC_REFRESH_BEEP;
    }
    const std::size_t typedLength = cursor - completion.wordStart;
    std::string insertion(commonPrefix(completion.candidates).substr(typedLength));
    if (completion.candidates.size() == 1) {
        insertion += ' ';
    }
    if (insertion.empty()) {
        static_cast<LineEditor*>(self)->show(candidateList(completion.candidates));
        return CC_REDISPLAY;
    }
    el_insertstr(editor, insertion.c_str());
    return CC_REFRESH;
}

}  // namespace blocklang
