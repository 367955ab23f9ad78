// Small stand-ins of the navigator, the star and the shadow-cast-set manager, which
// the planet calls but which other libraries implement.
#pragma once

#include <algorithm>
#include <vector>

#include "InertShadowCastSet.h"
#include "misc/HVRenderHelper.h"
#include "planet/Navigator.h"
#include "planet/ShadowCastSets.h"
#include "planet/Star.h"
#include "planettest/NavigatorDouble.h"
#include "planettest/StarDouble.h"
#include "zscenehelp/NodeBase.h"
#include "zscenerenderables/Camera.h"
#include "zutils/Implement.h"

namespace PlanetTest {

// Answers the profile it was given as the main one.
class RenderHelperDouble final : public ZUtils::Implement<HV::HVRenderHelper> {
public:
    // Compares addresses only. Until a test sets `mainProfile` it is null, so a null `profile`
    // counts as the main one and any real profile does not.
    bool isMainProfile(ZRender::ShaderProfile* profile) override { return profile == mainProfile.get(); }
    ZUtils::Result getMainProfile(ZRender::ShaderProfile** out) override { return ZUtils::handOut(mainProfile, out); }

    // The rest of the helper is not used here.
    ZUtils::Result getDataCreatorsProfile(ZRender::ShaderProfile** out) override { return none(out); }
    bool isShadowmapCastProfile(ZRender::ShaderProfile*) override { return false; }
    ZUtils::Result getShadowmapCastProfile(ZRender::ShaderProfile** out) override { return none(out); }
    bool isTransparentShadowmapCastProfile(ZRender::ShaderProfile*) override { return false; }
    ZUtils::Result getTransparentShadowmapCastProfile(ZRender::ShaderProfile** out) override { return none(out); }
    // Reports failure without writing the matrix, so a caller that ignores the result goes on with
    // whatever it passed in.
    ZUtils::Result computeSpotProjection(ZMath::Matrix4f&, const ZMath::Vec2<float>&, const ZMath::Vec2<float>&, bool,
                                         float, float, const ZMath::Box2f&) override
    {
        return ZUtils::kNotImplemented;
    }
    ZUtils::Result fitSpotFrustum(ZMath::Box2f&, float&, float&, HV::HVSpotLight*, const ZMath::Matrix4f&, float, float,
                                  const ZMath::Box2f&, bool, bool) override
    {
        return ZUtils::kNotImplemented;
    }
    // The output box stays as the caller left it.
    ZUtils::Result transformBox(const ZMath::Box3f&, const ZMath::Matrix4f&, ZMath::Box3f&) override
    {
        return ZUtils::kNotImplemented;
    }
    bool isInsideClipVolume(const ZMath::Vec4f&, const ZMath::Matrix4f&) override { return false; }
    bool clipRay(const ZMath::Rayf&, const ZMath::Planef*, uint32_t, ZMath::Rayf&) override { return false; }

    // Held for the helper's lifetime; a test may swap it between calls, as both main-profile
    // methods read it afresh.
    ZUtils::Ptr<ZRender::ShaderProfile> mainProfile;

private:
    // Answers success with a null profile, so callers have to test the pointer and not the result.
    // A null `out` is tolerated.
    static ZUtils::Result none(ZRender::ShaderProfile** out)
    {
        if (out)
            *out = nullptr;
        return ZUtils::kSuccess;
    }
};

// Adds no state of its own and no tag, so two of these are told apart by address, which is also
// how the manager below looks them up.
class ShadowCastSetDouble final : public InertShadowCastSet<ZUtils::Implement<HV::ShadowCastSet>> {};

// Keeps the sets it is given; the rest of the manager is not used by the planet.
class ShadowCastSetManagerDouble final
    : public ZScene::NodeBaseExt<ZUtils::Implement<HV::ShadowCastSetManager, ZScene::Cloneable>> {
public:
    // A set is kept at most once: adding A, B and then A again fails on the third call and leaves
    // `sets` as A, B.
    ZUtils::Result addShadowCastSet(HV::ShadowCastSet* set) override
    {
        if (find(set) != sets.end())
            return ZUtils::kFailure;
        sets.emplace_back(set);
        return ZUtils::kSuccess;
    }
    ZUtils::Result removeShadowCastSet(HV::ShadowCastSet* set) override
    {
        // Searched before anything is changed, so removing a set that was not added, or removing
        // one twice, fails and leaves the list alone.
        auto found = find(set);
        if (found == sets.end())
            return ZUtils::kFailure;
        // Drops the list's reference, which may be the last one, so `set` must not be used after
        // this unless the caller holds it. The others keep their order.
        sets.erase(found);
        return ZUtils::kSuccess;
    }

    void update(ZScene::UpdateContext*, ZScene::UpdateState&, uint32_t) override {}
    ZUtils::Result setCascadeRender(HV::HVCascadeRender*) override { return ZUtils::kNotImplemented; }
    // `out` is not written here, nor by the other getters that answer kNotImplemented; callers
    // need to start from a null pointer or check the result.
    ZUtils::Result getCascadeRender(HV::HVCascadeRender**) override { return ZUtils::kNotImplemented; }
    ZUtils::Result setTransparentCascadeRender(HV::HVCascadeRender*) override { return ZUtils::kNotImplemented; }
    ZUtils::Result getTransparentCascadeRender(HV::HVCascadeRender**) override { return ZUtils::kNotImplemented; }
    ZUtils::Result setCamera(ZUtils::Unknown*) override { return ZUtils::kNotImplemented; }
    ZUtils::Result getCamera(ZUtils::Unknown**) override { return ZUtils::kNotImplemented; }
    ZUtils::Result setMaxCascades(uint32_t) override { return ZUtils::kNotImplemented; }
    uint32_t getMaxCascades() override { return 0; }
    ZUtils::Result setEnabled(bool) override { return ZUtils::kNotImplemented; }
    bool isEnabled() override { return false; }
    ZUtils::Result setMode(int32_t) override { return ZUtils::kNotImplemented; }
    int32_t getMode() override { return 0; }

    // In the order of adding; public so that tests can read directly what was registered.
    std::vector<ZUtils::Ptr<HV::ShadowCastSet>> sets;

private:
    std::vector<ZUtils::Ptr<HV::ShadowCastSet>>::iterator find(HV::ShadowCastSet* set)
    {
        // Identity, not content, decides a match. Gives `sets.end()` when the set is not held,
        // which both callers check before they use the iterator.
        return std::find_if(sets.begin(), sets.end(), [&](const auto& held) { return held.get() == set; });
    }
};

} // namespace PlanetTest
