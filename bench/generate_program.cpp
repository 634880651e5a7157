// SPDX-License-Identifier: MIT
// Writes a large blocklang program of one shape to standard output, for
// timing the interpreter on the kind of generated programs people feed it.
//
//   generate_program SHAPE LINES
//
// SHAPE is arith, blocks, print, manyvars or nesting; LINES the number of
// lines. The output depends on nothing but the two arguments: the random
// choices come from a fixed-seed generator of our own, not from a library
// distribution whose results differ between implementations. Every program runs without
// an error report, so the interpreter reads every line.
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
        ++written;
        if (buffer.size() >= 1 << 20) {
            flush();
        }
    }

    [[nodiscard]] std::uint64_t lines() const { return written; }

private:
    void flush() {
        std::fwrite(buffer.data(), 1, buffer.size(), stdout);
        buffer.clear();
    }

    std::string buffer;
    std::uint64_t written = 0;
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

    void declareAll(Output& out) {
        for (std::size_t i = 0; i < values.size(); ++i) {
            values[i] = static_cast<std::int64_t>(i) + 1;
            out.line({"VAR ", name("v", i), " = ", std::to_string(values[i])});
        }
    }

    void update(Output& out, Random& random) {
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
                out.line({name("v", target), " = ", name("v", a), " + ", name("v", b), " * ",
                          std::to_string(factor), " - ", name("v", c)});
                return;
            }
            [[fallthrough]];
        case 1:
            values[target] = values[a] / (factor + 5) + factor;
            out.line({name("v", target), " = ", name("v", a), " / ", std::to_string(factor + 5),
                      " + ", std::to_string(factor)});
            return;
        case 2:
            ++values[target];
            out.line({name("v", target), " ++"});
            return;
        default:
            --values[target];
            out.line({name("v", target), " --"});
            return;
        }
    }

    void print(Output& out, Random& random) {
        out.line({"PRINT ", name("v", pick(random)), " + ", name("v", pick(random))});
    }

private:
    static constexpr std::int64_t limit = 100000;

    std::size_t pick(Random& random) { return random.below(values.size()); }

    std::vector<std::int64_t> values;
};

void arith(Output& out, Random& random, std::uint64_t lines) {
    ArithState state(40);
    state.declareAll(out);
    while (out.lines() < lines) {
        if (random.oneIn(1000)) {
            state.print(out, random);
        } else if (random.oneIn(50)) {
            out.line({"COM the values stay small, so every update is exact"});
        } else {
            state.update(out, random);
        }
    }
}

// Blocks nested up to five deep. The outermost level never sees a FINISH,
// which would end the run; each block declares names of its own depth, which
// its FINISH removes, so the next block at that depth may declare them again.
void blocks(Output& out, Random& random, std::uint64_t lines) {
    constexpr std::uint64_t deepest = 5;
    out.line({"VAR total = 0"});
    std::uint64_t depth = 0;
    std::vector<std::uint64_t> declared(deepest + 1, 0);
    while (out.lines() < lines) {
        const bool canOpen = depth < deepest;
        const std::uint64_t choice = random.below(20);
        if (canOpen && (depth == 0 || choice < 2)) {
            out.line({"START"});
            ++depth;
            declared[depth] = 0;
        } else if (depth > 0 && choice < 4) {
            out.line({"FINISH"});
            --depth;
        } else if (depth > 0 && choice < 7 && declared[depth] < 4) {
            out.line({"VAR ", blockName(depth, declared[depth]), " = total / 3 + ",
                      std::to_string(depth)});
            ++declared[depth];
        } else if (random.oneIn(100)) {
            out.line({"PRINT total"});
        } else if (depth > 0 && declared[depth] > 0) {
            const std::string own = blockName(depth, random.below(declared[depth]));
            out.line({own, " = ", own, " + 1"});
        } else {
            out.line({random.oneIn(2) ? "total ++" : "total --"});
        }
    }
    // The blocks still open are closed, a few lines past LINES, so that the
    // program ends as a well-formed one does.
    for (; depth > 0; --depth) {
        out.line({"FINISH"});
    }
}

void print(Output& out, Random& random, std::uint64_t lines) {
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
void manyvars(Output& out, Random& random, std::uint64_t lines) {
    std::uint64_t count = 0;
    while (out.lines() < lines) {
        if (count == 0 || random.oneIn(2)) {
            out.line({"VAR ", name("m", count), " = ", std::to_string(count % 1000)});
            ++count;
        } else if (random.oneIn(2)) {
            out.line({name("m", random.below(count)), " ++"});
        } else {
            out.line(
                {name("m", random.below(count)), " = ", name("m", random.below(count)), " + 1"});
        }
    }
}

// Blocks opened one inside the other, half the lines deep, each declaring a
// variable now and then, and all closed again: what open blocks cost. The
// declarations make the file a little longer than LINES.
void nesting(Output& out, Random& random, std::uint64_t lines) {
    const std::uint64_t depth = lines / 2;
    for (std::uint64_t level = 0; level < depth; ++level) {
        out.line({"START"});
        if (random.oneIn(100)) {
            out.line({"VAR ", name("n", level), " = 1"});
        }
    }
    for (std::uint64_t level = 0; level < depth; ++level) {
        out.line({"FINISH"});
    }
}

struct Shape {
    std::string_view name;
    void (*write)(Output&, Random&, std::uint64_t);
};

constexpr Shape shapes[] = {
    {"arith", arith},       {"blocks", blocks},   {"print", print},
    {"manyvars", manyvars}, {"nesting", nesting},
};

}  // namespace

int main(int argc, char** argv) {
    std::uint64_t lines = 0;
    if (argc == 3) {
        const std::string_view count = argv[2];
        const auto parsed = std::from_chars(count.data(), count.data() + count.size(), lines);
        if (parsed.ec != std::errc() || parsed.ptr != count.data() + count.size()) {
            lines = 0;
        }
    }
    for (const Shape& shape : shapes) {
        if (lines > 0 && shape.name == argv[1]) {
            Output out;
            Random random;
            shape.write(out, random, lines);
            return 0;
        }
    }
    std::fprintf(stderr, "usage: generate_program arith|blocks|print|manyvars|nesting LINES\n");
    return 2;
}
