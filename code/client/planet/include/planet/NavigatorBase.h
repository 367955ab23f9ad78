// A navigator with none of a navigator's parts: every operation answers
// kNotImplemented (an out value set to null) or does nothing; the scene counts as set
// up, and the navigator is neither enabled nor started. Navigators that have only a few
// parts (the demo's descending camera, the tests' stand-ins) derive from it and give
// those.
#pragma once

#include "planet/Navigator.h"
#include "zutils/Implement.h"

namespace HV {

// Stands in for a navigator by giving each pure operation of the interface a fixed answer, so that
// a derived class overrides just the ones it supports. The class holds no state: setters ignore
// their argument, and a getter answers the same before and after its setter is called. Getters
// that hand out a single object pass through one shared helper, while plain values come back as
// false, zero or null. An operation and its counterpart are independent here, so a derived class
// that supports a value normally overrides both.
class NavigatorBase : public ZUtils::Implement<Navigator> {
public:
    // True because callers take the negation as "still preparing"; false would make them see a
    // navigator that never finishes its set-up.
    bool isSceneSetUp() override { return true; }
    ZUtils::Result getCamera(ZScene::Camera** out) override { return none(out); }
    // Does not forward to getTarget, so a derived class with a current clickable has to override
    // both to answer alike.
    ZUtils::Result getCurrentClickable(Clickable** out) override { return none(out); }
    void setContainerEntry(ZScene::ContainerEntry*) override {}
    ZScene::ContainerEntry* getContainerEntry() override { return nullptr; }
    ZUtils::Result setContainer(ZScene::Container*) override { return ZUtils::kNotImplemented; }
    ZUtils::Result getContainer(ZScene::Container** out) override { return none(out); }
    ZUtils::Result getInputs(ZUtils::SymbolPlusSlotCollector** out) override { return none(out); }
    // Unlike the getters built on none(), this writes through none of its pointers; the caller's
    // variables keep what they held.
    ZUtils::Result getInput(uint32_t, uint32_t, ZScene::Node**, uint32_t*, uint32_t*) override
    {
        return ZUtils::kNotImplemented;
    }
    ZUtils::Result setInput(uint32_t, uint32_t, ZScene::Node*, uint32_t, uint32_t) override
    {
        return ZUtils::kNotImplemented;
    }
    void update(ZScene::UpdateContext*, ZScene::UpdateState&, uint32_t) override {}
    // The box and matrix are left as passed in, so the result must be checked before they are
    // read.
    ZUtils::Result getBoundingBox(ZMath::Box3f&, ZMath::Matrix4f&) override { return ZUtils::kNotImplemented; }
    void activate() override {}
    void deactivate() override {}
    void invalidate() override {}
    void requestUpdate() override {}
    ZUtils::Result setEnabled(bool) override { return ZUtils::kNotImplemented; }
    bool isEnabled() override { return false; }
    ZUtils::Result setInputManager(ZInput::InputManager*) override { return ZUtils::kNotImplemented; }
    ZUtils::Result getInputManager(ZInput::InputManager** out) override { return none(out); }
    ZUtils::Result setEra(int32_t) override { return ZUtils::kNotImplemented; }
    int32_t getEra() override { return 0; }
    ZUtils::Result setIdleAttract(bool) override { return ZUtils::kNotImplemented; }
    bool getIdleAttract() override { return false; }
    ZUtils::Result setZone(ZScene::Zone*) override { return ZUtils::kNotImplemented; }
    ZUtils::Result getZone(ZScene::Zone** out) override { return none(out); }
    ZUtils::Result setCamera(ZScene::Camera*) override { return ZUtils::kNotImplemented; }
    ZUtils::Result setCameraLayer(ZScene::CameraLayer*) override { return ZUtils::kNotImplemented; }
    ZUtils::Result getCameraLayer(ZScene::CameraLayer** out) override { return none(out); }
    ZUtils::Result setCameraTransform(ControllableTransform*) override { return ZUtils::kNotImplemented; }
    ZUtils::Result getCameraTransform(ControllableTransform** out) override { return none(out); }
    ZUtils::Result setClickableManager(ClickableManager*) override { return ZUtils::kNotImplemented; }
    ZUtils::Result getClickableManager(ClickableManager** out) override { return none(out); }
    ZUtils::Result playDocumentary(Documentary*) override { return ZUtils::kNotImplemented; }
    ZUtils::Result getTarget(Clickable** out) override { return none(out); }
    ZUtils::Result goToTarget(Clickable*) override { return ZUtils::kNotImplemented; }
    bool isStarting() override { return false; }
    ZUtils::Result addDatabaseReference(ZStore::Database*) override { return ZUtils::kNotImplemented; }
    ZUtils::Result handleCommand(uint32_t) override { return ZUtils::kNotImplemented; }
    ZUtils::Result setWindow(WindowHandle*) override { return ZUtils::kNotImplemented; }
    // The code differs from the kFailure the interface names for a missing window, so a comparison
    // with kFailure alone does not match.
    ZUtils::Result getWindow(WindowHandle** out) override { return none(out); }
    ZUtils::Result setFrameRate(float) override { return ZUtils::kNotImplemented; }
    // By the interface's convention 0 means unpaced.
    float getFrameRate() override { return 0.0f; }
    bool hasStarted() override { return false; }

protected:
    // T is deduced from the argument, and forward-declared types suffice since only a pointer is
    // assigned. The old pointer is overwritten without being released.
    template <class T>
    static ZUtils::Result none(T** out)
    {
        if (out)
            *out = nullptr;
        return ZUtils::kNotImplemented;
    }
};

} // namespace HV
