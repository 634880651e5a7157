// SPDX-License-Identifier: MIT
// Analysis::edited: the analysis of an edited text, from the analysis before.
//
// The edit replaced old lines first..oldLast by new lines first..newLast;
// every line after them is the same text, shift lines further on. The run
// resumes from the last checkpoint before first, into the earlier analysis
// cut back to that checkpoint. At each earlier checkpoint past the edit it
// compares its state with the earlier run's there; once they are equal,
// every later line would record what it recorded before, so the earlier
// analysis's rest is put back, its lines shifted and the declarations and
// blocks it names renumbered to the resumed run's.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>  // std::back_inserter, std::make_move_iterator
#include <span>
#include <utility>  // std::move
#include <vector>

#include "analysis/analysed_lines.h"
#include "analysis/analysis.h"
#include "analysis/analysis_checkpoint.h"
#include "analysis/analysis_recorder.h"
#include "base/vector_splice.h"
#include "driver/line_loop.h"
#include "driver/run.h"

namespace blocklang {
namespace {

// An index as an iterator offset: sizes are 32 bits in the WebAssembly
// build, where a difference type is as wide, so the conversion is spelled.
constexpr std::ptrdiff_t offset(std::size_t index) {
    return static_cast<std::ptrdiff_t>(index);
}

constexpr std::uint32_t unmapped = UINT32_MAX;

// An index into a list that grew by moved entries before it (shrank, when
// negative).
std::uint32_t movedBy(std::uint32_t index, std::int64_t moved) {
    return static_cast<std::uint32_t>(static_cast<std::int64_t>(index) + moved);
}

std::uint32_t narrow(std::size_t value) {
    return static_cast<std::uint32_t>(value);
}

// The line (1-based) of starts holding byte offset; starts is not empty.
std::uint32_t lineHolding(const std::vector<std::uint32_t>& starts, std::size_t offset) {
    const auto after = std::upper_bound(starts.begin(), starts.end(), offset);
    return std::max<std::uint32_t>(1, narrow(static_cast<std::size_t>(after - starts.begin())));
}

// True when a renumbering keeps every number: the ones paired at the
// meeting (paired[i] is the new number of first + i, or unmapped) are their
// own, and the later ones move by none.
bool keepsEveryNumber(const std::vector<std::uint32_t>& paired, std::uint32_t first,
                      std::uint32_t later) {
    if (later != 0) {
        return false;
    }
    for (std::size_t index = 0; index < paired.size(); ++index) {
        if (paired[index] != unmapped && paired[index] != first + index) {
            return false;
        }
    }
    return true;
}

// The part of values from index on, which values keeps no longer.
template <typename Value>
std::vector<Value> cutFrom(std::vector<Value>& values, std::size_t index) {
    std::vector<Value> rest(
        std::make_move_iterator(values.begin() + static_cast<std::ptrdiff_t>(index)),
        std::make_move_iterator(values.end()));
    values.resize(index);
    return rest;
}

}  // namespace

class Reanalysis final : public ResumeStop {
public:
    Reanalysis(Analysis& analysis, std::string_view text, const TextChange& change,
               const Interruption& interrupted)
        : result(analysis), interruption(interrupted), earlierComplete(analysis.complete()) {
        result.source = text;
        spliceLines(change);
        resumeFrom(lastCheckpointBefore(first));
    }

    void run() {
        AnalysisRecorder recorder(result, cut.recorder);
        Run resumed(recorder);
        resumed.restore(cut.run);
        resumed.observe(&recorder);
        AnalysedLines input(result, resumed, recorder, cutLine + 1, resumedCheckpoints, &cut, this,
                            interruption);
        const LineOutcome outcome =
            pullLines(
                resumed, input,
                InputRules{.interpreterLine = true, .printHint = true, .openBlocksReported = false})
                .outcome;
        rebaseOccurrences(recorder.saved());
        if (input.wasInterrupted()) {
            keepResumedRun();
            result.interruptedRun = true;
            return;
        }
        if (input.stoppedEarly()) {
            const bool writesStand = sameWrites();
            const std::vector<NameOccurrence> resumedWrites = writesOf(result.occurrences);
            const std::uint32_t metLine = earlierCheckpoints[next].lines();
            const std::uint32_t metDeclarations = earlierCheckpoints[next].declarations;
            if (putBackTheRest(recorder.saved())) {
                if (writesStand) {
                    moveWrites();
                } else {
                    spliceWrites(resumedWrites, metLine, metDeclarations);
                }
                return;
            }
        } else {
            if (outcome == LineOutcome::next) {
                resumed.endInput();
            }
            keepResumedRun();
            result.interruptedRun = false;
            recorder.finish();
            clearLinesAfter(result.lastRan);
            result.concludeRun(outcome == LineOutcome::declarationFailed);
        }
        result.indexWrites();
    }

