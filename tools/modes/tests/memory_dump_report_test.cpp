// The memory report over an instrumented allocator of the test's own: the two ticks'
// parts, the order of the sites, what is still allocated, and the report's state.
#include <gtest/gtest.h>

#include <string>

#include "MemoryDumpReport.h"
#include "ztest/TextLogger.h"
#include "ztest/TrackedHeap.h"
#include "zutils/Implement.h"

namespace {

// Feeds a tracked heap with allocations of known sizes and names and compares the text that the
// report writes to the logger. A report takes a request and two steps: the first step writes the
// totals and the list of sites, the second writes what was allocated between the two, and then the
// report is idle again. Tests clear the logger's text between steps, so that each check sees the
// output of one step.
class MemoryDumpReportTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(heap.ready()); }
    void* allocate(uint32_t size, const char* name, const char* file, uint32_t line)
    {
        return heap.allocate(size, name, file, line);
    }

    ZTest::TrackedHeap heap;
    ZUtils::Ptr<ZTest::TextLogger> output = ZUtils::make<ZTest::TextLogger>();
    ZScene::MemoryDumpReport report;
};

TEST_F(MemoryDumpReportTest, TheFirstTickReportsTheHeapAndTheSecondOneFrame)
{
    allocate(2048, "Mesh", "mesh.cpp", 12);
    // Same name, file and line as the block before, so both count as one site: 2 entries, 2048 +
    // 4096 = 6144 bytes shown as 6k, average 3072.
    allocate(4096, "Mesh", "mesh.cpp", 12);
    report.request();
    report.step(heap.get(), output.get());
    EXPECT_EQ(report.state(), ZScene::MemoryDumpReport::kFrameDeltasPending);
    const std::string& first = output->written;
    EXPECT_EQ(first.rfind("========================================================\nAllocations... \nAllocated: ", 0),
              0u)
        << first;
    EXPECT_NE(first.find("\nFree: "), std::string::npos) << first;
    EXPECT_NE(first.find("Cumulatives... \n"), std::string::npos) << first;
    EXPECT_NE(first.find("mesh.cpp(12), Mesh, 2 entries using 6k space, size 2048 to 4096, average 3072\n"),
              std::string::npos)
        << first;
    EXPECT_NE(first.find("\nStill Allocated:\n\nmesh.cpp(12), Mesh, 2 entries using 6k space\n"), std::string::npos)
        << first;

    // The next frame allocates at another site only.
    output->written.clear();
    // Allocated between the two steps, which is what puts it in the frame's part; the two Mesh
    // blocks are still live but older, so they must not appear.
    allocate(1024, "Texture", "texture.cpp", 7);
    report.step(heap.get(), output.get());
    EXPECT_EQ(report.state(), ZScene::MemoryDumpReport::kIdle);
    EXPECT_EQ(output->written.rfind("========================================================\nFrame deltas... \n", 0),
              0u)
        << output->written;
    EXPECT_NE(output->written.find("texture.cpp(7), Texture, 1 entries using 1k space"), std::string::npos);
    EXPECT_EQ(output->written.find("Mesh"), std::string::npos) << "counts of that frame only";

    output->written.clear();
    // The report went idle after its second part, so a further step writes nothing until the next
    // request.
    report.step(heap.get(), output.get());
    EXPECT_EQ(output->written, "") << "nothing requested";
}

TEST_F(MemoryDumpReportTest, SitesAreListedByNameAndOnlyLiveOnesAreStillAllocated)
{
    // Allocated first but expected last, so that a list in order of allocation would fail the
    // checks below.
    allocate(100, "Zebra", "z.cpp", 1);
    // Null name and null file are valid input; the report prints them as Anonymous and Unknown,
    // with the line as given.
    allocate(100, nullptr, nullptr, 0);
    // Freed before the report, yet it stays in the cumulative list. Its 300 bytes are less than 1k
    // and show as 0k.
    heap.release(allocate(300, "Freed", "f.cpp", 2));
    report.request();
    report.step(heap.get(), output.get());
    const std::string& text = output->written;
    const size_t cumulatives = text.find("Cumulatives... \n");
    ASSERT_NE(cumulatives, std::string::npos) << text;
    // The searches start at the cumulative heading, so a match in the text before it cannot count.
    const size_t anonymous = text.find("Unknown(0), Anonymous, 1 entries", cumulatives);
    const size_t freed =
        text.find("f.cpp(2), Freed, 1 entries using 0k space, size 300 to 300, average 300", cumulatives);
    const size_t zebra = text.find("z.cpp(1), Zebra, 1 entries", cumulatives);
    ASSERT_NE(anonymous, std::string::npos) << text;
    ASSERT_NE(freed, std::string::npos) << text;
    ASSERT_NE(zebra, std::string::npos) << text;
    EXPECT_LT(anonymous, freed) << "a site without a name first";
    EXPECT_LT(freed, zebra);
    // The live list follows the cumulative one, so searching from here to the end sees only sites
    // with blocks left.
    const size_t live = text.find("\nStill Allocated:\n\n", cumulatives);
    ASSERT_NE(live, std::string::npos);
    EXPECT_EQ(text.find("Freed", live), std::string::npos) << "all its blocks were freed";
    EXPECT_NE(text.find("Zebra", live), std::string::npos);
}

TEST_F(MemoryDumpReportTest, WithoutAHeapTheRequestWaitsAndFurtherRequestsAreIgnored)
{
    report.step(heap.get(), output.get());
    EXPECT_EQ(report.state(), ZScene::MemoryDumpReport::kIdle);
    report.request();
    // Without a heap the step writes nothing and keeps the request, which the next step with a
    // heap then serves.
    report.step(nullptr, output.get());
    EXPECT_EQ(output->written, "");
    EXPECT_EQ(report.state(), ZScene::MemoryDumpReport::kRequested);
    allocate(64, "Node", "node.cpp", 3);
    report.step(heap.get(), output.get());
    ASSERT_EQ(report.state(), ZScene::MemoryDumpReport::kFrameDeltasPending);
    // If this request were taken, the state would go back to kRequested and the frame part of the
    // current report would be lost.
    report.request();
    EXPECT_EQ(report.state(), ZScene::MemoryDumpReport::kFrameDeltasPending) << "a report is under way";
}

} // namespace
