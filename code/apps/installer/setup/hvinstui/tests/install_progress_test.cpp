// The install page's progress bar as the script drives it: total size, bytes done and
// chunks of steps, kept within 0 to 400.
#include "DownloadState.h"
#include "InstallerWindows.h"

using namespace HvInstUiTest;

namespace {

class InstallProgress : public InstallerWindows {
protected:
    // The bar's position, which the page's bar shows once an export sets it.
    int bar() const { return downloadState().barPosition; }
};

TEST_F(InstallProgress, bytesDoneAndChunksMoveTheBar)
{
    struct Step {
        ZSetupInstallerExport function;
        std::vector<std::string> arguments;
        int position;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    for (const Case& c : std::vector<Case>{
             {"half of 1000", {{setTotalSize, {"1000"}, 0}, {setComplete, {"500"}, 200}}},
             {"a chunk after 100",
              {{setTotalSize, {"4000"}, 0},
               {setComplete, {"1000"}, 100},
               {setChunkSize, {"2000", "10"}, 100},
               {setChunkComplete, {"5"}, 200},
               {setChunkComplete, {"10"}, 300}}},
             {"rounded", {{setTotalSize, {"3"}, 0}, {setComplete, {"1"}, 133}, {setComplete, {"2"}, 267}}},
             {"beyond the total", {{setTotalSize, {"1000"}, 0}, {setComplete, {"5000"}, 400}}},
             {"a chunk beyond the end",
              {{setTotalSize, {"1000"}, 0},
               {setComplete, {"900"}, 360},
               {setChunkSize, {"1000", "1"}, 360},
               {setChunkComplete, {"1"}, 400}}},
             {"no total", {{setTotalSize, {"0"}, 0}, {setComplete, {"500"}, 0}}},
             {"no chunk size",
              {{setTotalSize, {"100"}, 0}, {setChunkSize, {"0", "5"}, 0}, {setChunkComplete, {"5"}, 0}}},
             {"beyond 4 GB", {{setTotalSize, {"8000000000"}, 0}, {setComplete, {"6000000000"}, 300}}},
         }) {
        resetModule();
        for (const Step& step : c.steps) {
            call(step.function, step.arguments);
            EXPECT_EQ(bar(), step.position) << c.name;
        }
        EXPECT_EQ(control(2122).position(), c.steps.back().position) << c.name;
        EXPECT_EQ(control(2122).range(), std::make_pair(0, 400)) << c.name;
    }
}

TEST_F(InstallProgress, withoutAPageOnlyTheNumbersMove)
{
    auto lonely = createDialog(105);
    ZSetupTest::InstallerHarness alone(1024, lonely.get());
    alone.call(setTotalSize, {"1000"});
    alone.call(setComplete, {"250"});
    EXPECT_EQ(bar(), 100);
    EXPECT_EQ(control(2122).position(), 0);
    call(setChunkSize, {"1000", "4"});
    call(setChunkComplete, {"2"});
    EXPECT_EQ(bar(), 300);
}

TEST_F(InstallProgress, aZeroTotalSizeOptionStartsTheBarAgain)
{
    call(setTotalSize, {"1000"});
    call(setComplete, {"500"});
    call(download, {"/totalsize", "0", "/quiet", "/end"});
    EXPECT_EQ(bar(), 0);
    EXPECT_EQ(downloadState().totalSize, 0u);
    call(setTotalSize, {"1000"});
    call(setComplete, {"500"});
    call(download, {"/totalsize", "12", "/quiet", "/end"});
    EXPECT_EQ(bar(), 200);
}

} // namespace
