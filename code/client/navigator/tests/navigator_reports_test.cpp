// The developer's memory report: its numbered file in the user's state folder, created
// exclusively, and its two steps over an instrumented heap.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <sstream>

#include "MemoryReport.h"
#include "ReportFile.h"
#include "ztest/TestSupport.h"
#include "zutils/Implement.h"

namespace {

using ZUtils::Ptr;

std::string contentsOf(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct ReportFileTest : ::testing::Test {
    std::string folderPath() const { return folder.path() + "/state/halvoran"; }
    std::string reportPath(int number) const
    {
        char name[64];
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
        for (int number = 1; number <= 5; ++number)
            unlink(reportPath(number).c_str());
        for (int number : c.present)
            ZTest::writeFile(reportPath(number), {'o', 'l', 'd'});
        const std::string outside = folder.file("outside.txt");
        ZTest::writeFile(outside, {'k', 'e', 'e', 'p'});
        if (c.linked) {
            ASSERT_EQ(symlink(outside.c_str(), reportPath(c.linked).c_str()), 0);
        }

        std::string path;
        FILE* file = HV::createReportFile("hvmemory_%4.4d.txt", &path);
        ASSERT_NE(file, nullptr);
        fputs("new", file);
        fclose(file);
        EXPECT_EQ(path, reportPath(c.expected));
        EXPECT_EQ(contentsOf(path), "new");
        for (int number : c.present)
            EXPECT_EQ(contentsOf(reportPath(number)), "old") << number;
        EXPECT_EQ(contentsOf(outside), "keep");
        struct stat status;
        ASSERT_EQ(stat(path.c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 0777, 0600u);
    }
}

// Regions of the C library for an instrumented heap of the test's own.
class Regions final : public ZUtils::Implement<ZUtils::SubAllocator> {
public:
    ~Regions() override
    {
        for (auto& [p, size] : mSizes)
            ::free(p);
    }
    void* allocate(uint32_t size) override
    {
        const uint32_t rounded = (size + 65535) / 65536 * 65536;
        void* p = aligned_alloc(4096, rounded);
        if (p)
            mSizes[p] = rounded;
        return p;
    }
    void free(void* p) override
    {
        if (mSizes.erase(p))
            ::free(p);
    }
    uint32_t sizeOf(void* p) override
    {
        auto found = mSizes.find(p);
        return found == mSizes.end() ? 0 : found->second;
    }

private:
    std::map<void*, uint32_t> mSizes;
};

struct MemoryReportTest : ReportFileTest {
    void SetUp() override
    {
        ASSERT_TRUE(heap);
        ASSERT_EQ(heap->setSubAllocator(regions.get()), ZUtils::kSuccess);
        heap->startTracking();
    }
    void TearDown() override
    {
        for (void* block : blocks)
            heap->free(block);
    }
    void allocate(const char* file, uint32_t line) { blocks.push_back(heap->allocateTraced(100, "Comet", file, line)); }

    Ptr<Regions> regions = ZUtils::make<Regions>();
    ZUtils::CStdAllocatorI heap;
    std::vector<void*> blocks;
};

// The first step writes the heap and the cumulative deltas, the next one the deltas
// of the frame in between, and clears the request.
TEST_F(MemoryReportTest, TwoStepsWriteTheHeapThenTheFramesDeltas)
{
    HV::MemoryReport report;
    uint32_t request = 0;
    report.step(request, heap.get());
    EXPECT_FALSE(HV::reportFolder().empty());
    EXPECT_NE(access(reportPath(1).c_str(), F_OK), 0) << "nothing without a request";

    allocate("sky.cpp", 12);
    request = 1;
    report.step(request, heap.get());
    EXPECT_EQ(request, 2u);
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
    const size_t frameEntry = text.find("frame.cpp(34) : Comet : 1 entries");
    ASSERT_NE(frameEntry, std::string::npos) << text;
    EXPECT_GT(frameEntry, frame) << "allocated in the frame between the steps";
}

// Without a report file the request stays, and the report is tried again.
TEST_F(MemoryReportTest, WithoutAFileTheRequestStays)
{
    ZTest::writeFile(folder.file("blocked"), {'x'});
    ZTest::ScopedEnvironment blocked{"XDG_STATE_HOME", folder.file("blocked")};
    HV::MemoryReport report;
    uint32_t request = 1;
    report.step(request, heap.get());
    EXPECT_EQ(request, 1u);
    report.step(request, heap.get());
    EXPECT_EQ(request, 1u);
}

} // namespace
