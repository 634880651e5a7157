// SPDX-License-Identifier: MIT
// Writes a large blocklang program of one shape to standard output, for
// timing the interpreter on the kind of generated programs people feed it,
// or the same program translated for a peer, to time it on the same work.
//
//   generate_program [--for awk|lua] SHAPE LINES
//
// SHAPE is arith, blocks, print, manyvars, nesting or start (a small program
// for the start-up loop); LINES the number of lines. The output depends on
// nothing but the arguments: the random choices come from a fixed-seed
// generator of our own, not from a library distribution whose results differ
// between implementations. Every program runs without an error report, so
// the interpreter reads every line.
//
// The translations print the same values line for line. Every variable is
// a global there (what a block declares too, as awk has no blocks; in awk
// manyvars's names are the keys of one array, see holdManyNames), a block
// is a depth counted up and down, and division truncates toward zero. The
// Lua one runs on Lua 5.4 and LuaJIT alike: its statements come in functions
// of a few thousand lines, as a chunk of a million lines is past LuaJIT's
// limits.
#include <charconv>  // std::from_chars
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace {

// splitmix64: small, fast, and the same sequence everywhere.
class Random {
public:
    std::uint64_t next() {
        state += 0x9E3779B97F4A7C15ULL;
        std::uint64_t z = state;
        z = (z ^ (z >> 30U)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27U)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31U);
    }

    /// A number in 0 .. bound - 1.
    std::uint64_t below(std::uint64_t bound) { return next() % bound; }

    /// True once in every `times` calls, on average.
    bool oneIn(std::uint64_t times) { return below(times) == 0; }

private:
    std::uint64_t state = 20240601;
};

enum class Language : std::uint8_t { blocklang, awk, lua };

// Collects the program's lines in a buffer flushed in large pieces.
class Output {
public:
    ~Output() { flush(); }
    Output() = default;
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;

    /// Writes the pieces one after another as one line.
    void line(std::initializer_list<std::string_view> pieces) {
        for (const std::string_view piece : pieces) {
            buffer += piece;
        }
        buffer += '\n';
        if (buffer.size() >= 1 << 20) {
            flush();
        }
    }

private:
    void flush() {
        std::fwrite(buffer.data(), 1, buffer.size(), stdout);
        buffer.clear();
    }

    std::string buffer;
};

// The statements of a program, each written as one line of the language
// chosen; lines() counts the statements, not what a translation adds.
class Program {
public:
    explicit Program(Language chosen) : language(chosen) { begin(); }
    ~Program() { end(); }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    void declare(std::string_view name, std::string_view value) {
        statement({language == Language::blocklang ? "VAR " : "", name, " = ", value});
    }
    void assign(std::string_view name, std::string_view value) { statement({name, " = ", value}); }
    void increment(std::string_view name) { step(name, "++", " + 1"); }
    void decrement(std::string_view name) { step(name, "--", " - 1"); }
    void print(std::string_view value) {
        switch (language) {
        case Language::blocklang:
            return statement({"PRINT ", value});
        case Language::awk:
            return statement({"print ", value});
        case Language::lua:
            return statement({"print(", value, ")"});
        }
    }
    void comment(std::string_view text) {
        const char* const marks[] = {"COM ", "# ", "-- "};
        statement({marks[static_cast<int>(language)], text});
    }
    void openBlock() {
        language == Language::blocklang ? statement({"START"}) : increment("depth");
    }
    void closeBlock() {
        language == Language::blocklang ? statement({"FINISH"}) : decrement("depth");
    }

    /// From now on, variable() writes awk's names as keys of one array:
    /// mawk keeps global names in a table that does not grow, where half a
    /// million of them take minutes, so an awk program with that many names
    /// keeps them in an array.
    void holdManyNames() { manyNames = true; }

    /// The name as the program writes the variable.
    [[nodiscard]] std::string variable(std::string_view name) const {
        if (manyNames && language == Language::awk) {
            return "v[\"" + std::string(name) + "\"]";
        }
        return std::string(name);
    }

    /// The expression "dividend / divisor", truncated toward zero.
    [[nodiscard]] std::string quotient(std::string_view dividend, std::string_view divisor) const {
        const std::string a(dividend);
        const std::string b(divisor);
        switch (language) {
        case Language::awk:
            return "int(" + a + " / " + b + ")";
        case Language::lua:
            return "div(" + a + ", " + b + ")";
        case Language::blocklang:
            break;
        }
        return a + " / " + b;
    }

