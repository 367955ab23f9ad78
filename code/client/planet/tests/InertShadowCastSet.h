// A shadow cast set that holds nothing and fits nothing, for the stand-ins of the
// planet's tests, which only pass sets around. `Base` implements HV::ShadowCastSet's
// reference counting (and whatever else the stand-in adds).
#pragma once

#include "planet/ShadowCastSets.h"

namespace PlanetTest {

template <class Base>
class InertShadowCastSet : public Base {
public:
    using Base::Base;

    ZUtils::Result addNode(ZUtils::Unknown*, bool, bool, bool) override { return ZUtils::kFailure; }
    ZUtils::Result removeNode(ZUtils::Unknown*) override { return ZUtils::kFailure; }
    ZUtils::Result addTransparentNode(ZUtils::Unknown*, bool, bool, bool) override { return ZUtils::kFailure; }
    ZUtils::Result removeTransparentNode(ZUtils::Unknown*) override { return ZUtils::kFailure; }
    // Reports success but drops the planet; getMainPlanet still fails and gives null afterwards.
    ZUtils::Result setMainPlanet(HV::Planet*) override { return ZUtils::kSuccess; }
    ZUtils::Result getMainPlanet(HV::Planet** out) override
    {
        *out = nullptr;
        return ZUtils::kFailure;
    }
    ZUtils::Result addShadowLight(ZRender::Light*, ZScene::Transform*) override { return ZUtils::kFailure; }
    ZUtils::Result removeShadowLight(ZRender::Light*, ZScene::Transform*) override { return ZUtils::kFailure; }
    uint32_t getShadowLightCount() override { return 0; }
    ZUtils::Result getShadowLight(uint32_t, ZRender::Light**, ZScene::Transform**) override
    {
        // With a count of 0 no index is valid, so each one is refused; unlike getMainPlanet, this
        // leaves both output pointers unwritten.
        return ZUtils::kInvalidData;
    }
    ZUtils::Result getCasterBounds(ZMath::Box3f& out) override
    {
        // The box is invalidated even though the call fails, so a caller that ignores the result
        // does not read old bounds.
        out.invalidate();
        return ZUtils::kFailure;
    }
    ZUtils::Result updateShadowLights(ZDraw::Renderer*, ZScene::Camera*, float&, uint32_t&, uint32_t) override
    {
        // The float and the counter passed by reference keep the caller's values.
        return ZUtils::kFailure;
    }
    ZUtils::Result updateTransparentShadowLights(ZDraw::Renderer*, ZScene::Camera*, float&, uint32_t&,
                                                 uint32_t) override
    {
        return ZUtils::kFailure;
    }
    ZUtils::Result resetShadowLightRanges() override { return ZUtils::kSuccess; }
    // The four box queries succeed with an invalidated box, whereas getCasterBounds fails; callers
    // have to test the box itself, not just the result.
    ZUtils::Result getReceiverBox(ZMath::Box3f& out) override { return invalid(out); }
    ZUtils::Result getCasterBox(ZMath::Box3f& out) override { return invalid(out); }
    ZUtils::Result getTransparentReceiverBox(ZMath::Box3f& out) override { return invalid(out); }
    ZUtils::Result getTransparentCasterBox(ZMath::Box3f& out) override { return invalid(out); }
    ZUtils::Result setEnabled(bool) override { return ZUtils::kSuccess; }
    // Stays true even after setEnabled(false), which reports success.
    bool isEnabled() override { return true; }

private:
    static ZUtils::Result invalid(ZMath::Box3f& out)
    {
        out.invalidate();
        return ZUtils::kSuccess;
    }
};

} // namespace PlanetTest
