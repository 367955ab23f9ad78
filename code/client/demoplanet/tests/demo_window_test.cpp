// The demo planet in this program, offscreen: closing its window ends the demo, and no
// frame is drawn after that.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <filesystem>

#include "demoplanet/Demo.h"
#include "zio/URIManager.h"
#include "ztest/TestSupport.h"

namespace {

// The message service, the render layer and I/O stay loaded for the whole program.
[[maybe_unused]] const bool gPlugins = (ZTest::keepPluginLoaded("zmessage.so"), ZTest::keepPluginLoaded("zrender.so"),
                                        ZTest::keepPluginLoaded("zio.so"), true);

TEST(DemoPlanetWindow, ClosingTheWindowEndsTheDemo)
{
    ZTest::ScopedEnvironment offscreen{"SDL_VIDEODRIVER", std::string("offscreen")};
    ZTest::TempFolder root;
    ZIO::CURIManager uris;
    const char* previous = uris->getRoot();
    const std::string oldRoot = previous ? previous : "";
    ASSERT_EQ(uris->setRoot(root.path().c_str()), ZUtils::kSuccess);
    {
        DemoPlanet::Demo demo({Z_DEMO_PLANET_FOLDER "/clips",
                               (std::filesystem::path(root.path()) / "access.log").string(),
                               Z_DEMO_PLANET_FOLDER "/demoplanet.zml2", 64, 48});
        std::string problem;
        ASSERT_TRUE(demo.open(&problem)) << problem;
        EXPECT_EQ(demo.frame(0.0f), ZUtils::kSuccess);
        EXPECT_FALSE(demo.isClosed());

        SDL_Window* window = SDL_GL_GetCurrentWindow();
        ASSERT_NE(window, nullptr);
        SDL_Event close{};
        close.type = SDL_WINDOWEVENT;
        close.window.event = SDL_WINDOWEVENT_CLOSE;
        close.window.windowID = SDL_GetWindowID(window);
        ASSERT_EQ(SDL_PushEvent(&close), 1);
        for (int i = 0; i < 3 && !demo.isClosed(); ++i)
            demo.frame(0.0f);
        EXPECT_TRUE(demo.isClosed());
        EXPECT_EQ(demo.frame(0.0f), ZUtils::kFalse) << "nothing is drawn once the window has gone";
        EXPECT_FALSE(demo.waitUntilReady(100));
    }
    if (!oldRoot.empty())
        uris->setRoot(oldRoot.c_str());
}

} // namespace