    bool reached(const Run& run, const AnalysisRecorder& recorder) override {
        // An incomplete earlier analysis has no rest to put back: it made
        // no writes index, and its rest ends where its run was stopped.
        if (!earlierComplete) {
            return false;
        }
        const std::int64_t linesRun = run.lineNumber();
        while (next < earlierCheckpoints.size()) {
            const AnalysisCheckpoint& earlier = earlierCheckpoints[next];
            const std::int64_t there = std::int64_t{earlier.lines()} + shift;
            if (earlier.lines() < oldLast || there < linesRun) {
                ++next;
                continue;
            }
            if (there > linesRun) {
                return false;
            }
            if (sameState(earlier, run, recorder.saved())) {
                return true;
            }
            ++next;
            return false;
        }
        return false;
    }

private:
    // The resumed run's checkpoints and occurrences after the earlier ones
    // before the cut, when the earlier run's rest is not put back.
    void keepResumedRun() {
        result.checkpoints.resize(keptCheckpoint + 1);
        std::move(resumedCheckpoints.begin(), resumedCheckpoints.end(),
                  std::back_inserter(result.checkpoints));
        earlierOccurrences.resize(cut.occurrences);
        earlierOccurrences.insert(earlierOccurrences.end(), result.occurrences.begin(),
                                  result.occurrences.end());
        result.occurrences = std::move(earlierOccurrences);
    }

    // The line of the earlier text, as the edited text numbers it: -1 for a
    // line the edit replaced, unless it replaced as many as it removed.
    [[nodiscard]] std::int64_t renumbered(std::int64_t line) const {
        if (line > oldLast) {
            return line + shift;
        }
        return line >= first && shift != 0 ? -1 : line;
    }

    [[nodiscard]] std::uint32_t renumberedLine(std::uint32_t line) const {
        return line == Analysis::noLine || line == 0 ? line
                                                     : static_cast<std::uint32_t>(renumbered(line));
    }

    // Finds the lines the edit replaced and puts the edited text's line
    // starts, and room for its lines, in the lists kept per line.
    void spliceLines(const TextChange& change) {
        std::vector<std::uint32_t>& starts = result.lineStarts;
        const std::size_t oldCount = starts.size();
        first = oldCount == 0 ? 1 : lineHolding(starts, change.begin);
        oldLast = oldCount == 0 ? 0 : lineHolding(starts, change.end);
        const std::size_t regionStart = oldCount == 0 ? 0 : starts[first - 1];
        const std::size_t newEnd = change.begin + change.inserted;
        // A line that begins where the replaced bytes end, and still begins
        // a line after them, is not replaced: inserting or deleting whole
        // lines replaces none.
        const bool lastKept = oldCount != 0 && starts[oldLast - 1] == change.end &&
                              (newEnd == 0 || result.source[newEnd - 1] == '\n');
        oldLast -= lastKept ? 1 : 0;
        std::vector<std::uint32_t> newStarts;
        for (std::size_t start = regionStart;
             (lastKept ? start < newEnd : start <= newEnd) && start < result.source.size();) {
            newStarts.push_back(narrow(start));
            const std::size_t feed = result.source.find('\n', start);
            start = feed == std::string_view::npos ? result.source.size() : feed + 1;
        }
        newLast = first - 1 + narrow(newStarts.size());
        shift = std::int64_t{newLast} - std::int64_t{oldLast};
        const std::uint32_t byteShift =
            narrow(change.inserted) - narrow(change.end - change.begin);  // wraps when negative
        for (std::size_t index = oldLast; index < oldCount; ++index) {
            starts[index] += byteShift;
        }
        const std::size_t lines = newStarts.size();
        spliceVector(starts, first - 1, oldLast, std::move(newStarts));
        spliceVector(result.lineFlags, first - 1, oldLast, std::vector<std::uint8_t>(lines, 0));
        spliceVector(result.lineValues, first - 1, oldLast, std::vector<std::int32_t>(lines, 0));
        spliceVector(result.firstOccurrence, first - 1, oldLast,
                     std::vector<std::uint32_t>(lines, 0));
        result.firstOccurrence[0] = 0;  // a run's recorder never writes the first line's start
    }

