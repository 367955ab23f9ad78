// The mode "filetypes" in the shell host: the report's header, then one group per
// media-handler interface with a registration, named from the kit's reflection data
// "zsdk.z2", each MIME type and extension a line.
#include <gtest/gtest.h>

#include <string>

#include "ztest/TestSupport.h"

namespace {

TEST(FileTypesMode, ListsTheRegisteredTypesByHandlerInterface)
{
    ZTest::TempFolder folder;
    ZTest::HostRun run = ZTest::runShellHost(folder.path(), {"--mode=filetypes"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.rfind("This is a list of mime-types and file extensions\n"
                               "that are supported by each of the listed interfaces.\n\n"
                               "These interfaces are all extensions of the ZIO::MediaHandler interface.\n",
                               0),
              0u)
        << run.output;
    // The MIME type right-aligned in 30 characters, a dash between three spaces each side.
    // Tile images, shader profiles and edit scripts among them.
    for (const char* line :
         {"                    image/kedg   -   kedg\n", " application/x-corvane-profile   -   profile\n",
          "      application/x-zes-script   -   zes\n"})
        EXPECT_NE(run.output.find(line), std::string::npos) << line << run.output;
    for (const char* heading : {"\nZImageTools::Source:\n\n", "\nZStore::Database:\n\n", "\nZAudio::Sample:\n\n"})
        EXPECT_NE(run.output.find(heading), std::string::npos) << heading << run.output;
    EXPECT_EQ(run.output.find("\nUnknown interface "), std::string::npos) << run.output;
}

} // namespace
