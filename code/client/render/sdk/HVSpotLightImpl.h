// The application spot light ("HV::CHVSpotLight"): a spot light placed by its parent's
// world matrix, sitting at the parent's position and pointing along its direction, with
// a second cone set read by the transparent shadows. A change of a parameter through a
// setter or an attribute marks the light modified, brings its device light up to date
// and, where the cone's shape changes, tells the container. Stored as version 1.
#pragma once

#include <stdint.h>

#include "render/HVSpotLight.h"
#include "zio/StoredVersion.h"
#include "zscenehelp/LightNodeBase.h"

namespace HV {

class HVSpotLightImpl final : public ZScene::SpotLightNodeBase<HVSpotLight> {
public:
    using SpotLightNodeBase::SpotLightNodeBase;

    // Node
    ZUtils::Result clone(ZScene::CloneContext* context, ZUtils::Unknown** copy) override;

    // HVSpotLight: set 0 is the spot light's own cone; a set index other than 0 or 1
    // fails with kInvalidData (the getters answer 0).
    ZUtils::Result setConeRange(uint32_t set, float range) override { return store(set, &Cone::range, range); }
    float getConeRange(uint32_t set) override { return load(set, &Cone::range); }
    ZUtils::Result setConeMinAngle(uint32_t set, float angle) override { return store(set, &Cone::minAngle, angle); }
    float getConeMinAngle(uint32_t set) override { return load(set, &Cone::minAngle); }
    ZUtils::Result setConeMaxAngle(uint32_t set, float angle) override { return store(set, &Cone::maxAngle, angle); }
    float getConeMaxAngle(uint32_t set) override { return load(set, &Cone::maxAngle); }
    ZUtils::Result setConeFrontClip(uint32_t set, float distance) override
    {
        return store(set, &Cone::frontClip, distance);
    }
    float getConeFrontClip(uint32_t set) override { return load(set, &Cone::frontClip); }

    // Persistent
    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, kHVSpotLightClass, kVersion);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;

protected:
    // The cone of set 0 in the light's own space (z along the direction).
    ZMath::Box3f localBox() const override;

private:
    // The cone values of one set.
    struct Cone {
        float range;
        float minAngle;
        float maxAngle;
        float frontClip;
    };
    // The values of set `set` where they are kept (set 0: the spot light's own), or null.
    float* coneValue(uint32_t set, float Cone::*value);
    ZUtils::Result store(uint32_t set, float Cone::*value, float stored);
    float load(uint32_t set, float Cone::*value)
    {
        float* kept = coneValue(set, value);
        return kept ? *kept : 0.0f;
    }

    // The transparent shadows' cone.
    Cone mSecond{10.0f, 10.0f * 0.017453292f, 15.0f * 0.017453292f, 0.5f};
};

} // namespace HV