    [[nodiscard]] std::size_t lastCheckpointBefore(std::uint32_t line) const {
        const auto after =
            std::upper_bound(result.checkpoints.begin(), result.checkpoints.end(), line - 1,
                             [](std::uint32_t wanted, const AnalysisCheckpoint& each) {
                                 return wanted < each.lines();
                             });
        return static_cast<std::size_t>(after - result.checkpoints.begin()) - 1;
    }

    // Cuts the analysis back to what it held at checkpoint `kept`, keeping
    // what the cut removes for putBackTheRest.
    void resumeFrom(std::size_t kept) {
        // The earlier checkpoints stay where they are: an edit that leaves
        // the run's state as it was keeps them all, untouched.
        keptCheckpoint = kept;
        earlierCheckpoints = std::span(result.checkpoints).subspan(kept + 1);
        const AnalysisCheckpoint& from = result.checkpoints[kept];
        cutLine = from.lines();
        cut = from;
        // The resumed run's occurrences go to a list of their own, counted
        // from 0, so that the earlier ones need not move unless their
        // number changes.
        earlierOccurrences.swap(result.occurrences);
        earlierNames = cutFrom(result.names, from.declarations);
        earlierBlocks = cutFrom(result.blockList, from.blocks);
        earlierReports = cutFrom(result.reports, from.diagnostics);
        std::transform(from.recorder.live.begin(), from.recorder.live.end(),
                       std::back_inserter(earlierLastLines), [&](std::uint32_t live) {
                           return std::exchange(result.names[live].lastLine, Analysis::noLine);
                       });
        std::transform(from.recorder.openBlocks.begin(), from.recorder.openBlocks.end(),
                       std::back_inserter(earlierFinishLines), [&](std::uint32_t open) {
                           return std::exchange(result.blockList[open].finishLine, 0U);
                       });
        earlierLastRan = result.lastRan;
        earlierEnding = result.ending;
    }

    // The earlier analysis's declaration, which was id there.
    [[nodiscard]] const Declaration& earlierName(std::uint32_t id) const {
        return id < cut.declarations ? result.names[id] : earlierNames[id - cut.declarations];
    }
    [[nodiscard]] const Block& earlierBlock(std::uint32_t id) const {
        return id < cut.blocks ? result.blockList[id] : earlierBlocks[id - cut.blocks];
    }

    [[nodiscard]] bool sameState(const AnalysisCheckpoint& earlier, const Run& run,
                                 const RecorderState& now) const {
        const RecorderState& then = earlier.recorder;
        if (then.live.size() != now.live.size() ||
            then.openBlocks.size() != now.openBlocks.size() || then.liveMarks != now.liveMarks) {
            return false;
        }
        for (std::size_t index = 0; index < now.live.size(); ++index) {
            if (renumbered(earlierName(then.live[index]).line) !=
                result.names[now.live[index]].line) {
                return false;
            }
        }
        for (std::size_t index = 0; index < now.openBlocks.size(); ++index) {
            if (renumbered(earlierBlock(then.openBlocks[index]).startLine) !=
                result.blockList[now.openBlocks[index]].startLine) {
                return false;
            }
        }
        RunCheckpoint state = earlier.run;
        state.renumberAfterEdit(first, oldLast, shift);
        return state == run.checkpoint();
    }

    // The earlier run's declarations and blocks from the cut on, as the
    // resumed run numbers them: those live at the checkpoint where both
    // runs met are paired in order, the later ones follow.
    struct Renumbering {
        std::vector<std::uint32_t> names;
        std::vector<std::uint32_t> blocks;
        std::uint32_t laterNames;  // added to the number of one declared after the meeting
        std::uint32_t laterBlocks;
        std::uint32_t metDeclarations;  // the earlier run's counts where the runs met
        std::uint32_t metBlocks;
    };

