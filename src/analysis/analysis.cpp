// SPDX-License-Identifier: MIT
#include "analysis/analysis.h"

#include <algorithm>
#include <iterator>  // std::back_inserter

#include "analysis/analysed_lines.h"
#include "analysis/analysis_checkpoint.h"
#include "analysis/analysis_recorder.h"
#include "base/lines.h"
#include "driver/keywords.h"
#include "driver/line_loop.h"
#include "driver/run.h"
#include "storage/name_sum.h"

namespace blocklang {
namespace {

// Builds and answers questions about one run of a text. The constructor cuts the text into lines,
// feeds them through a Run whose events an AnalysisRecorder stores in the analysis, then settles
// how the run ended and indexes the writes. Lookups afterwards only read those per-line and
// per-declaration lists, so they depend on that order of steps having finished. Public line
// numbers start at 1 while the lists start at 0, and a declaration number inside an occurrence is
// its index plus 1, with 0 for an unresolved name.
std::uint32_t narrow(std::size_t value) {
    return static_cast<std::uint32_t>(value);
}

}  // namespace

NameBucket bucketOfName(std::string_view name) {
    const std::int32_t sum = nameSum(name);
    return NameBucket{sum, bucketOfSum(sum, Run::tableBuckets)};
}

// Two zeros are the size cutLines gives for a text of no lines (0 + 2), so the index has the same
// shape either way.
Analysis::Analysis() : firstOccurrence(2, 0) {
}

// The moves and the destructor are defined here because the header only forward-declares
// AnalysisCheckpoint, and the vector holding them needs the complete type.
Analysis::Analysis(Analysis&& other) noexcept = default;
Analysis& Analysis::operator=(Analysis&& other) noexcept = default;
Analysis::~Analysis() = default;

// A spacing of 0 is raised to 1. The text is kept as a view, not copied.
Analysis::Analysis(std::string_view text, std::uint32_t checkpointSpacing,
                   const Interruption& interrupted)
    : source(text), spacing(std::max<std::uint32_t>(checkpointSpacing, 1)) {
    // Must precede the run: the recorder writes into the per-line lists by index and never grows
    // them.
    cutLines();
    AnalysisRecorder recorder(*this);
    Run run(recorder);
    // The same recorder is sink and observer, so a printed value and a name event both land on the
    // line it last saw start.
    run.observe(&recorder);
    AnalysedLines input(*this, run, recorder, 1, interrupted);
    // The end of the input is told apart from an interruption before the
    // blocks still open are reported.
    const LineOutcome outcome =
        pullLines(
            run, input,
            InputRules{.interpreterLine = true, .printHint = true, .openBlocksReported = false})
            .outcome;
    // Returning here leaves the occurrence index, the ending and the write index unsettled, which
    // is why an incomplete analysis must not be queried.
    if (input.wasInterrupted()) {
        interruptedRun = true;
        return;
    }
    if (outcome == LineOutcome::next) {
        run.endInput();
    }
    // Lines after the last one that ran get empty occurrence ranges here; without it their range
    // ends would still be 0.
    recorder.finish();
    concludeRun(outcome == LineOutcome::declarationFailed);
    indexWrites();
}

std::size_t Analysis::checkpointCount() const {
    return checkpoints.size();
}

void Analysis::cutLines() {
    lineStarts.clear();
    for (std::size_t start = 0; start < source.size(); start = nextLineStart(source, start)) {
        lineStarts.push_back(narrow(start));
    }
    lineFlags.assign(lineStarts.size(), 0);
    lineValues.assign(lineStarts.size(), 0);
    // Entry line - 1 is where a line's occurrences begin and entry line is where they stop, so the
    // last line needs an entry beyond the line count.
    firstOccurrence.assign(lineStarts.size() + 2, 0);
}

void Analysis::concludeRun(bool declarationFailed) {
    ending = RunEnd::endOfInput;
    if (declarationFailed) {
        ending = RunEnd::declarationFailed;
    } else if (blockList.front().finishLine != 0) {
        ending = RunEnd::outermostFinish;
    }
    if (ending != RunEnd::endOfInput) {
        for (Declaration& name : names) {
            name.lastLine = std::min(name.lastLine, lastRan);
        }
    }
}

void Analysis::indexWrites() {
    firstWrite.assign(names.size() + 1, 0);
    for (const NameOccurrence& occurrence : occurrences) {
        if (occurrence.role != NameRole::read && occurrence.declaration != 0) {
            ++firstWrite[occurrence.declaration];
        }
    }
    for (std::size_t index = 1; index < firstWrite.size(); ++index) {
        firstWrite[index] += firstWrite[index - 1];
    }
    writeLines.assign(firstWrite.back(), 0);
    // A copy of the starts serves as moving write positions, so firstWrite itself stays intact for
    // valueAfter.
    std::vector<std::uint32_t> filled(firstWrite.begin(), firstWrite.end() - 1);
    // Occurrences are visited in run order, so each group comes out ascending by line, as the
    // binary search in valueAfter requires.
    for (const NameOccurrence& occurrence : occurrences) {
        if (occurrence.role != NameRole::read && occurrence.declaration != 0) {
            writeLines[filled[occurrence.declaration - 1]++] = occurrence.line;
        }
    }
}

std::size_t Analysis::lineStart(std::uint32_t line) const {
    if (line == 0 || line > lineStarts.size()) {
        return source.size();
    }
    return lineStarts[line - 1];
}

SourcePlace Analysis::placeOf(std::size_t offset) const {
    // Counts the lines that begin at or before offset, which is the 1-based line number; it is 0
    // only when the text has no lines.
    const auto after = std::upper_bound(lineStarts.begin(), lineStarts.end(), offset);
    const auto line = static_cast<std::uint32_t>(after - lineStarts.begin());
    if (line == 0) {
        return SourcePlace{1, 0};
    }
    const std::size_t column = offset - lineStarts[line - 1];
    if (offset >= source.size() && source.back() == '\n') {
        return SourcePlace{line + 1, 0};
    }
    return SourcePlace{line, narrow(std::min(column, lineText(line).size()))};
}

Diagnostic Analysis::reported(const RecordedDiagnostic& recorded) const {
    const std::string_view shownLine = lineText(recorded.line);
    // The unclosed blocks' word is the keyword, not a view of the line, and
    // the line is shown only by diagnostics that show a source line.
    const bool inLine = recorded.kind != DiagnosticKind::unclosedBlocks;
    // Columns are stored from 0 and reported from 1. A stored suggestion of 0 means none, so the
    // index is one less.
    return Diagnostic{
        .kind = recorded.kind,
        .line = recorded.line,
        .column = recorded.column + std::size_t{1},
        .word = inLine ? shownLine.substr(recorded.column, recorded.length) : keyword::start,
        .lineText = inLine ? shownLine : std::string_view{},
        .valueRead = recorded.valueRead,
        .keyword = recorded.keyword,
        .relatedLine = recorded.relatedLine,
        .openBlocks = recorded.openBlocks,
        .suggestion = recorded.similar != 0 ? nameOf(recorded.similar - 1) : std::string_view{},
        .gluedOperator = recorded.gluedOperator};
}

std::string_view Analysis::lineText(std::uint32_t line) const {
    if (line == 0 || line > lineStarts.size()) {
        return {};
    }
    const std::size_t begin = lineStarts[line - 1];
    const std::size_t stop = line < lineStarts.size() ? lineStarts[line] : source.size();
    return textOfLine(source.substr(begin, stop - begin));
}

bool Analysis::ran(std::uint32_t line) const {
    return line != 0 && line <= lineFlags.size() && (lineFlags[line - 1] & ranFlag) != 0;
}

// Past the last line, the answer is true only if the run read the whole input.
bool Analysis::reaches(std::uint32_t line) const {
    return ran(line) || (line > lineCount() && ending == RunEnd::endOfInput);
}

// The flag decides, not the number, since 0 is also what a line without a value holds.
std::optional<std::int32_t> Analysis::valueOf(std::uint32_t line) const {
    if (line == 0 || line > lineFlags.size() || (lineFlags[line - 1] & valueFlag) == 0) {
        return std::nullopt;
    }
    return lineValues[line - 1];
}

bool Analysis::printed(std::uint32_t line) const {
    return line != 0 && line <= lineFlags.size() && (lineFlags[line - 1] & printedFlag) != 0;
}

std::span<const NameOccurrence> Analysis::occurrencesOn(std::uint32_t line) const {
    if (line == 0 || line > lineStarts.size()) {
        return {};
    }
    const std::uint32_t begin = firstOccurrence[line - 1];
    const std::uint32_t stop = firstOccurrence[line];
    return std::span<const NameOccurrence>(occurrences).subspan(begin, stop - begin);
}

// A name at column 2 with length 3 holds columns 2 to 4 and is merely touched at 5. A name
// beginning at 5 wins over it, so the touching one is returned only after the whole line is
// searched.
const NameOccurrence* Analysis::occurrenceAt(std::uint32_t line, std::uint32_t column) const {
    const NameOccurrence* touching = nullptr;
    for (const NameOccurrence& occurrence : occurrencesOn(line)) {
        if (column >= occurrence.column && column < occurrence.column + occurrence.length) {
            return &occurrence;
        }
        if (column == occurrence.column + occurrence.length) {
            touching = &occurrence;
        }
    }
    return touching;
}

// An unknown declaration gives an empty list, whereas nameOf, liveAt and valueAfter throw through
// at().
std::vector<NameOccurrence> Analysis::occurrencesOf(std::uint32_t declaration) const {
    std::vector<NameOccurrence> found;
    if (declaration >= names.size()) {
        return found;
    }
    // Every occurrence lies within the name's life.
    const Declaration& name = names[declaration];
    const std::uint32_t last =
        std::min<std::uint32_t>(name.lastLine == noLine ? lineCount() : name.lastLine, lineCount());
    for (std::uint32_t line = name.line; line <= last; ++line) {
        // Only the part added for this line is sorted, since earlier lines are already in order.
        const std::size_t lineBegin = found.size();
        const std::span<const NameOccurrence> onLine = occurrencesOn(line);
        std::copy_if(onLine.begin(), onLine.end(), std::back_inserter(found),
                     [declaration](const NameOccurrence& occurrence) {
                         return occurrence.declaration == declaration + 1;
                     });
        // The run meets a line's target after its expression.
        std::sort(found.begin() + static_cast<std::ptrdiff_t>(lineBegin), found.end(),
                  [](const NameOccurrence& left, const NameOccurrence& right) {
                      return left.column < right.column;
                  });
    }
    return found;
}

std::string_view Analysis::nameOf(std::uint32_t declaration) const {
    const Declaration& name = names.at(declaration);
    return lineText(name.line).substr(name.column, name.length);
}

bool Analysis::liveAt(std::uint32_t declaration, std::uint32_t line) const {
    const Declaration& name = names.at(declaration);
    return name.line < line && line <= name.lastLine && reaches(line);
}

std::vector<std::uint32_t> Analysis::liveNamesAt(std::uint32_t line) const {
    std::vector<std::uint32_t> live;
    if (!reaches(line)) {
        return live;
    }
    // Stopping at the first later declaration relies on names being stored in line order.
    for (std::uint32_t index = 0; index < names.size() && names[index].line < line; ++index) {
        if (line <= names[index].lastLine) {
            live.push_back(index);
        }
    }
    return live;
}

// Unlike liveAt, this includes the declaring line, because the value exists once that line has
// run.
std::optional<std::int32_t> Analysis::valueAfter(std::uint32_t declaration,
                                                 std::uint32_t line) const {
    const Declaration& name = names.at(declaration);
    if (line < name.line || line > name.lastLine || !reaches(line)) {
        return std::nullopt;
    }
    const auto begin = writeLines.begin() + static_cast<std::ptrdiff_t>(firstWrite[declaration]);
    const auto stop = writeLines.begin() + static_cast<std::ptrdiff_t>(firstWrite[declaration + 1]);
    const auto after = std::upper_bound(begin, stop, line);
    if (after == begin) {
        return std::nullopt;
    }
    return lineValues[*(after - 1) - 1];
}

std::optional<std::uint32_t> Analysis::declarationOn(std::uint32_t line) const {
    const std::span<const NameOccurrence> onLine = occurrencesOn(line);
    const auto found = std::find_if(onLine.begin(), onLine.end(), [](const NameOccurrence& each) {
        return each.role == NameRole::declaration;
    });
    if (found == onLine.end()) {
        return std::nullopt;
    }
    return found->declaration - 1;
}

std::optional<std::uint32_t> Analysis::blockStartingOn(std::uint32_t line) const {
    // Blocks are stored as they open, so start lines ascend. The search skips the outermost block,
    // whose start line is 0.
    const auto found = std::lower_bound(
        blockList.begin() + 1, blockList.end(), line,
        [](const Block& block, std::uint32_t wanted) { return block.startLine < wanted; });
    if (line == 0 || found == blockList.end() || found->startLine != line) {
        return std::nullopt;
    }
    return narrow(static_cast<std::size_t>(found - blockList.begin()));
}

std::optional<std::uint32_t> Analysis::blockFinishingOn(std::uint32_t line) const {
    for (std::uint32_t index = 0; index < blockList.size(); ++index) {
        if (line != 0 && blockList[index].finishLine == line) {
            return index;
        }
    }
    return std::nullopt;
}

}  // namespace blocklang