    [[nodiscard]] std::uint64_t lines() const { return written; }

private:
    // Statements per function of the Lua translation.
    static constexpr std::uint64_t luaPart = 5000;

    void statement(std::initializer_list<std::string_view> pieces) {
        if (language == Language::lua && written > 0 && written % luaPart == 0) {
            out.line({"end part() end"});
            out.line({"do local function part()"});
        }
        out.line(pieces);
        ++written;
    }

    void step(std::string_view name, std::string_view blocklangOperator, std::string_view change) {
        if (language == Language::blocklang) {
            statement({name, " ", blocklangOperator});
        } else if (language == Language::awk) {
            statement({name, blocklangOperator});
        } else {
            statement({name, " = ", name, change});
        }
    }

    void begin() {
        if (language == Language::awk) {
            out.line({"BEGIN {"});
        } else if (language == Language::lua) {
            out.line({"local function div(a, b)"});
            out.line({"  local q = a / b"});
            out.line({"  if q >= 0 then return math.floor(q) else return math.ceil(q) end"});
            out.line({"end"});
            out.line({"depth = 0"});
            out.line({"do local function part()"});
        }
    }

    void end() {
        if (language == Language::awk) {
            out.line({"}"});
        } else if (language == Language::lua) {
            out.line({"end part() end"});
        }
    }

    Language language;
    Output out;
    std::uint64_t written = 0;
    bool manyNames = false;
};

std::string name(std::string_view prefix, std::uint64_t index) {
    std::string text(prefix);
    text += std::to_string(index);
    return text;
}

// A name declared by a block at the given depth: d2x0, d2x1, ...
std::string blockName(std::uint64_t depth, std::uint64_t index) {
    std::string text = name("d", depth);
    text += 'x';
    text += std::to_string(index);
    return text;
}

// The generator keeps each variable's value, so that it can choose updates
// that keep every value small and never divide by zero.
class ArithState {
public:
    explicit ArithState(std::size_t count) : values(count, 0) {}

    void declareAll(Program& out) {
        for (std::size_t i = 0; i < values.size(); ++i) {
            values[i] = static_cast<std::int64_t>(i) + 1;
            out.declare(name("v", i), std::to_string(values[i]));
        }
    }

    void update(Program& out, Random& random) {
        const std::size_t target = pick(random);
        const std::size_t a = pick(random);
        const std::size_t b = pick(random);
        const std::size_t c = pick(random);
        const std::int64_t factor = static_cast<std::int64_t>(random.below(5)) + 2;
        switch (random.below(4)) {
        case 0:
            if (std::int64_t sum = values[a] + values[b] * factor - values[c];
                sum > -limit && sum < limit) {
                values[target] = sum;
                out.assign(name("v", target), name("v", a) + " + " + name("v", b) + " * " +
                                                  std::to_string(factor) + " - " + name("v", c));
                return;
            }
            [[fallthrough]];
        case 1:
            values[target] = values[a] / (factor + 5) + factor;
            out.assign(name("v", target), out.quotient(name("v", a), std::to_string(factor + 5)) +
                                              " + " + std::to_string(factor));
            return;
        case 2:
            ++values[target];
            out.increment(name("v", target));
            return;
        default:
            --values[target];
            out.decrement(name("v", target));
            return;
        }
    }

    void print(Program& out, Random& random) {
        const std::string left = name("v", pick(random));
        out.print(left + " + " + name("v", pick(random)));
    }

private:
    static constexpr std::int64_t limit = 100000;

    std::size_t pick(Random& random) { return random.below(values.size()); }

    std::vector<std::int64_t> values;
};

void arith(Program& out, Random& random, std::uint64_t lines) {
    ArithState state(40);
    state.declareAll(out);
    while (out.lines() < lines) {
        if (random.oneIn(1000)) {
            state.print(out, random);
        } else if (random.oneIn(50)) {
            out.comment("the values stay small, so every update is exact");
        } else {
            state.update(out, random);
        }
    }
}

