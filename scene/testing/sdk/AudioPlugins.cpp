/*
 * Keeps both audio plugins loaded, by handing each name to the test support.
 */
#include "zscenetest/AudioPlugins.h"

#include "ztest/TestSupport.h"

namespace ZSceneTest {

void keepAudioLoaded()
{
    ZTest::keepPluginLoaded("zaudio.so");
    ZTest::keepPluginLoaded("zaudiodx8.so");
}

} // namespace ZSceneTest
