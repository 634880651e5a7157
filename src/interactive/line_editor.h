// SPDX-License-Identifier: MIT
// Lines typed at a terminal, read with libedit: a prompt, emacs-style line
// editing (or what ~/.editrc asks for), a history kept in a file between
// sessions, and Tab completion of keywords, commands and live names.
//
// Ctrl-C discards the line being typed and asks for a new one; it never
// ends the session. A history file that cannot be read or written is left
// alone without a word: the session works the same without it.
#pragma once

#include <string>
#include <string_view>

#include "console/output.h"
#include "interactive/interrupt_keys.h"
#include "storage/symbol_table.h"

struct editline;  // libedit's EditLine, kept out of this header
struct history;   // libedit's History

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
    /// Starts the history with the lines of historyPath, and forgets the
    /// path when the file must not or cannot be written.
    void loadHistory();
    /// Starts libedit on the terminal, with the prompt, history and Tab.
    void startEditor();
    /// One call of libedit, which sets text and count as el_gets does;
    /// true when Ctrl-C ended it.
    [[nodiscard]] bool readLine(const char*& text, int& count);
    static const char* promptOf(editline* editor);
    static unsigned char completeWord(editline* editor, int key);
    void remember(std::string_view line);
    /// Writes text at once, after what libedit has written through stdio.
    void show(std::string_view text);

    const SymbolTable& names;
    Output& screen;
    std::string historyPath;
    std::string shownPrompt;
    std::string typed;
    editline* editor = nullptr;
    history* lines = nullptr;
    InterruptCatcher interrupts;
};

}  // namespace blocklang