    [[nodiscard]] Renumbering pairUp(const AnalysisCheckpoint& met,
                                     const RecorderState& now) const {
        Renumbering numbers{
            std::vector<std::uint32_t>(met.declarations - cut.declarations, unmapped),
            std::vector<std::uint32_t>(met.blocks - cut.blocks, unmapped),
            narrow(result.names.size()) - met.declarations,
            narrow(result.blockList.size()) - met.blocks,
            met.declarations,
            met.blocks};
        for (std::size_t index = 0; index < now.live.size(); ++index) {
            if (met.recorder.live[index] >= cut.declarations) {
                numbers.names[met.recorder.live[index] - cut.declarations] = now.live[index];
            }
        }
        for (std::size_t index = 0; index < now.openBlocks.size(); ++index) {
            if (met.recorder.openBlocks[index] >= cut.blocks) {
                numbers.blocks[met.recorder.openBlocks[index] - cut.blocks] = now.openBlocks[index];
            }
        }
        return numbers;
    }

    [[nodiscard]] std::uint32_t nameNumber(const Renumbering& numbers, std::uint32_t id) const {
        if (id < cut.declarations) {
            return id;
        }
        return id >= numbers.metDeclarations ? id + numbers.laterNames
                                             : numbers.names[id - cut.declarations];
    }
    [[nodiscard]] std::uint32_t blockNumber(const Renumbering& numbers, std::uint32_t id) const {
        if (id < cut.blocks) {
            return id;
        }
        return id >= numbers.metBlocks ? id + numbers.laterBlocks : numbers.blocks[id - cut.blocks];
    }

    static std::vector<NameOccurrence> writesOf(const std::vector<NameOccurrence>& occurrences) {
        std::vector<NameOccurrence> writes;
        std::copy_if(occurrences.begin(), occurrences.end(), std::back_inserter(writes),
                     [](const NameOccurrence& each) {
                         return each.role != NameRole::read && each.declaration != 0;
                     });
        return writes;
    }

    // The writes index with each declaration's lines from the cut to where
    // the runs met replaced by the resumed run's writes, and its later lines
    // moved; every declaration kept its number. Only a declaration live at
    // the cut or declared after it, before the meeting, wrote there: the
    // others' lines are copied in bulk.
    void spliceWrites(const std::vector<NameOccurrence>& resumedWrites, std::uint32_t metLine,
                      std::uint32_t metDeclarations) {
        const std::size_t names = result.names.size();
        std::vector<std::uint32_t> resumedFirst(names + 1, 0);
        for (const NameOccurrence& write : resumedWrites) {
            ++resumedFirst[write.declaration];
        }
        for (std::size_t index = 1; index <= names; ++index) {
            resumedFirst[index] += resumedFirst[index - 1];
        }
        std::vector<std::uint32_t> resumedLines(resumedWrites.size());
        std::vector<std::uint32_t> filled(resumedFirst.begin(), resumedFirst.end() - 1);
        for (const NameOccurrence& write : resumedWrites) {
            resumedLines[filled[write.declaration - 1]++] = write.line;
        }
        std::vector<std::uint32_t> touched(cut.recorder.live.begin(), cut.recorder.live.end());
        for (std::uint32_t name = cut.declarations; name < metDeclarations; ++name) {
            touched.push_back(name);
        }
        // Where each touched declaration's lines from the cut to the meeting
        // lie, found before the later lines move.
        std::vector<std::pair<std::size_t, std::size_t>> replaced;
        const std::vector<std::uint32_t>& lines = result.writeLines;
        for (const std::uint32_t name : touched) {
            const auto begin = lines.begin() + offset(result.firstWrite[name]);
            const auto end = lines.begin() + offset(result.firstWrite[name + 1]);
            const auto from = std::upper_bound(begin, end, cutLine);
            const auto to = std::upper_bound(from, end, metLine);
            replaced.emplace_back(static_cast<std::size_t>(from - lines.begin()),
                                  static_cast<std::size_t>(to - lines.begin()));
        }
        moveWrites();
        std::vector<std::uint32_t> spliced;
        spliced.reserve(lines.size() + resumedLines.size());
        std::size_t copied = 0;
        std::int64_t added = 0;  // how many more lines the declarations so far have
        std::size_t nextName = 0;
        for (std::size_t index = 0; index < touched.size(); ++index) {
            const std::uint32_t name = touched[index];
            for (; nextName <= name; ++nextName) {
                result.firstWrite[nextName] = movedBy(result.firstWrite[nextName], added);
            }
            const auto [from, to] = replaced[index];
            spliced.insert(spliced.end(), lines.begin() + offset(copied),
                           lines.begin() + offset(from));
            spliced.insert(spliced.end(), resumedLines.begin() + offset(resumedFirst[name]),
                           resumedLines.begin() + offset(resumedFirst[name + 1]));
            copied = to;
            added += std::int64_t{resumedFirst[name + 1]} - resumedFirst[name] -
                     static_cast<std::int64_t>(to - from);
        }
        spliced.insert(spliced.end(), lines.begin() + offset(copied), lines.end());
        for (; nextName <= names; ++nextName) {
            result.firstWrite[nextName] = movedBy(result.firstWrite[nextName], added);
        }
        result.writeLines = std::move(spliced);
    }

