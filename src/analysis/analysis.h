// SPDX-License-Identifier: MIT
// What one run of a document does, line by line: which lines ran, every
// occurrence of a name and the declaration it resolved to, the value each
// line set or printed, the blocks, and the diagnostics. The document is run
// as script mode runs a file, through the same Run, with a run observer.
//
// Lines are the run's lines (cut at line feeds, 1-based); columns are 0-based
// byte offsets in a line. A declaration is known by its index in
// declarations(); its line identifies it as well, since a "VAR" line
// declares one name.
//
// An analysis keeps a checkpoint of the run every so many lines. The
// analysis of an edited text is made from the analysis before the edit: the
// run resumes from the last checkpoint before the first changed line, and
// stops at the first checkpoint after the change where its state equals the
// state the earlier run had there; the rest of the earlier analysis stands,
// its lines shifted by the lines the edit added or removed. Every answer is
// the one a fresh analysis of the text gives.
//
// A run may be interrupted at a checkpoint, when a newer change has come:
// the analysis is then incomplete, holding what its run met up to there,
// and the next edit (or an empty one) goes on from there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "eval/diagnostic.h"

namespace blocklang {

enum class NameRole : std::uint8_t { declaration, read, write };

struct NameOccurrence {
    std::uint32_t line;
    std::uint32_t column;
    std::uint32_t length;
    std::uint32_t declaration;  // index + 1 in declarations(), 0 when undefined
    NameRole role;

    friend bool operator==(const NameOccurrence&, const NameOccurrence&) = default;
};

struct Declaration {
    std::uint32_t line;
    std::uint32_t column;
    std::uint32_t length;
    std::uint32_t block;     // index in blocks()
    std::uint32_t lastLine;  // the last line the name is live on; noLine: to the end

    friend bool operator==(const Declaration&, const Declaration&) = default;
};

struct Block {
    std::uint32_t startLine;   // the "START" line; 0 for the outermost block
    std::uint32_t finishLine;  // the "FINISH" line that closed it, 0 when none did
    std::uint32_t parent;      // index in blocks(); the outermost block is its own
    std::uint32_t depth;       // 0 for the outermost block

    friend bool operator==(const Block&, const Block&) = default;
};

/// A diagnostic of the run: its word as a place in the line, and each other
/// fact the run reported in a field of its own, as Diagnostic's. It holds no
/// view of the text, so that an edit can keep it and renumber it;
/// Analysis::reported gives it back whole.
struct RecordedDiagnostic {
    DiagnosticKind kind;
    std::uint32_t line;
    std::uint32_t column;       // 0-based; for unclosedBlocks, the "START" line's keyword
    std::uint32_t length;       // 0 when the word is not in the line (unclosedBlocks)
    std::int64_t relatedLine;   // as Diagnostic's
    std::int32_t valueRead;     // as Diagnostic's
    std::size_t openBlocks;     // as Diagnostic's
    std::string_view keyword;   // as Diagnostic's: one of the keywords, or empty
    bool gluedOperator;         // as Diagnostic's
    std::uint32_t similar = 0;  // similarName: index + 1 in declarations() of the suggestion

    friend bool operator==(const RecordedDiagnostic&, const RecordedDiagnostic&) = default;
};

/// A place in the text: a line (1-based) and a byte column in it (0-based).
struct SourcePlace {
    std::uint32_t line;
    std::uint32_t column;
};

enum class RunEnd : std::uint8_t {
    endOfInput,         // every line ran; open blocks stay open
    outermostFinish,    // the outermost block's "FINISH"
    declarationFailed,  // a "VAR" line failed
};

/// The sum a name hashes by and the bucket of the run's table it picks.
struct NameBucket {
    std::int32_t sum;
    std::int32_t bucket;
};
[[nodiscard]] NameBucket bucketOfName(std::string_view name);

struct AnalysisCheckpoint;

/// An edit of a text: the bytes [begin, end) of the text before were
/// replaced by inserted bytes.
struct TextChange {
    std::size_t begin;
    std::size_t end;
    std::size_t inserted;
};

/// Asked at the run's checkpoints: true stops the run there, as a newer
/// change has made its answers stale. An empty one never stops it.
using Interruption = std::function<bool()>;

class Analysis {
public:
    static constexpr std::uint32_t noLine = UINT32_MAX;

    /// An analysis of no text.
    Analysis();

    /// The lines between two checkpoints, at the fewest: an edit re-runs
    /// about this many lines before its first changed line.
    static constexpr std::uint32_t defaultCheckpointSpacing = 128;

    /// Runs text, which must outlive the analysis, keeping a checkpoint
    /// every checkpointSpacing lines at the fewest (tests choose fewer).
    explicit Analysis(std::string_view text,
                      std::uint32_t checkpointSpacing = defaultCheckpointSpacing,
                      const Interruption& interrupted = {});

    /// The analysis of text, which must outlive it, made from earlier, the
    /// analysis of the text before edit; equal to Analysis(text) in every
    /// answer. earlier's text may be gone already: only its analysis is read.
    /// earlier may be incomplete; the result is incomplete when interrupted
    /// stopped its run.
    [[nodiscard]] static Analysis edited(Analysis&& earlier, std::string_view text,
                                         const TextChange& edit,
                                         const Interruption& interrupted = {});

    /// False when an interruption stopped the run: the analysis answers
    /// nothing until an edit (an empty one at the end will do) completes it.
    [[nodiscard]] bool complete() const { return !interruptedRun; }

