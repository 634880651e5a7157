// SPDX-License-Identifier: MIT
#include "interactive/line_editor.h"

#include <histedit.h>  // libedit: el_*, history_w
#include <clocale>     // std::setlocale
#include <cstdio>      // stdin, stdout, std::fflush
#include <utility>
#include <vector>

#include "base/words.h"
#include "console/output.h"
#include "interactive/completion.h"
#include "interactive/history_file.h"
#include "interactive/interrupt_keys.h"

namespace blocklang {
namespace {

constexpr int historyLength = 1000;

bool holdsWord(std::string_view line) {
    return !nextWord(line).empty();
}

// The history file, or none when its folders cannot be made.
std::string reachable(std::string path) {
    if (!path.empty() && !makeFoldersFor(path)) {
        path.clear();
    }
    return path;
}

LineEditor* editorOf(editline* editor) {
    void* self = nullptr;
    el_get(editor, EL_CLIENTDATA, &self);
    return static_cast<LineEditor*>(self);
}

}  // namespace

LineEditor::LineEditor(const SymbolTable& table, std::string historyFile, Output& out)
    : names(table), screen(out), store(reachable(std::move(historyFile)), historyLength) {
    // Keys are read, and lines shown, as characters of the locale.
    std::setlocale(LC_CTYPE, "");
    loadHistory();
    startEditor();
}

void LineEditor::loadHistory() {
    HistEventW event{};
    lines = history_winit();
    history_w(lines, &event, H_SETSIZE, historyLength);
    history_w(lines, &event, H_SETUNIQUE, 1);
    for (std::string& line : store.load()) {
        history_w(lines, &event, H_ENTER, charactersOf(line).c_str());
        lastRemembered = std::move(line);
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
    el_set(editor, EL_GETCFN, &nextKey);
    el_set(editor, EL_PROMPT, &promptOf);
    el_wset(editor, EL_HIST, history_w, lines);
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
    history_wend(lines);
}

bool LineEditor::nextLine(std::string_view prompt, std::string_view& line) {
    if (editor == nullptr) {
        return false;  // libedit found no memory to start with
    }
    shownPrompt = prompt;
    for (;;) {
        int count = 0;
        const wchar_t* text = nullptr;
        if (readLine(text, count)) {
            show("^C\n");
            continue;
        }
        if (text == nullptr || count <= 0) {
            // The session's end starts on a line of its own.
            show("\n");
            return false;
        }
        std::wstring_view characters(text, static_cast<std::size_t>(count));
        if (characters.ends_with(L'\n')) {
            characters.remove_suffix(1);
        }
        if (!bytesOf(characters, typed)) {
            // Not run in part: what runs is what was typed, or nothing.
            writeError(
                "blocklang: the line holds a character that has no bytes in this "
                "locale; it was not run\n");
            continue;
        }
        remember(characters);
        line = typed;
        return true;
    }
}

bool LineEditor::readLine(const wchar_t*& text, int& count) {
    const InterruptsHeld held;
    // A Ctrl-C from before the prompt has nothing to discard, nor have the
    // bytes of a character it cut short.
    static_cast<void>(takeInterrupt());
    decoder = {};
    decodedKeys.clear();
    text = el_wgets(editor, &count);
    return takeInterrupt();
}

// libedit's key reader (EL_GETCFN): 1 with key set to the next character, 0
// at the end of the input, -1 when Ctrl-C came or a read failed.
int LineEditor::nextKey(editline* editor, wchar_t* key) {
    LineEditor& self = *editorOf(editor);
    while (self.decodedKeys.empty()) {
        char byte = 0;
        const int read = readKeyByte(byte);
        if (read == 0) {
            self.decoder.flush(self.decodedKeys);
            if (self.decodedKeys.empty()) {
                return 0;
            }
        } else if (read < 0) {
            return -1;
        } else {
            self.decoder.take(byte, self.decodedKeys);
        }
    }
    *key = self.decodedKeys.front();
    self.decodedKeys.erase(0, 1);
    return 1;
}

void LineEditor::show(std::string_view text) {
    std::fflush(stdout);
    screen.write(text);
    screen.flush();
}

void LineEditor::remember(std::wstring_view characters) {
    if (!holdsWord(typed) || typed == lastRemembered) {
        return;
    }
    HistEventW event{};
    history_w(lines, &event, H_ENTER, std::wstring(characters).c_str());
    store.append(typed);
    lastRemembered = typed;
}

const char* LineEditor::promptOf(editline* editor) {
    return editorOf(editor)->shownPrompt.c_str();
}

// One candidate is completed and followed by a blank; several are completed
// as far as they agree, and listed when they agree no further than typed.
unsigned char LineEditor::completeWord(editline* editor, int /*key*/) {
    const LineInfoW* info = el_wline(editor);
    std::string line;
    std::string before;
    const auto length = [info](const wchar_t* end) {
        return static_cast<std::size_t>(end - info->buffer);
    };
    if (!bytesOf({info->buffer, length(info->lastchar)}, line) ||
        !bytesOf({info->buffer, length(info->cursor)}, before)) {
        return CC_REFRESH_BEEP;
    }
    const std::size_t cursor = before.size();
    const Completion completion = completionsAt(line, cursor, editorOf(editor)->names);
    if (completion.candidates.empty()) {
        return CC_REFRESH_BEEP;
    }
    const std::size_t typedLength = cursor - completion.wordStart;
    std::string insertion(commonPrefix(completion.candidates).substr(typedLength));
    if (completion.candidates.size() == 1) {
        insertion += ' ';
    }
    if (insertion.empty()) {
        editorOf(editor)->show(candidateList(completion.candidates));
        return CC_REDISPLAY;
    }
    el_winsertstr(editor, charactersOf(insertion).c_str());
    return CC_REFRESH;
}

}  // namespace blocklang