    // The writes index's lines after the edit, moved as the edit moved them.
    // The runs wrote on no line the edit replaced (sameWrites), and each
    // declaration's lines are in order: only a declaration's last lines move,
    // and most declarations, discarded before the edit, have none to move.
    void moveWrites() {
        if (shift == 0) {
            return;
        }
        const auto lines = result.writeLines.begin();
        for (std::size_t name = 0; name + 1 < result.firstWrite.size(); ++name) {
            const auto begin = lines + offset(result.firstWrite[name]);
            const auto end = lines + offset(result.firstWrite[name + 1]);
            if (begin == end || *(end - 1) <= oldLast) {
                continue;
            }
            const auto moved = std::upper_bound(begin, end, oldLast);
            std::transform(moved, end, moved,
                           [this](std::uint32_t line) { return renumberedLine(line); });
        }
    }

    // The resumed run counted its occurrences from 0: the line index and
    // the checkpoints it made count them from the cut.
    void rebaseOccurrences(const RecorderState& now) {
        for (std::size_t index = cut.recorder.indexedLines; index < now.indexedLines; ++index) {
            result.firstOccurrence[index] += cut.occurrences;
        }
        for (AnalysisCheckpoint& checkpoint : resumedCheckpoints) {
            checkpoint.occurrences += cut.occurrences;
        }
    }

    // True when the runs met with the same declarations, each written on the
    // same lines as the edited text numbers them: the writes index then
    // stands, its lines after the edit moved.
    [[nodiscard]] bool sameWrites() const {
        const AnalysisCheckpoint& met = earlierCheckpoints[next];
        if (result.names.size() != met.declarations) {
            return false;
        }
        const auto writes = [](const NameOccurrence& each) {
            return each.role != NameRole::read && each.declaration != 0;
        };
        const auto sameWrite = [this](const NameOccurrence& now, const NameOccurrence& then) {
            return now.declaration == then.declaration && now.line == renumbered(then.line);
        };
        auto now = result.occurrences.begin();
        auto then = earlierOccurrences.begin() + offset(cut.occurrences);
        const auto thenEnd = earlierOccurrences.begin() + offset(met.occurrences);
        for (;; ++now, ++then) {
            now = std::find_if(now, result.occurrences.end(), writes);
            then = std::find_if(then, thenEnd, writes);
            if (now == result.occurrences.end() || then == thenEnd) {
                return now == result.occurrences.end() && then == thenEnd;
            }
            if (!sameWrite(*now, *then)) {
                return false;
            }
        }
    }

    // The runs met at earlierCheckpoints[next]: from there on, the earlier
    // analysis stands, renumbered.
    // Returns true when every declaration kept its number.
    bool putBackTheRest(const RecorderState& now) {
        const AnalysisCheckpoint& met = earlierCheckpoints[next];
        const Renumbering numbers = pairUp(met, now);
        const bool numbersKept = sameNumbers(numbers);
        endLives(met, now);
        const std::uint32_t occurrenceShift = putBackOccurrences(numbers, met);
        const auto metLine = static_cast<std::size_t>(met.lines() + shift);
        for (std::size_t index = metLine;
             index < result.firstOccurrence.size() && occurrenceShift != 0; ++index) {
            result.firstOccurrence[index] += occurrenceShift;
        }
        for (std::size_t index = met.declarations - cut.declarations; index < earlierNames.size();
             ++index) {
            Declaration name = earlierNames[index];
            name.line = renumberedLine(name.line);
            name.lastLine = renumberedLine(name.lastLine);
            name.block = blockNumber(numbers, name.block);
            result.names.push_back(name);
        }
        for (std::size_t index = met.blocks - cut.blocks; index < earlierBlocks.size(); ++index) {
            Block block = earlierBlocks[index];
            block.startLine = renumberedLine(block.startLine);
            block.finishLine = renumberedLine(block.finishLine);
            block.parent = blockNumber(numbers, block.parent);
            result.blockList.push_back(block);
        }
        for (std::size_t index = met.diagnostics - cut.diagnostics; index < earlierReports.size();
             ++index) {
            RecordedDiagnostic report = earlierReports[index];
            report.line = renumberedLine(report.line);
            if (report.relatedLine > 0) {
                report.relatedLine = renumbered(report.relatedLine);
            }
            if (report.similar != 0) {
                report.similar = nameNumber(numbers, report.similar - 1) + 1;
            }
            result.reports.push_back(report);
        }
        putBackCheckpoints(numbers, occurrenceShift);
        result.lastRan = renumberedLine(earlierLastRan);
        result.ending = earlierEnding;
        return numbersKept;
    }

