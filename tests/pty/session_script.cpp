// SPDX-License-Identifier: MIT
#include "session_script.h"

#include <array>
#include <charconv>  // std::from_chars
#include <optional>

namespace ptydriver {
namespace {

// Turns the text of a session script into a list of actions, and shows terminal bytes as readable
// text. parseScript cuts the script into lines and each line into a verb and the trimmed rest;
// actionOf lets the verb choose how that rest is read: as a number, as key names or as quoted
// text. The helpers report bad input by returning nothing, which travels up to parseScript, the
// one place that knows the line number and words the error. Nothing is kept between calls.
struct KeyName {
    std::string_view name;
    std::string_view bytes;
};

// What a terminal sends for each key, in its normal cursor-key mode.
constexpr std::array<KeyName, 8> namedKeys{{
    {"Enter", "\r"},
    {"Tab", "\t"},
    {"Up", "\x1b[A"},
    {"Down", "\x1b[B"},
    {"Right", "\x1b[C"},
    {"Left", "\x1b[D"},
    {"Backspace", "\x7f"},
    {"Escape", "\x1b"},
}};

// The table is searched first, by exact and case-sensitive name; only then is a control key tried.
// Ctrl-C gives 'C' - 'A' + 1 = 3, while Ctrl-c is refused.
std::optional<std::string> keyBytes(std::string_view name) {
    for (const KeyName& key : namedKeys) {
        if (key.name == name) {
            return std::string(key.bytes);
        }
    }
    constexpr std::string_view ctrl = "Ctrl-";
    // The exact length makes back() the one character after the prefix, so "Ctrl-" and "Ctrl-AB"
    // both fail here.
    if (name.size() == ctrl.size() + 1 && name.starts_with(ctrl)) {
        const char letter = name.back();
        if (letter >= 'A' && letter <= 'Z') {
            return std::string(1, static_cast<char>(letter - 'A' + 1));
        }
    }
    return std::nullopt;
}

std::string_view trimmed(std::string_view text) {
    const std::size_t begin = text.find_first_not_of(" \t\r");
    // Blank text must leave here: substr throws when it is asked to start at npos.
    if (begin == std::string_view::npos) {
        return {};
    }
    const std::size_t end = text.find_last_not_of(" \t\r");
    return text.substr(begin, end - begin + 1);
}

// Decodes the escape whose code letter is at text[at], just after the backslash. The caller must
// make sure that at is inside text. On success at has moved past the whole escape, two hex digits
// included.
std::optional<char> escaped(std::string_view text, std::size_t& at) {
    const char code = text[at++];
    switch (code) {
    case '\\':
    case '"':
        return code;
    case 'n':
        return '\n';
    case 'r':
        return '\r';
    case 't':
        return '\t';
    case 'e':
        return '\x1b';
    case 'x': {
        unsigned value = 0;
        const char* first = text.data() + at;
        // Clamped to the end of the text, so that an escape near the end never makes from_chars
        // read beyond it.
        const char* last = text.data() + std::min(text.size(), at + 2);
        const auto [end, problem] = std::from_chars(first, last, value, 16);
        // Exactly two hex digits are needed. In \x4g the parse stops at g, before last; in a final
        // \x4 only one digit is left, which the length check catches.
        if (problem != std::errc{} || end != last || last - first != 2) {
            return std::nullopt;
        }
        at += 2;
        return static_cast<char>(value);
    }
    default:
        return std::nullopt;
    }
}

// The bytes a quoted argument stands for, or nothing when it is malformed.
std::optional<std::string> quoted(std::string_view argument) {
    // The size check keeps a lone quote from serving as both the opening and the closing one.
    if (argument.size() < 2 || argument.front() != '"' || argument.back() != '"') {
        return std::nullopt;
    }
    const std::string_view inner = argument.substr(1, argument.size() - 2);
    std::string bytes;
    for (std::size_t at = 0; at < inner.size();) {
        const char byte = inner[at++];
        // A bare quote inside means that the text ended early, as in "a" "b", so the argument is
        // refused rather than read as one text.
        if (byte == '"') {
            return std::nullopt;
        }
        if (byte != '\\') {
            bytes += byte;
            continue;
        }
        // A backslash just before the closing quote has nothing to escape. Returning here also
        // keeps the index that escaped() needs in range.
        if (at == inner.size()) {
            return std::nullopt;
        }
        const std::optional<char> code = escaped(inner, at);
        if (!code) {
            return std::nullopt;
        }
        bytes += *code;
    }
    return bytes;
}

std::optional<std::string> keysOf(std::string_view names) {
    std::string bytes;
    // Each round trims the blanks left before the next name and then removes at least one
    // character, so the loop ends.
    while (!(names = trimmed(names)).empty()) {
        const std::size_t end = std::min(names.find_first_of(" \t"), names.size());
        const std::optional<std::string> key = keyBytes(names.substr(0, end));
        if (!key) {
            return std::nullopt;
        }
        bytes += *key;
        names.remove_prefix(end);
    }
    // A "key" line without a name is an error, not an action that types nothing.
    return bytes.empty() ? std::nullopt : std::optional<std::string>(bytes);
}

std::optional<Action> actionOf(std::string_view verb, std::string_view argument) {
    if (verb == "exit") {
        int status = 0;
        const auto [end, problem] =
            std::from_chars(argument.data(), argument.data() + argument.size(), status);
        // The whole argument must be the number: "1a" stops early, and an empty or too large one
        // sets problem.
        if (problem != std::errc{} || end != argument.data() + argument.size()) {
            return std::nullopt;
        }
        return Action{Action::Kind::exit, {}, status};
    }
    if (verb == "key") {
        std::optional<std::string> bytes = keysOf(argument);
        return bytes ? std::optional<Action>(Action{Action::Kind::type, std::move(*bytes)})
                     : std::nullopt;
    }
    // Every verb from here on takes quoted text. An unknown verb, even with well-formed text,
    // falls through to the final nullopt.
    std::optional<std::string> text = quoted(argument);
    if (!text) {
        return std::nullopt;
    }
    // Empty text is refused for the verbs that search, since an empty string is found in any
    // output.
    if (verb == "expect" && !text->empty()) {
        return Action{Action::Kind::expect, std::move(*text)};
    }
    if (verb == "prompt" && !text->empty()) {
        return Action{Action::Kind::prompt, std::move(*text)};
    }
    if (verb == "lacks" && !text->empty()) {
        return Action{Action::Kind::lacks, std::move(*text)};
    }
    if (verb == "type") {
        return Action{Action::Kind::type, std::move(*text)};
    }
    if (verb == "run" && !text->empty()) {
        return Action{Action::Kind::run, std::move(*text)};
    }
    if (verb == "line") {
        // No kind of its own: line "ls" becomes a type action with the bytes of ls and a carriage
        // return, the same byte the Enter key sends.
        return Action{Action::Kind::type, std::move(*text) + "\r"};
    }
    return std::nullopt;
}

}  // namespace

// Actions are appended, not replaced, and those read before a faulty line stay in the vector when
// false is returned. On success error is left untouched.
bool parseScript(std::string_view script, std::vector<Action>& actions, std::string& error) {
    std::size_t lineNumber = 0;
    while (!script.empty()) {
        const std::size_t end = std::min(script.find('\n'), script.size());
        const std::string_view line = trimmed(script.substr(0, end));
        // Skips the line feed too. A last line without one has end == size, and removing end + 1
        // would go past the view.
        script.remove_prefix(std::min(end + 1, script.size()));
        // Counted before the skip below, so that blank and comment lines keep the numbers right.
        ++lineNumber;
        if (line.empty() || line.front() == '#') {
            continue;
        }
        const std::size_t verbEnd = std::min(line.find_first_of(" \t"), line.size());
        std::optional<Action> action =
            actionOf(line.substr(0, verbEnd), trimmed(line.substr(verbEnd)));
        if (!action) {
            error =
                "line " + std::to_string(lineNumber) + ": cannot read '" + std::string(line) + "'";
            return false;
        }
        action->lineNumber = lineNumber;
        actions.push_back(std::move(*action));
    }
    return true;
}

std::string visible(std::string_view bytes) {
    static constexpr char hexDigits[] = "0123456789abcdef";
    std::string text;
    for (const char byte : bytes) {
        // Where char is signed, a byte such as 0xc3 is negative; the unsigned copy keeps the range
        // test and the digit indexes right, and gives \xc3.
        const auto code = static_cast<unsigned char>(byte);
        if (byte == '\n') {
            text += "\\n\n";
        } else if (byte == '\r') {
            text += "\\r";
        } else if (byte == '\t') {
            text += "\\t";
        } else if (byte == '\x1b') {
            text += "\\e";
        } else if (byte == '\\') {
            text += "\\\\";
        } else if (code >= 0x20 && code < 0x7f) {
            text += byte;
        } else {
            text += "\\x";
            text += hexDigits[code >> 4U];
            text += hexDigits[code & 0xFU];
        }
    }
    return text;
}

}  // namespace ptydriver