// Blocks nested up to five deep. The outermost level never sees a FINISH,
// which would end the run; each block declares names of its own depth, which
// its FINISH removes, so the next block at that depth may declare them again.
void blocks(Program& out, Random& random, std::uint64_t lines) {
    constexpr std::uint64_t deepest = 5;
    out.declare("total", "0");
    std::uint64_t depth = 0;
    std::vector<std::uint64_t> declared(deepest + 1, 0);
    while (out.lines() < lines) {
        const bool canOpen = depth < deepest;
        const std::uint64_t choice = random.below(20);
        if (canOpen && (depth == 0 || choice < 2)) {
            out.openBlock();
            ++depth;
            declared[depth] = 0;
        } else if (depth > 0 && choice < 4) {
            out.closeBlock();
            --depth;
        } else if (depth > 0 && choice < 7 && declared[depth] < 4) {
            out.declare(blockName(depth, declared[depth]),
                        out.quotient("total", "3") + " + " + std::to_string(depth));
            ++declared[depth];
        } else if (random.oneIn(100)) {
            out.print("total");
        } else if (depth > 0 && declared[depth] > 0) {
            const std::string own = blockName(depth, random.below(declared[depth]));
            out.assign(own, own + " + 1");
        } else if (random.oneIn(2)) {
            out.increment("total");
        } else {
            out.decrement("total");
        }
    }
    // The blocks still open are closed, a few lines past LINES, so that the
    // program ends as a well-formed one does.
    for (; depth > 0; --depth) {
        out.closeBlock();
    }
}

void print(Program& out, Random& random, std::uint64_t lines) {
    ArithState state(10);
    state.declareAll(out);
    while (out.lines() < lines) {
        if (random.oneIn(20)) {
            state.update(out, random);
        } else {
            state.print(out, random);
        }
    }
}

// Half the lines declare a new variable; the other half update one of those
// declared so far, each update a bucket walk over a tenth of them.
void manyvars(Program& out, Random& random, std::uint64_t lines) {
    out.holdManyNames();
    const auto variable = [&out](std::uint64_t index) { return out.variable(name("m", index)); };
    std::uint64_t count = 0;
    while (out.lines() < lines) {
        if (count == 0 || random.oneIn(2)) {
            out.declare(variable(count), std::to_string(count % 1000));
            ++count;
        } else if (random.oneIn(2)) {
            out.increment(variable(random.below(count)));
        } else {
            const std::string target = variable(random.below(count));
            out.assign(target, variable(random.below(count)) + " + 1");
        }
    }
}

// Blocks opened one inside the other, half the lines deep, each declaring a
// variable now and then, and all closed again: what open blocks cost. The
// declarations make the file a little longer than LINES.
void nesting(Program& out, Random& random, std::uint64_t lines) {
    const std::uint64_t depth = lines / 2;
    for (std::uint64_t level = 0; level < depth; ++level) {
        out.openBlock();
        if (random.oneIn(100)) {
            out.declare(name("n", level), "1");
        }
    }
    for (std::uint64_t level = 0; level < depth; ++level) {
        out.closeBlock();
    }
}

// What a small script does: declares, computes, prints once at the end.
void start(Program& out, Random& /*random*/, std::uint64_t lines) {
    out.declare("v0", "1");
    for (std::uint64_t i = 1; i + 1 < lines; ++i) {
        out.declare(name("v", i), name("v", i - 1) + " + 2");
    }
    if (lines > 1) {
        out.print(name("v", lines - 2));
    }
}

struct Shape {
    std::string_view name;
    void (*write)(Program&, Random&, std::uint64_t);
};

constexpr Shape shapes[] = {
    {"arith", arith},       {"blocks", blocks},   {"print", print},
    {"manyvars", manyvars}, {"nesting", nesting}, {"start", start},
};

constexpr std::string_view languageNames[] = {"blocklang", "awk", "lua"};

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    std::size_t next = 0;
    Language language = Language::blocklang;
    if (arguments.size() == 4 && arguments[0] == "--for") {
        language = arguments[1] == "awk" ? Language::awk : Language::lua;
        next = arguments[1] == languageNames[static_cast<int>(language)] ? 2 : arguments.size();
    }
    std::uint64_t lines = 0;
    if (arguments.size() == next + 2) {
        const std::string_view count = arguments[next + 1];
        const auto parsed = std::from_chars(count.data(), count.data() + count.size(), lines);
        if (parsed.ec != std::errc() || parsed.ptr != count.data() + count.size()) {
            lines = 0;
        }
    }
    for (const Shape& shape : shapes) {
        if (lines > 0 && shape.name == arguments[next]) {
            Program out(language);
            Random random;
            shape.write(out, random, lines);
            return 0;
        }
    }
    std::fprintf(stderr,
                 "usage: generate_program [--for awk|lua] "
                 "arith|blocks|print|manyvars|nesting|start LINES\n");
    return 2;
}