    // What the earlier run recorded when the lives and blocks open where the
    // runs met came to their end.
    void endLives(const AnalysisCheckpoint& met, const RecorderState& now) {
        for (std::size_t index = 0; index < now.live.size(); ++index) {
            const std::uint32_t id = met.recorder.live[index];
            const std::uint32_t lastLine = id < cut.declarations
                                               ? earlierLastLine(id)
                                               : earlierNames[id - cut.declarations].lastLine;
            result.names[now.live[index]].lastLine = renumberedLine(lastLine);
        }
        for (std::size_t index = 0; index < now.openBlocks.size(); ++index) {
            const std::uint32_t id = met.recorder.openBlocks[index];
            const std::uint32_t finishLine =
                id < cut.blocks ? earlierFinishLine(id) : earlierBlocks[id - cut.blocks].finishLine;
            result.blockList[now.openBlocks[index]].finishLine = renumberedLine(finishLine);
        }
    }

    // The last line of a declaration live at the cut, as the earlier run had it.
    [[nodiscard]] std::uint32_t earlierLastLine(std::uint32_t id) const {
        const auto& live = cut.recorder.live;
        return earlierLastLines[static_cast<std::size_t>(std::find(live.begin(), live.end(), id) -
                                                         live.begin())];
    }
    [[nodiscard]] std::uint32_t earlierFinishLine(std::uint32_t id) const {
        const auto& open = cut.recorder.openBlocks;
        return earlierFinishLines[static_cast<std::size_t>(std::find(open.begin(), open.end(), id) -
                                                           open.begin())];
    }

    // Puts the resumed run's occurrences in the place of the earlier run's
    // up to where the runs met, renumbering the earlier ones after, and
    // returns how many more there are now (wrapping when fewer).
    std::uint32_t putBackOccurrences(const Renumbering& numbers, const AnalysisCheckpoint& met) {
        std::vector<NameOccurrence>& all = earlierOccurrences;
        const std::size_t resumed = result.occurrences.size();
        const std::size_t replaced = met.occurrences - cut.occurrences;
        spliceVector(all, cut.occurrences, met.occurrences, std::exchange(result.occurrences, {}));
        if (!keepsNumbers(numbers)) {
            for (std::size_t index = cut.occurrences + resumed; index < all.size(); ++index) {
                NameOccurrence& occurrence = all[index];
                occurrence.line = renumberedLine(occurrence.line);
                if (occurrence.declaration != 0) {
                    occurrence.declaration = nameNumber(numbers, occurrence.declaration - 1) + 1;
                }
            }
        }
        result.occurrences = std::move(all);
        return narrow(resumed) - narrow(replaced);
    }

    // True when no line moved and every declaration the earlier run's rest
    // names keeps its number.
    [[nodiscard]] bool keepsNumbers(const Renumbering& numbers) const {
        return shift == 0 && sameNumbers(numbers);
    }

    // True when every declaration the earlier run's rest names keeps its
    // number.
    [[nodiscard]] bool sameNumbers(const Renumbering& numbers) const {
        return keepsEveryNumber(numbers.names, cut.declarations, numbers.laterNames);
    }

    // True when every block the earlier run's rest names keeps its number.
    [[nodiscard]] bool sameBlockNumbers(const Renumbering& numbers) const {
        return keepsEveryNumber(numbers.blocks, cut.blocks, numbers.laterBlocks);
    }