    Analysis(Analysis&& other) noexcept;
    Analysis& operator=(Analysis&& other) noexcept;
    Analysis(const Analysis&) = delete;
    Analysis& operator=(const Analysis&) = delete;
    ~Analysis();

    [[nodiscard]] std::string_view text() const { return source; }

    /// The number of lines; a line feed at the end of the text ends the last
    /// line rather than beginning an empty one.
    [[nodiscard]] std::uint32_t lineCount() const {
        return static_cast<std::uint32_t>(lineStarts.size());
    }

    /// The byte offset in text() where line begins.
    [[nodiscard]] std::size_t lineStart(std::uint32_t line) const;

    /// The place of the byte at offset; past the last line, the line after
    /// it, at column 0.
    [[nodiscard]] SourcePlace placeOf(std::size_t offset) const;

    /// The text of line, without its terminator (a carriage return before
    /// the line feed belongs to it); empty beyond the last line.
    [[nodiscard]] std::string_view lineText(std::uint32_t line) const;

    /// True when line ran (the "#!" first line is skipped, not run).
    [[nodiscard]] bool ran(std::uint32_t line) const;

    /// True when a line typed at line would run: it ran, or it lies past the
    /// end of a run that read every line.
    [[nodiscard]] bool reaches(std::uint32_t line) const;

    /// The value line set ("VAR", an update) or printed, if any.
    [[nodiscard]] std::optional<std::int32_t> valueOf(std::uint32_t line) const;

    /// True when line's value is a printed one.
    [[nodiscard]] bool printed(std::uint32_t line) const;

    /// The occurrences of names on line, in the order the run met them.
    [[nodiscard]] std::span<const NameOccurrence> occurrencesOn(std::uint32_t line) const;

    /// The occurrence on line that holds column (or ends there), or null.
    [[nodiscard]] const NameOccurrence* occurrenceAt(std::uint32_t line,
                                                     std::uint32_t column) const;

    /// Every occurrence that resolved to declaration, in the text's order.
    [[nodiscard]] std::vector<NameOccurrence> occurrencesOf(std::uint32_t declaration) const;

    /// The name of declaration.
    [[nodiscard]] std::string_view nameOf(std::uint32_t declaration) const;

    /// True when declaration is live while line runs: declared on an earlier
    /// line and not yet discarded.
    [[nodiscard]] bool liveAt(std::uint32_t declaration, std::uint32_t line) const;

    /// The declarations live while line runs, oldest first.
    [[nodiscard]] std::vector<std::uint32_t> liveNamesAt(std::uint32_t line) const;

    /// The value of declaration after line has run, or none when it is not
    /// defined then.
    [[nodiscard]] std::optional<std::int32_t> valueAfter(std::uint32_t declaration,
                                                         std::uint32_t line) const;

    /// The declaration on line, if line declared one.
    [[nodiscard]] std::optional<std::uint32_t> declarationOn(std::uint32_t line) const;

    /// The block whose "START" is line, if it ran.
    [[nodiscard]] std::optional<std::uint32_t> blockStartingOn(std::uint32_t line) const;

    /// The block whose "FINISH" is line, if it ran.
    [[nodiscard]] std::optional<std::uint32_t> blockFinishingOn(std::uint32_t line) const;

    [[nodiscard]] const std::vector<Declaration>& declarations() const { return names; }
    [[nodiscard]] const std::vector<Block>& blocks() const { return blockList; }
    [[nodiscard]] const std::vector<RecordedDiagnostic>& diagnostics() const { return reports; }

    /// recorded, one of diagnostics(), as the run reported it: its word and
    /// line are views of text().
    [[nodiscard]] Diagnostic reported(const RecordedDiagnostic& recorded) const;

    /// The last line that ran, 0 when none did, and why the run ended there.
    [[nodiscard]] std::uint32_t lastLine() const { return lastRan; }
    [[nodiscard]] RunEnd end() const { return ending; }

    /// The number of checkpoints kept, for tests and benchmarks.
    [[nodiscard]] std::size_t checkpointCount() const;

private:
    friend class AnalysisRecorder;
    friend class AnalysedLines;
    friend class Reanalysis;

    static constexpr std::uint8_t ranFlag = 1;
    static constexpr std::uint8_t valueFlag = 2;
    static constexpr std::uint8_t printedFlag = 4;

    /// Cuts text into lines and sizes the lists kept per line.
    void cutLines();

    /// How the run ended, and the lives it cut short, once it has.
    void concludeRun(bool declarationFailed);

    /// Groups each declaration's writing lines, for valueAfter.
    void indexWrites();

    std::string_view source;
    std::vector<std::uint32_t> lineStarts;
    std::vector<std::uint8_t> lineFlags;
    std::vector<std::int32_t> lineValues;
    std::vector<NameOccurrence> occurrences;
    std::vector<std::uint32_t> firstOccurrence;  // per line + 1: where its occurrences begin
    std::vector<Declaration> names;
    std::vector<Block> blockList;
    std::vector<RecordedDiagnostic> reports;
    std::vector<std::uint32_t> writeLines;  // each declaration's writing lines, grouped
    std::vector<std::uint32_t> firstWrite;  // per declaration + 1: where its lines begin
    std::uint32_t lastRan = 0;
    RunEnd ending = RunEnd::endOfInput;
    std::vector<AnalysisCheckpoint> checkpoints;  // in line order; the first after no line
    std::uint32_t spacing = defaultCheckpointSpacing;
    bool interruptedRun = false;  // the run stopped at its last checkpoint
};

}  // namespace blocklang
