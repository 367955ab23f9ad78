// The demo's chunk server on 127.0.0.1: a clip of its folder is sent and logged once per
// body sent, a header alone is not logged, a missing clip is logged as not found, and
// no name leads to a file in a sub-folder or outside the folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "demoplanet/DemoChunkServer.h"
#include "zio/Streams.h"
#include "zio/URIManager.h"
#include "ztest/TestSupport.h"

namespace {

namespace fs = std::filesystem;

class ChunkServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(fs::path(folder.path()) / "clips/sub");
        writeText("clips/0_l00_x0000_y0000.kedg", "clip bytes");
        writeText("clips/sub/1_l00_x0000_y0000.kedg", "deeper");
        writeText("secret.kedg", "outside");
        ASSERT_TRUE(server.start());
        ASSERT_EQ(server.url().rfind("http://127.0.0.1:", 0), 0u) << server.url();
    }
    void writeText(const std::string& name, const std::string& text)
    {
        std::ofstream(fs::path(folder.path()) / name) << text;
    }
    std::string log() const
    {
        std::ifstream in(fs::path(folder.path()) / "access.log");
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The resource's body, or "(none)" when the server has no such resource.
    std::string fetch(const std::string& name, bool body = true)
    {
        ZIO::CURIManager uris;
        ZUtils::Ptr<ZIO::MediaObject> remote;
        if (ZUtils::failed(uris->resolve((server.url() + name).c_str(), remote.put())) || !remote || !remote->exists())
            return "(none)";
        if (!body)
            return "(header)";
        ZUtils::Ptr<ZIO::ReadStream> in;
        if (ZUtils::failed(remote->openRead(0, 0, in.put())) || !in)
            return "(unreadable)";
        std::string bytes;
        char buffer[256];
        uint32_t count = 0;
        while (ZUtils::succeeded(in->read(buffer, sizeof buffer, &count, true)) && count)
            bytes.append(buffer, count);
        return bytes;
    }

    ZTest::TempFolder folder;
    DemoPlanet::ChunkServer server{(fs::path(folder.path()) / "clips").string(),
                                   (fs::path(folder.path()) / "access.log").string()};
};

TEST_F(ChunkServerTest, AClipIsLoggedOncePerBodySentAndNotForItsHeader)
{
    EXPECT_EQ(fetch("0_l00_x0000_y0000.kedg", false), "(header)");
    EXPECT_EQ(log(), "");
    EXPECT_EQ(fetch("0_l00_x0000_y0000.kedg"), "clip bytes");
    EXPECT_EQ(log(), "0_l00_x0000_y0000.kedg 200\n");
}

TEST_F(ChunkServerTest, AMissingClipIsNotFoundAndLoggedSo)
{
    EXPECT_EQ(fetch("2_l00_x0000_y0000.kedg"), "(none)");
    EXPECT_EQ(log(), "2_l00_x0000_y0000.kedg 404\n");
}

TEST_F(ChunkServerTest, NothingOutsideTheFolderOrInItsSubFoldersIsServed)
{
    for (const char* name : {"sub/1_l00_x0000_y0000.kedg", "sub", "../secret.kedg", "..%2fsecret.kedg",
                             "%2e%2e/secret.kedg", "sub/../../secret.kedg"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(fetch(name), "(none)");
    }
    EXPECT_EQ(log().find(" 200"), std::string::npos) << log();
}

} // namespace