    // Puts the resumed run's checkpoints in the place of the earlier ones up
    // to where the runs met, and renumbers the earlier ones after, unless
    // the edit moved and renumbered nothing.
    void putBackCheckpoints(const Renumbering& numbers, std::uint32_t occurrenceShift) {
        const std::uint32_t reportShift =
            narrow(result.reports.size()) - narrow(earlierReports.size()) - cut.diagnostics;
        std::vector<AnalysisCheckpoint>& all = result.checkpoints;
        const std::size_t replacedBegin = keptCheckpoint + 1;
        const std::size_t resumedEnd = replacedBegin + resumedCheckpoints.size();
        spliceVector(all, replacedBegin, replacedBegin + next, std::move(resumedCheckpoints));
        const bool namesKept = sameNumbers(numbers);
        const bool blocksKept = sameBlockNumbers(numbers);
        if (shift == 0 && occurrenceShift == 0 && reportShift == 0 && namesKept && blocksKept) {
            return;
        }
        for (std::size_t index = resumedEnd; index < all.size(); ++index) {
            AnalysisCheckpoint& checkpoint = all[index];
            RecorderState& recorder = checkpoint.recorder;
            if (shift != 0) {
                checkpoint.run.renumberAfterEdit(first, oldLast, shift);
                recorder.current = renumberedLine(recorder.current);
                recorder.indexedLines = renumberedLine(recorder.indexedLines);
            }
            if (!namesKept) {
                std::transform(recorder.live.begin(), recorder.live.end(), recorder.live.begin(),
                               [&](std::uint32_t id) { return nameNumber(numbers, id); });
            }
            if (!blocksKept) {
                std::transform(recorder.openBlocks.begin(), recorder.openBlocks.end(),
                               recorder.openBlocks.begin(),
                               [&](std::uint32_t id) { return blockNumber(numbers, id); });
            }
            checkpoint.occurrences += occurrenceShift;
            checkpoint.declarations += numbers.laterNames;
            checkpoint.blocks += numbers.laterBlocks;
            checkpoint.diagnostics += reportShift;
        }
    }

    // Forgets what the earlier run recorded for the lines after line, which
    // the resumed run never reached.
    void clearLinesAfter(std::uint32_t line) {
        std::fill(result.lineFlags.begin() + offset(line), result.lineFlags.end(), 0);
        std::fill(result.lineValues.begin() + offset(line), result.lineValues.end(), 0);
    }

    Analysis& result;
    const Interruption& interruption;
    bool earlierComplete;
    std::uint32_t first = 1;    // the first line the edit replaced
    std::uint32_t oldLast = 0;  // the last it replaced, as the earlier text numbers it
    std::uint32_t newLast = 0;  // the last replacing line, as the edited text numbers it
    std::int64_t shift = 0;     // newLast - oldLast: how far the lines after move
    std::uint32_t cutLine = 0;  // the run resumes after this line
    AnalysisCheckpoint cut;     // the checkpoint it resumes from
    // What the earlier analysis held from the cut on; its checkpoints are
    // still the analysis's own, after keptCheckpoint, the one resumed from.
    std::size_t keptCheckpoint = 0;
    std::span<AnalysisCheckpoint> earlierCheckpoints;
    std::vector<AnalysisCheckpoint> resumedCheckpoints;
    std::vector<NameOccurrence> earlierOccurrences;
    std::vector<Declaration> earlierNames;
    std::vector<Block> earlierBlocks;
    std::vector<RecordedDiagnostic> earlierReports;
    std::vector<std::uint32_t> earlierLastLines;    // of the declarations live at the cut
    std::vector<std::uint32_t> earlierFinishLines;  // of the blocks open at the cut
    std::uint32_t earlierLastRan = 0;
    RunEnd earlierEnding = RunEnd::endOfInput;
    std::size_t next = 0;  // the earlier checkpoint the resumed run looks for next
};

Analysis Analysis::edited(Analysis&& earlier, std::string_view text, const TextChange& edit,
                          const Interruption& interrupted) {
    if (earlier.checkpoints.empty()) {
        return Analysis(text, earlier.spacing, interrupted);
    }
    Analysis result = std::move(earlier);
    Reanalysis(result, text, edit, interrupted).run();
    return result;
}

}  // namespace blocklang
