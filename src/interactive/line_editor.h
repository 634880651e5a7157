// SPDX-License-Identifier: MIT
// Lines typed at a terminal, read with libedit: a prompt, emacs-style line
// editing (or what ~/.editrc asks for), a history kept in a file between
// sessions, and Tab completion of keywords, commands and live names.
//
// Every byte typed belongs to the line (see typed_bytes.h), so the editor
// works on characters decoded here, not by libedit. Ctrl-C discards the
// line being typed and asks for a new one; it never ends the session. A
// history file that cannot be read or written is left alone without a
// word: the session works the same without it.
#pragma once

#include <string>
#include <string_view>

#include "console/output.h"
#include "interactive/history_store.h"
#include "interactive/interrupt_keys.h"
#include "interactive/typed_bytes.h"
#include "storage/symbol_table.h"

struct editline;  // libedit's EditLine, kept out of this header
struct historyW;  // libedit's HistoryW

namespace blocklang {

class LineEditor {
public:
    /// Edits lines on the terminal of standard input and output, writing
    /// its own text through out; Tab offers the names live in table. Both
    /// must outlive the editor. historyFile empty keeps no history.
    LineEditor(const SymbolTable& table, std::string historyFile, Output& out);
    LineEditor(const LineEditor&) = delete;
    LineEditor& operator=(const LineEditor&) = delete;
    ~LineEditor();

    /// Shows prompt and returns the line typed; false at Ctrl-D on an empty
    /// line, or when the terminal is gone.
    [[nodiscard]] bool nextLine(std::string_view prompt, std::string_view& line);

private:
    /// Starts the history with the lines of the history file.
    void loadHistory();
    /// Starts libedit on the terminal, with the prompt, history and Tab.
    void startEditor();
    /// One call of libedit, which sets text and count as el_wgets does;
    /// true when Ctrl-C ended it.
    [[nodiscard]] bool readLine(const wchar_t*& text, int& count);
    static const char* promptOf(editline* editor);
    static int nextKey(editline* editor, wchar_t* key);
    static unsigned char completeWord(editline* editor, int key);
    void remember(std::wstring_view characters);
    /// Writes text at once, after what libedit has written through stdio.
    void show(std::string_view text);

    const SymbolTable& names;
    Output& screen;
    HistoryStore store;
    std::string shownPrompt;
    std::string typed;
    std::string lastRemembered;
    CharacterDecoder decoder;
    std::wstring decodedKeys;  // decoded, not yet given to libedit
    editline* editor = nullptr;
    historyW* lines = nullptr;
    InterruptCatcher interrupts;
};

}  // namespace blocklang
