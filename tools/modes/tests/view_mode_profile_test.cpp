// The viewer's shader profile without a stored scene context: the first stored
// profile that no profile renderable draws a sub-render with, else the kit's scene
// profile compiled, and the failure when there is none to find or compile.
#include <gtest/gtest.h>

#include <string>

#include "ziotest/KitFolder.h"
#include "zrender/ProfileRenderable.h"
#include "zrender/ShaderProfile.h"
#include "zscene/Zone.h"
#include "zscenetest/ShellHostRun.h"
#include "zshell/Application.h"
#include "zstore/Database.h"
#include "zstore/DatabaseManager.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"

namespace {

[[maybe_unused]] const bool gPlugins = (ZTest::keepPluginLoaded("zmessage.so"), ZTest::keepPluginLoaded("zrender.so"),
                                        ZTest::keepPluginLoaded("zio.so"), ZTest::shutDownWorkQueueAtEnd(), true);

class ViewModeProfile : public ::testing::Test {
protected:
    // A file database holding a zone and, when asked, two profiles: the first drawn as
    // a sub-render by a profile renderable.
    std::string makeDatabase(bool withProfiles)
    {
        const std::string uri = "file://" + folder.file("scene.z2");
        ZStore::CDatabase made(uri.c_str(), ZStore::ReadWrite);
        EXPECT_TRUE(made);
        if (!made)
            return uri;
        if (withProfiles) {
            ZUtils::Ptr<ZRender::ShaderProfile> sub, scene;
            ZUtils::Ptr<ZRender::ProfileRenderable> renderable;
            EXPECT_EQ(made->createObject(0, "subProfile", ZRender::CShaderProfile::kCLSID, ZRender::ShaderProfile::kIID,
                                         sub.putVoid()),
                      ZUtils::kSuccess);
            EXPECT_EQ(made->createObject(0, "sceneProfile", ZRender::CShaderProfile::kCLSID,
                                         ZRender::ShaderProfile::kIID, scene.putVoid()),
                      ZUtils::kSuccess);
            EXPECT_EQ(made->createObject(0, "mirror", ZRender::CProfileRenderable::kCLSID,
                                         ZRender::ProfileRenderable::kIID, renderable.putVoid()),
                      ZUtils::kSuccess);
            if (renderable) {
                EXPECT_EQ(renderable->setSubRender(nullptr, sub.get(), 0, 0), ZUtils::kSuccess);
            }
        }
        ZUtils::Ptr<ZScene::Container> zone;
        EXPECT_EQ(made->createObject(0, "zone", ZScene::CZone::kCLSID, ZScene::Container::kIID, zone.putVoid()),
                  ZUtils::kSuccess);
        EXPECT_EQ(made->flush(), ZUtils::kSuccess);
        return uri;
    }
    ZUtils::Result runView(const std::string& uri)
    {
        return ZSceneTest::runShellHost(application.get(), {uri, "--mode=view", "--frames=1", "--extent=64,36"});
    }
    std::string optionsError() { return ZSceneTest::optionsErrorOf(application.get()); }

    ZTest::ScopedEnvironment offscreen{"SDL_VIDEODRIVER", std::string("offscreen")};
    ZTest::TempFolder folder;
    ZShell::CApplication application;
};

TEST_F(ViewModeProfile, AProfileDrawnAsASubRenderIsNeverTheScenes)
{
    if (ZSceneTest::ranApartAfterAShellRun())
        return;
    const std::string uri = makeDatabase(true);
    ZTest::LogRecorder log;
    EXPECT_EQ(runView(uri), ZUtils::kSuccess) << optionsError();
    EXPECT_EQ(log.count("Selected shader profile \"sceneProfile\" to use"), 1u) << log.matching("shader profile");
}

TEST_F(ViewModeProfile, WithoutAStoredProfileTheKitsSceneProfileIsCompiled)
{
    if (ZSceneTest::ranApartAfterAShellRun())
        return;
    const std::string uri = makeDatabase(false);
    ZTest::LogRecorder log;
    EXPECT_EQ(runView(uri), ZUtils::kSuccess) << optionsError();
    // Compiled into a database in memory, the profile is stored under no name.
    EXPECT_EQ(log.count("Selected shader profile \"\" to use"), 1u) << log.matching("shader profile");
}

TEST_F(ViewModeProfile, WithoutAProfileToFindOrCompileTheRunFails)
{
    if (ZSceneTest::ranApartAfterAShellRun())
        return;
    const std::string uri = makeDatabase(false);
    // A kit without the scene profile.
    ZTest::TempFolder kit;
    ASSERT_NO_FATAL_FAILURE(ZIOTest::pointKitAt(kit.path()));
    EXPECT_FALSE(ZUtils::succeeded(runView(uri)));
    EXPECT_EQ(optionsError(), "Unable to find or create a valid shader profile");
}

} // namespace
