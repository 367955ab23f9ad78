// The demo planet's navigator: the camera the planet follows, placed on a straight
// descent from orbit to just above the surface, turning from the planet's centre to
// the horizon on the way down. The descent comes down over the planet's point on -z,
// or over another place once turned there. The planet manager hands it to the
// planet; nothing else of a navigator (input, menus, flights, documentaries) is there.
//
//     auto navigator = ZUtils::make<DemoPlanet::DescentNavigator>(radius);
//     navigator->moveTo(0.5f);      // halfway down
#pragma once

#include "planet/NavigatorBase.h"
#include "zmath/Quat.h"
#include "zscene/Transform.h"
#include "zscenerenderables/Camera.h"

namespace DemoPlanet {

class DescentNavigator final : public HV::NavigatorBase {
public:
    // Orbit starts at this many radii from the centre; the descent ends this far above
    // the surface, in radii.
    static constexpr float kOrbit = 3.0f;
    static constexpr float kLowest = 0.02f;
    // The angle (radians) between straight down and the view at the lowest point.
    static constexpr float kLastTilt = 1.25f;

    explicit DescentNavigator(float radius);

    // Places the camera along the descent (0 at orbit, 1 at the lowest point) and
    // updates it; the clip planes follow the height.
    void moveTo(float progress);
    // Turns the descent's line by `turn`: the camera comes down over the place in the
    // turned -z direction, its view turned with it (the identity: over -z, up along
    // +y). Takes effect at the next moveTo.
    void descendOver(const ZMath::Quat4f& turn) { mTurn = turn; }
    const ZMath::Quat4f& turn() const { return mTurn; }
    // The camera's height above the planet's radius.
    float height() const { return mHeight; }
    ZScene::Camera* camera() { return mCamera.get(); }
    ZScene::Transform* place() { return mPlace.get(); }

    bool isSceneSetUp() override { return true; }
    ZUtils::Result getCamera(ZScene::Camera** out) override;
    ZUtils::Result getCurrentClickable(HV::Clickable** out) override;

    bool isEnabled() override { return true; }
    bool hasStarted() override { return true; }

private:
    float mRadius;
    float mHeight = 0.0f;
    ZMath::Quat4f mTurn = ZMath::Quat4f::identity();
    ZScene::CTransform mPlace;
    ZUtils::Ptr<ZScene::Camera> mCamera{ZScene::CCamera::kCLSID};
};

} // namespace DemoPlanet
