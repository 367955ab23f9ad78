#pragma once
// A navigator for tests: the scene set up or not, and the camera the planet follows;
// the rest of the navigator answers kNotImplemented or nothing.
#include "planet/Navigator.h"
#include "zscenerenderables/Camera.h"
#include "zutils/Implement.h"

namespace PlanetTest {

class NavigatorDouble final : public ZUtils::Implement<HV::Navigator> {
public:
    bool isSceneSetUp() override { return sceneSetUp; }
    ZUtils::Result getCurrentClickable(HV::Clickable** out) override
    {
        *out = nullptr;
        return ZUtils::kSuccess;
    }
    ZUtils::Result getCamera(ZScene::Camera** out) override
    {
        *out = camera.get();
        if (*out)
            camera->addRef();
        return camera ? ZUtils::kSuccess : ZUtils::kFailure;
    }

    bool sceneSetUp = false;
    ZUtils::Ptr<ZScene::Camera> camera;

    // The rest of the navigator is not used by the planet.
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
    bool isEnabled() override { return false; }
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
    bool hasStarted() override { return false; }
};

} // namespace PlanetTest
