// The demo planet's navigator: the camera the planet follows, placed on a straight
// descent from orbit to just above the surface, turning from the planet's centre to
// the horizon on the way down. The planet manager hands it to the
// planet; nothing else of a navigator (input, menus, flights, documentaries) is there.
//
//     auto navigator = ZUtils::make<DemoPlanet::DescentNavigator>(radius);
//     navigator->moveTo(0.5f);      // halfway down
#pragma once

#include "planet/Navigator.h"
#include "zscene/Transform.h"
#include "zscenerenderables/Camera.h"
#include "zutils/Implement.h"

namespace DemoPlanet {

class DescentNavigator final : public ZUtils::Implement<HV::Navigator> {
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
    // The camera's height above the planet's radius.
    float height() const { return mHeight; }
    ZScene::Camera* camera() { return mCamera.get(); }
    ZScene::Transform* place() { return mPlace.get(); }

    bool isSceneSetUp() override { return true; }
    ZUtils::Result getCamera(ZScene::Camera** out) override;
    ZUtils::Result getCurrentClickable(HV::Clickable** out) override;

    // The rest of a navigator, which the demo does not have.
    void setContainerEntry(ZScene::ContainerEntry*) override {}
    ZScene::ContainerEntry* getContainerEntry() override { return nullptr; }
    ZUtils::Result setContainer(ZScene::Container*) override { return ZUtils::kNotImplemented; }
    ZUtils::Result getContainer(ZScene::Container**) override { return ZUtils::kNotImplemented; }
    ZUtils::Result getInputs(ZUtils::SymbolPlusSlotCollector**) override { return ZUtils::kNotImplemented; }
    ZUtils::Result getInput(uint32_t, uint32_t, ZScene::Node**, uint32_t*, uint32_t*) override
    {
        return ZUtils::kNotImplemented;
    }
    ZUtils::Result setInput(uint32_t, uint32_t, ZScene::Node*, uint32_t, uint32_t) override
    {
        return ZUtils::kNotImplemented;
    }
    void update(ZScene::UpdateContext*, ZScene::UpdateState&, uint32_t) override {}
    ZUtils::Result getBoundingBox(ZMath::Box3f&, ZMath::Matrix4f&) override { return ZUtils::kNotImplemented; }
    void activate() override {}
    void deactivate() override {}
    void invalidate() override {}
    void requestUpdate() override {}
    ZUtils::Result setEnabled(bool) override { return ZUtils::kNotImplemented; }
    bool isEnabled() override { return true; }
    ZUtils::Result setInputManager(ZInput::InputManager*) override { return ZUtils::kNotImplemented; }
    ZUtils::Result getInputManager(ZInput::InputManager**) override { return ZUtils::kNotImplemented; }
    ZUtils::Result setEra(int32_t) override { return ZUtils::kNotImplemented; }
    int32_t getEra() override { return 0; }
    ZUtils::Result setIdleAttract(bool) override { return ZUtils::kNotImplemented; }
    bool getIdleAttract() override { return false; }
    ZUtils::Result setZone(ZScene::Zone*) override { return ZUtils::kNotImplemented; }
    ZUtils::Result getZone(ZScene::Zone**) override { return ZUtils::kNotImplemented; }
    ZUtils::Result setCamera(ZScene::Camera*) override { return ZUtils::kNotImplemented; }
    ZUtils::Result setCameraLayer(ZScene::CameraLayer*) override { return ZUtils::kNotImplemented; }
    ZUtils::Result getCameraLayer(ZScene::CameraLayer**) override { return ZUtils::kNotImplemented; }
    ZUtils::Result setCameraTransform(HV::ControllableTransform*) override { return ZUtils::kNotImplemented; }
    ZUtils::Result getCameraTransform(HV::ControllableTransform**) override { return ZUtils::kNotImplemented; }
    ZUtils::Result setClickableManager(HV::ClickableManager*) override { return ZUtils::kNotImplemented; }
    ZUtils::Result getClickableManager(HV::ClickableManager**) override { return ZUtils::kNotImplemented; }
    ZUtils::Result playDocumentary(HV::Documentary*) override { return ZUtils::kNotImplemented; }
    ZUtils::Result getTarget(HV::Clickable**) override { return ZUtils::kNotImplemented; }
    ZUtils::Result goToTarget(HV::Clickable*) override { return ZUtils::kNotImplemented; }
    bool isStarting() override { return false; }
    ZUtils::Result addDatabaseReference(ZStore::Database*) override { return ZUtils::kNotImplemented; }
    ZUtils::Result handleCommand(uint32_t) override { return ZUtils::kNotImplemented; }
    ZUtils::Result setWindow(HV::WindowHandle*) override { return ZUtils::kNotImplemented; }
    ZUtils::Result getWindow(HV::WindowHandle**) override { return ZUtils::kNotImplemented; }
    ZUtils::Result setFrameRate(float) override { return ZUtils::kNotImplemented; }
    float getFrameRate() override { return 0.0f; }
    bool hasStarted() override { return true; }

private:
    float mRadius;
    float mHeight = 0.0f;
    ZScene::CTransform mPlace;
    ZUtils::Ptr<ZScene::Camera> mCamera{ZScene::CCamera::kCLSID};
};

} // namespace DemoPlanet
