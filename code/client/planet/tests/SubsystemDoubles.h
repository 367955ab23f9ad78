// Small stand-ins of the navigator, the star and the shadow-cast-set manager, which
// the planet calls but which other libraries implement.
#pragma once

#include <algorithm>
#include <vector>

#include "misc/HVRenderHelper.h"
#include "planet/Navigator.h"
#include "planet/ShadowCastSets.h"
#include "planet/Star.h"
#include "zutils/Implement.h"

namespace PlanetTest {

class NavigatorDouble final : public ZUtils::Implement<HV::Navigator> {
public:
    bool isSceneSetUp() override { return sceneSetUp; }
    ZUtils::Result getCamera(ZScene::Node** out) override
    {
        *out = camera.get();
        if (*out)
            (*out)->addRef();
        return camera ? ZUtils::kSuccess : ZUtils::kFailure;
    }

    bool sceneSetUp = false;
    ZUtils::Ptr<ZScene::Node> camera;
};

class StarDouble final : public ZUtils::Implement<HV::Star> {};

// Answers the profile it was given as the main one.
class RenderHelperDouble final : public ZUtils::Implement<HV::HVRenderHelper> {
public:
    bool isMainProfile(ZRender::ShaderProfile* profile) override { return profile == mainProfile.get(); }
    ZUtils::Result getMainProfile(ZRender::ShaderProfile** out) override
    {
        *out = mainProfile.get();
        if (*out)
            (*out)->addRef();
        return ZUtils::kSuccess;
    }

    ZUtils::Ptr<ZRender::ShaderProfile> mainProfile;
};

class ShadowCastSetDouble final : public ZUtils::Implement<HV::ShadowCastSet> {};

class ShadowCastSetManagerDouble final : public ZUtils::Implement<HV::ShadowCastSetManager> {
public:
    ZUtils::Result addSet(HV::ShadowCastSet* set) override
    {
        if (find(set) != sets.end())
            return ZUtils::kFailure;
        sets.emplace_back(set);
        return ZUtils::kSuccess;
    }
    ZUtils::Result removeSet(HV::ShadowCastSet* set) override
    {
        auto found = find(set);
        if (found == sets.end())
            return ZUtils::kFailure;
        sets.erase(found);
        return ZUtils::kSuccess;
    }

    std::vector<ZUtils::Ptr<HV::ShadowCastSet>> sets;

private:
    std::vector<ZUtils::Ptr<HV::ShadowCastSet>>::iterator find(HV::ShadowCastSet* set)
    {
        return std::find_if(sets.begin(), sets.end(), [&](const auto& held) { return held.get() == set; });
    }
};

} // namespace PlanetTest
