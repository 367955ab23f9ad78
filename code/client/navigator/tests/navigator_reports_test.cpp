// The developer's reports: their numbered files in the user's state folder, created
// exclusively; the memory report's two steps over an instrumented heap; the profile
// report's page of a ten-frame capture.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "MemoryReport.h"
#include "ProfileReport.h"
#include "ProfilerDouble.h"
#include "ReportFile.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"
#include "ztest/TrackedHeap.h"
#include "zutils/Implement.h"

namespace {

using ZUtils::Ptr;

// A file that cannot be opened gives an empty string rather than an error, so a missing report
// shows up as a failed text comparison.
std::string contentsOf(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Each test gets a fresh fixture, so its report folder starts without reports and numbering begins
// at 1. The initializer of stateHome reads folder.path(), so folder has to stay declared before
// it.
struct ReportFileTest : ::testing::Test {
    std::string folderPath() const { return folder.path() + "/state/halvoran"; }
    std::string reportPath(int number) const
    {
        char name[64];
        // The format pads to four digits, so number 3 gives /hvmemory_0003.txt. It has to agree
        // with the pattern that the test passes to createReportFile.
        snprintf(name, sizeof name, "/hvmemory_%4.4d.txt", number);
        return folderPath() + name;
    }

    ZTest::TempFolder folder;
    ZTest::ScopedEnvironment stateHome{"XDG_STATE_HOME", folder.path() + "/state"};
};

// The first free number is taken; files and links in the way are left as they are.
TEST_F(ReportFileTest, FirstFreeNumberIsCreatedAndNothingIsOverwritten)
{
    struct Case {
        const char* name;
        std::vector<int> present;
        int linked; // a link to a file outside, at this number (0: none)
        int expected;
    };
    const Case cases[] = {
        {"empty folder", {}, 0, 1},
        {"after three reports", {1, 2, 3}, 0, 4},
        {"a gap is filled first", {1, 3}, 0, 2},
        {"a link is not followed", {1}, 2, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(HV::reportFolder().empty());
        // The cases share one folder, so the numbers an earlier case may have used are cleared; 5
        // is above the highest expected number, 4. unlink removes a link itself and not its
        // target, and its failure on a number that is not there is ignored.
        for (int number = 1; number <= 5; ++number)
            unlink(reportPath(number).c_str());
        for (int number : c.present)
            ZTest::writeFile(reportPath(number), {'o', 'l', 'd'});
        // This file lies outside the report folder and is written anew for each case. Were the
        // link followed, "new" would replace "keep" here.
        const std::string outside = folder.file("outside.txt");
        ZTest::writeFile(outside, {'k', 'e', 'e', 'p'});
        if (c.linked) {
            // symlink fails when the name is already taken, so this also checks that the clearing
            // above worked. In the last case 1 is a file and 2 is this link, which leaves 3 as the
            // first free number.
            ASSERT_EQ(symlink(outside.c_str(), reportPath(c.linked).c_str()), 0);
        }

        std::string path;
        // The recorder has to exist before the report is created, as the message it counts is
        // logged during that call.
        ZTest::LogRecorder log;
        FILE* file = HV::createReportFile("hvmemory_%4.4d.txt", &path);
        ASSERT_NE(file, nullptr);
        fputs("new", file);
        // Closing flushes the buffered text; contentsOf reads the file through a stream of its own
        // and could miss it before this.
        fclose(file);
        EXPECT_EQ(path, reportPath(c.expected));
        EXPECT_EQ(log.count("Writing the report " + path), 1u) << "the log says where the report goes";
        EXPECT_EQ(contentsOf(path), "new");
        for (int number : c.present)
            EXPECT_EQ(contentsOf(reportPath(number)), "old") << number;
        EXPECT_EQ(contentsOf(outside), "keep");
        struct stat status;
        ASSERT_EQ(stat(path.c_str(), &status), 0);
        // The mask drops the file type bits and keeps the permissions: 0600 lets the owner read
        // and write and gives group and others nothing.
        EXPECT_EQ(status.st_mode & 0777, 0600u);
    }
}

struct MemoryReportTest : ReportFileTest {
    // A fatal failure in SetUp keeps the test body from running, so no test works on a heap that
    // is not ready.
    void SetUp() override { ASSERT_TRUE(heap.ready()); }
    void allocate(const char* file, uint32_t line) { heap.allocate(100, "Comet", file, line); }

    ZTest::TrackedHeap heap;
};

// The first step writes the heap and the cumulative deltas, the next one the deltas
// of the frame in between, and clears the request.
TEST_F(MemoryReportTest, TwoStepsWriteTheHeapThenTheFramesDeltas)
{
    HV::MemoryReport report;
    // The request doubles as the report's state: 0 is idle, 1 asks for a report, 2 means the first
    // step is done and the frame deltas are still due, and the second step puts it back to 0.
    uint32_t request = 0;
    report.step(request, heap.get());
    EXPECT_FALSE(HV::reportFolder().empty());
    EXPECT_NE(access(reportPath(1).c_str(), F_OK), 0) << "nothing without a request";

    // Allocated before the first step, so it belongs to what that step writes.
    allocate("sky.cpp", 12);
    request = 1;
    report.step(request, heap.get());
    EXPECT_EQ(request, 2u);
    // Allocated between the two steps, so only the frame deltas may list it.
    allocate("frame.cpp", 34);
    report.step(request, heap.get());
    EXPECT_EQ(request, 0u);

    const std::string text = contentsOf(reportPath(1));
    const size_t allocations = text.find("Allocations... \n");
    const size_t cumulatives = text.find("Cumulatives... \n");
    const size_t frame = text.find("Frame deltas... \n");
    ASSERT_NE(allocations, std::string::npos) << text;
    ASSERT_NE(cumulatives, std::string::npos) << text;
    ASSERT_NE(frame, std::string::npos) << text;
    EXPECT_LT(allocations, cumulatives);
    EXPECT_LT(cumulatives, frame);
    EXPECT_NE(text.find("Allocated: "), std::string::npos);
    EXPECT_NE(text.find("Free: "), std::string::npos);
    EXPECT_NE(text.find("sky.cpp(12) : Comet : 1 entries using "), std::string::npos) << text;
    // find returns the first occurrence, so a position behind the frame heading also proves that
    // neither the heap listing nor the cumulative deltas name this allocation.
    const size_t frameEntry = text.find("frame.cpp(34) : Comet : 1 entries");
    ASSERT_NE(frameEntry, std::string::npos) << text;
    EXPECT_GT(frameEntry, frame) << "allocated in the frame between the steps";
}

// Without a report file the request stays, and the report is tried again.
TEST_F(MemoryReportTest, WithoutAFileTheRequestStays)
{
    // The state home is pointed at a plain file, and no folder can be made beneath a file, so
    // creating the report has to fail. The local variable overrides the setting of the fixture's
    // stateHome.
    ZTest::writeFile(folder.file("blocked"), {'x'});
    ZTest::ScopedEnvironment blocked{"XDG_STATE_HOME", folder.file("blocked")};
    HV::MemoryReport report;
    uint32_t request = 1;
    report.step(request, heap.get());
    EXPECT_EQ(request, 1u);
    // The second call shows that a failed attempt leaves the report ready for another: the request
    // is neither advanced to 2 nor dropped to 0.
    report.step(request, heap.get());
    EXPECT_EQ(request, 1u);
}

struct ProfileReportTest : ReportFileTest {
    std::string pagePath(int number) const
    {
        char name[64];
        snprintf(name, sizeof name, "/hvprofile_%4.4d.html", number);
        return folderPath() + name;
    }
};

// The capture starts on the first step and the page is written on the eleventh, into
// the first free number; the sections are sorted into roots, called sections and
// sections never called, each with its anchor named by its identifier in hexadecimal.
TEST_F(ProfileReportTest, TenFramesThenThePage)
{
    Ptr<NavigatorTest::ProfilerDouble> profiler = ZUtils::make<NavigatorTest::ProfilerDouble>();
    ASSERT_FALSE(HV::reportFolder().empty());
    // Number 1 is taken before the capture starts, so the page has to go to number 2.
    ZTest::writeFile(pagePath(1), {'o', 'l', 'd'});
    HV::ProfileReport report;
    uint32_t request = 1;
    // The first step turns the request from 1 into 2 and the other nine leave it there. A single
    // capture must be started in all of them.
    for (int step = 1; step <= 10; ++step) {
        report.step(request, profiler.get());
        EXPECT_EQ(request, 2u) << step;
    }
    EXPECT_EQ(profiler->captures, 1);
    EXPECT_NE(access(pagePath(2).c_str(), F_OK), 0) << "nothing written before the eleventh step";
    report.step(request, profiler.get());
    EXPECT_EQ(request, 0u);
    EXPECT_EQ(contentsOf(pagePath(1)), "old") << "an existing report is kept";

    const std::string page = contentsOf(pagePath(2));
    // The figures follow from the capture's 20 ms over 10 frames: 2 ms a frame is 500 fps, Draw's
    // 4 ms are 20% and Cull's 1 ms is 5%. Line ends are part of the comparison.
    const std::string expectedStart =
        "<html><body><h1>Halvoran profile capture</h1>\r\n"
        "<p>Ran for 10 frames in 20.00ms (500.00fps)</p>\r\n"
        "<h2>Contents</h2>\r\n"
        "<table><tr><th>Roots</th>\r\n</tr>\r\n"
        "<tr><td><a href=\"#1a\">Frame</a>\r\n</td>\r\n</tr>\r\n</table>\r\n"
        "<table><tr><th>Capture %</th>\r\n<th>Time</th>\r\n<th>Count</th>\r\n<th>Section</th>\r\n</tr>\r\n"
        "<tr><td>20.00%</td>\r\n<td>4.00ms</td>\r\n<td>3</td>\r\n<td><a href=\"#2b\">Draw</a>\r\n</td>\r\n</tr>\r\n"
        "<tr><td>5.00%</td>\r\n<td>1.00ms</td>\r\n<td>2</td>\r\n<td><a href=\"#3c\">Cull</a>\r\n</td>\r\n</tr>\r\n"
        "</table>\r\n";
    EXPECT_EQ(page.substr(0, expectedStart.size()), expectedStart);
    // Draw's 4 ms split into 1 ms in Cull and the remaining 3 ms of its own. Against the parent
    // that is 25% and 75%, against the whole capture of 20 ms it is 5% and 15%. The self row
    // repeats Draw's own count of 3.
    const std::string drawBlock =
        "<hr></hr>\r\n<h2><a id=\"2b\">Draw</a>\r\n</h2>\r\n"
        "<p>Total time spent in function was 4.00ms (20.00%)</p>\r\n"
        "<h3>Cost breakdown</h3>\r\n"
        "<table><tr><th>Parent %</th>\r\n<th>Time</th>\r\n<th>Capture %</th>\r\n<th>Count</th>\r\n"
        "<th>Section</th>\r\n</tr>\r\n"
        "<tr><td align=\"right\">75.00%</td>\r\n<td align=\"right\">3.00ms</td>\r\n"
        "<td align=\"right\">15.00%</td>\r\n<td align=\"right\">3</td>\r\n<td>**self**</td>\r\n</tr>\r\n"
        "<tr><td align=\"right\">25.00%</td>\r\n<td align=\"right\">1.00ms</td>\r\n"
        "<td align=\"right\">5.00%</td>\r\n<td align=\"right\">2</td>\r\n"
        "<td><a href=\"#3c\">Cull</a>\r\n</td>\r\n</tr>\r\n</table>\r\n"
        "<h3>Called by</h3>\r\n";
    EXPECT_NE(page.find(drawBlock), std::string::npos);
    // The root's times are the capture's, and it has no callers.
    EXPECT_NE(page.find("<h2><a id=\"1a\">Frame</a>\r\n</h2>\r\n"
                        "<p>Total time spent in function was 20.00ms (100.00%)</p>\r\n"),
              std::string::npos);
    // The search includes the heading tag because the anchor 4d does occur on the page, in the
    // list of sections never called.
    EXPECT_EQ(page.find("<h2><a id=\"4d\">"), std::string::npos) << "no block for a section never called";
    const std::string end = "<h2>Never called</h2>\r\n<ul><li><a id=\"4d\">Load</a>\r\n</li>\r\n</ul>\r\n"
                            "</body>\r\n</html>\r\n";
    // Checked first because the subtraction below is unsigned and would wrap round on a page
    // shorter than the expected end.
    ASSERT_GE(page.size(), end.size());
    EXPECT_EQ(page.substr(page.size() - end.size()), end);
    size_t blocks = 0;
    // Each block opens with <hr></hr>; the closing tag does not contain the text <hr>, so a block
    // is counted once.
    for (size_t at = page.find("<hr>"); at != std::string::npos; at = page.find("<hr>", at + 1))
        ++blocks;
    EXPECT_EQ(blocks, 3u) << "Frame, Draw and Cull";
    const size_t frameBlock = page.find("<h2><a id=\"1a\">"), drawBlockAt = page.find("<h2><a id=\"2b\">");
    // The slice below runs from Frame's heading up to Draw's, so it covers Frame's block only if
    // Frame comes first; in the other order the unsigned length would wrap.
    ASSERT_LT(frameBlock, drawBlockAt);
    EXPECT_EQ(page.substr(frameBlock, drawBlockAt - frameBlock).find("Called by"), std::string::npos)
        << "the root's block has no callers' table";
}

} // namespace
