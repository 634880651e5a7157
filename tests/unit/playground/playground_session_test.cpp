// SPDX-License-Identifier: MIT
#include "playground/playground_session.h"

#include <gtest/gtest.h>

#include <algorithm>  // std::count
#include <memory>
#include <new>
#include <string>

#include "failing_allocator.h"

namespace blocklang {
namespace {

// The report holds what script mode writes: the values as its standard
// output, and each diagnostic as data and as its standard error line.
TEST(PlaygroundSession, ReportsWhatScriptModeWrites) {
    PlaygroundSession run(
        "VAR a = 2\nPRINT a * 3\nPRINT \x1b"
        "b\n",
        "p.bl");
    EXPECT_TRUE(run.advance(10));
    EXPECT_EQ(run.reportJson(),
              R"({"stdout":"6\u000a","diagnostics":[{"severity":"error","line":3,"column":7,)"
              R"("word":"\u001bb","message":"'\u005cx1bb' is undefined",)"
              R"("text":"p.bl:3:7: error: '\u005cx1bb' is undefined\u000a"}],"lines":3,)"
              R"("over":true,"status":1})");
}

// As script mode does, a binary program is not run at all.
TEST(PlaygroundSession, ABinaryProgramIsNotRun) {
    PlaygroundSession run(std::string("PRINT 1\n\x7f"
                                      "ELF\0\0\n",
                                      13),
                          "a.out");
    EXPECT_TRUE(run.advance(10));
    EXPECT_EQ(run.reportJson(), R"({"stdout":"","diagnostics":[],"lines":0,"over":true,"status":2,)"
                                R"("error":"blocklang: cannot run 'a.out': binary file"})");
}

TEST(PlaygroundSession, StateShowsTheTableAndTheBlocks) {
    PlaygroundSession run("VAR a = 2\nSTART\nVAR b = a + 1\nFINISH\n", "p.bl");
    run.stepTo(3);
    const std::string state = run.stateJson();
    EXPECT_NE(state.find(R"("line":3,"over":false)"), std::string::npos) << state;
    EXPECT_NE(state.find(R"("blockSizes":[1,1])"), std::string::npos) << state;
    // 'b' is byte 98: bucket 8.
    const std::string bucket = run.bucketJson(8, 0, 10);
    EXPECT_NE(bucket.find(R"("name":"b","value":3,"line":3,"sum":98})"), std::string::npos)
        << bucket;
}

// A step back is the debugger's, through the run's checkpoints: what the
// page is shown at each line, stacks included, is what a session stepped
// straight there shows, whether it came from behind or from ahead.
TEST(PlaygroundSession, StepsBackToWhatASessionSteppedStraightThereShows) {
    std::string program = "VAR n = 0\n";
    for (int line = 2; line <= 12000; ++line) {
        program +=
            line % 3000 == 0 ? "PRINT n / 0\n" : (line % 1000 == 0 ? "PRINT n\n" : "n = n + 2\n");
    }
    PlaygroundSession stepped(program, "p.bl");
    for (const std::int64_t line : {11000, 9001, 9003, 2, 4500, 12000, 1, 7000}) {
        SCOPED_TRACE(line);
        stepped.stepTo(line);
        PlaygroundSession straight(program, "p.bl");
        straight.stepTo(line);
        EXPECT_EQ(stepped.stateJson(), straight.stateJson());
        EXPECT_EQ(stepped.reportJson(), straight.reportJson());
    }
}

// Memory that runs out at any one allocation ends the run with what it
// wrote before kept, and a report that says so.
TEST(PlaygroundSession, RunningOutOfMemoryAnywhereEndsTheRunWithItsOutput) {
    const std::string program =
        "PRINT 1\nVAR a = 2\nSTART\nVAR b = a + a\nPRINT b\nPRINT c\n"
        "FINISH\nPRINT 3\n";
    std::size_t allocations = 0;
    {
        const FailingAllocations counting(FailingAllocations::forever);
        PlaygroundSession whole(program, "p.bl");
        static_cast<void>(whole.advance(100));
        allocations = counting.requested();
    }
    ASSERT_GT(allocations, 0U);
    for (std::size_t failing = 0; failing < allocations; ++failing) {
        std::unique_ptr<PlaygroundSession> run;
        try {
            const FailingAllocations once(failing, 1);
            run = std::make_unique<PlaygroundSession>(program, "p.bl");
            static_cast<void>(run->advance(100));
            FAIL() << "allocation " << failing << " did not fail";
        } catch (const std::bad_alloc&) {
            if (run == nullptr) {
                continue;  // the run itself could not be made
            }
            run->endOutOfMemory();
        }
        const std::string report = run->reportJson();
        EXPECT_NE(report.find(R"("over":true,"status":2,"error":"blocklang: out of memory"})"),
                  std::string::npos)
            << report;
        EXPECT_EQ(report.rfind(R"({"stdout":")", 0), 0U) << report;
        // Whole objects and arrays only (the program has no brackets of its own).
        EXPECT_EQ(std::count(report.begin(), report.end(), '{'),
                  std::count(report.begin(), report.end(), '}'))
            << report;
        EXPECT_EQ(report.find(",]"), std::string::npos) << report;
        EXPECT_EQ(std::count(report.begin(), report.end(), '['),
                  std::count(report.begin(), report.end(), ']'))
            << report;
        EXPECT_TRUE(run->advance(1));
        static_cast<void>(run->stateJson());
    }
}

}  // namespace
}  // namespace blocklang
