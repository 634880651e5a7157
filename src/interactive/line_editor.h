// Lines typed at a terminal, read with libedit: a prompt, emacs-style line
// editing (or what ~/.editrc asks for), a history kept in a file between
// sessions, and Tab completion of keywords, commands and live names.
//
// Ctrl-C discards the line being typed and asks for a new one; it never
// ends the session. A history file that cannot be read or written is left
// alone without a word: the session works the same without it.
#pragma once

#include <csignal>  // struct sigaction
#include <string>
#include <string_view>

#include "interactive/line_source.h"
#include "storage/symbol_table.h"

struct editline;  // libedit's EditLine, kept out of this header
struct history;   // libedit's History

namespace blocklang {

class LineEditor final : public LineSource {
public:
    /// Edits lines on the terminal of standard input and output; Tab offers
    /// the names live in table, which must outlive the editor. historyFile
    /// empty keeps no history.
    LineEditor(const SymbolTable& table, std::string historyFile);
    LineEditor(const LineEditor&) = delete;
    LineEditor& operator=(const LineEditor&) = delete;
    ~LineEditor();

    /// Shows prompt and returns the line typed; false at Ctrl-D on an empty
    /// line, or when the terminal is gone.
    [[nodiscard]] bool nextLine(std::string_view prompt, std::string_view& line) override;

private:
    static const char* promptOf(editline* editor);
    static unsigned char completeWord(editline* editor, int key);
    void remember(std::string_view line);

    const SymbolTable& names;
    std::string historyPath;
    std::string shownPrompt;
    std::string typed;
    editline* editor = nullptr;
    history* lines = nullptr;
    struct sigaction previousInterrupt {};
};

}  // namespace blocklang
