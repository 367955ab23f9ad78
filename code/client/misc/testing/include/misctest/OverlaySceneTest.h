// The scene that overlay layers are tested in: the Screen on the OpenGL device
// offscreen, with a scene context of the window's extent whose render node is a zone;
// the layers hung into that zone, drawn through a render context and read back.
#pragma once

#include <stdint.h>

#include <vector>

#include "misctest/ZoneLayers.h"
#include "zdrawopengltest/OpenGLTestSupport.h"
#include "zmessage/TickBroadcaster.h"
#include "zscene/SceneContext.h"
#include "zscene/Screen.h"
#include "zscene/Zone.h"
#include "zutils/Ptr.h"

namespace MiscTest {

class OverlaySceneTest : public OpenGLTest::OpenGLDeviceTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The layers of the type in the zone that draw in the phase.
    template <class Layer>
    std::vector<ZUtils::Ptr<Layer>> layersIn(uint32_t phase)
    {
        return MiscTest::layersIn<Layer>(zone.get(), phase);
    }
    // The zone updated, then the layers drawn through a render context over black in
    // pixel units of the scene's extent (each queues itself in its own phase); the
    // frame read back.
    OpenGLTest::Frame draw(const std::vector<ZUtils::Unknown*>& layers);

    ZScene::CScreen screen;
    ZUtils::Ptr<ZScene::SceneContext> scene{ZScene::CSceneContext::kCLSID};
    ZUtils::Ptr<ZScene::Zone> zone{ZScene::CZone::kCLSID};
    ZMessage::CTickBroadcaster ticks;
};

} // namespace MiscTest
