// The viewer when no loadable can be loaded: a file database whose only zone's record
// names a class that does not exist. The load fails in the background; the viewer
// tries every loadable once and stops, rather than trying again for ever.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "zmessage/TickBroadcaster.h"
#include "zrender/ShaderProfile.h"
#include "zscene/SceneContext.h"
#include "zscene/Zone.h"
#include "zscenetest/FrameCounter.h"
#include "zscenetest/ShellHostRun.h"
#include "zshell/Application.h"
#include "zstore/Database.h"
#include "zstore/DatabaseManager.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"
#include "zutils/Implement.h"

namespace {

// Writes a small scene to a file, overwrites the zone's class id there with one that no class has,
// and runs the viewer on it for a fixed number of frames. The frame counter shows that the viewer
// keeps running, and the log shows how often it gave up. The order matters: the database must be
// flushed and closed before its bytes are changed, and changed before the shell opens it.
[[maybe_unused]] const bool gPlugins = (ZTest::keepPluginLoaded("zmessage.so"), ZTest::keepPluginLoaded("zrender.so"),
                                        ZTest::keepPluginLoaded("zio.so"), ZTest::shutDownWorkQueueAtEnd(), true);

// Replaces every copy of the class id's bytes in the file with those of another id.
size_t replaceClassId(const std::string& path, const ZUtils::UUID& from, const ZUtils::UUID& to)
{
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    size_t replaced = 0;
    // Searches for the id's bytes as they lie in memory, so it finds the copies that the file
    // stores in that same layout.
    for (size_t at = bytes.find(reinterpret_cast<const char*>(&from), 0, sizeof from); at != std::string::npos;
         at = bytes.find(reinterpret_cast<const char*>(&from), at, sizeof from)) {
        // Both ids have the same size, so the file keeps its length and nothing after the id
        // moves. The search resumes at this position and moves on because the new bytes differ
        // from the old.
        std::memcpy(&bytes[at], &to, sizeof to);
        ++replaced;
    }
    // The temporary stream is destroyed at the end of this statement, so the file is written and
    // closed before the function returns.
    std::ofstream(path, std::ios::binary) << bytes;
    return replaced;
}

TEST(ViewModeFailedLoads, EveryLoadableFailingStopsAfterOneRound)
{
    if (ZSceneTest::ranApartAfterAShellRun())
        return;
    // SDL's offscreen video driver lets the viewer run on a machine without a display.
    ZTest::ScopedEnvironment offscreen{"SDL_VIDEODRIVER", std::string("offscreen")};
    ZTest::TempFolder folder;
    const std::string path = folder.file("broken.z2");
    {
        ZStore::CDatabase made(("file://" + path).c_str(), ZStore::ReadWrite);
        ASSERT_TRUE(made);
        ZUtils::Ptr<ZRender::ShaderProfile> profile;
        ZUtils::Ptr<ZScene::SceneContext> context;
        ZUtils::Ptr<ZScene::Container> zone;
        ASSERT_EQ(made->createObject(0, "profile", ZRender::CShaderProfile::kCLSID, ZRender::ShaderProfile::kIID,
                                     profile.putVoid()),
                  ZUtils::kSuccess);
        ASSERT_EQ(made->createObject(0, "context", ZScene::CSceneContext::kCLSID, ZScene::SceneContext::kIID,
                                     context.putVoid()),
                  ZUtils::kSuccess);
        context->setProfile(profile.get());
        ASSERT_EQ(made->createObject(0, "zone", ZScene::CZone::kCLSID, ZScene::Container::kIID, zone.putVoid()),
                  ZUtils::kSuccess);
        ASSERT_EQ(made->flush(), ZUtils::kSuccess);
    }
    // With no copy replaced, the zone would load normally and the test would say nothing about
    // failed loads.
    ASSERT_GT(
        replaceClassId(path, ZScene::CZone::kCLSID, ZUtils::UUID::literal("{6A1F0C2E-3B4D-4E5F-8A9B-0C1D2E3F4A5B}")),
        0u);

    ZTest::LogRecorder log;
    ZMessage::CTickBroadcaster ticks;
    auto counter = ZUtils::make<ZSceneTest::FrameCounter>();
    ticks->addListener(counter.get(), 0, 0.0f, 0, 0);
    ZShell::CApplication application;
    // The run must end with success although nothing could be loaded.
    EXPECT_EQ(ZSceneTest::runShellHost(
                  application.get(), {"file://" + path, "--mode=view", "--zone=zone", "--frames=30", "--extent=64,36"}),
              ZUtils::kSuccess);
    ticks->removeListener(counter.get());
    // The counter must match --frames=30: the failed loads neither end the run early nor hold it
    // up.
    EXPECT_EQ(counter->frames, 30);
    // Once in 30 frames: starting another round after the first would log the message again.
    EXPECT_EQ(log.count("No camera or container could be loaded"), 1u) << log.matching("");
    EXPECT_EQ(log.count("Finished loading"), 0u);
}

} // namespace
