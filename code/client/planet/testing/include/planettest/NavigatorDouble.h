#pragma once
// A navigator for tests: the scene set up or not, and the camera the planet follows;
// the rest of the navigator is the base's, which has none of its parts.
#include "planet/NavigatorBase.h"
#include "zscenerenderables/Camera.h"

namespace PlanetTest {

class NavigatorDouble final : public HV::NavigatorBase {
public:
    bool isSceneSetUp() override { return sceneSetUp; }
    ZUtils::Result getCurrentClickable(HV::Clickable** out) override
    {
        *out = nullptr;
        return ZUtils::kSuccess;
    }
    ZUtils::Result getCamera(ZScene::Camera** out) override { return ZUtils::handOutOrFail(camera, out); }

    bool sceneSetUp = false;
    ZUtils::Ptr<ZScene::Camera> camera;
};

} // namespace PlanetTest
