// The application spot light: a render-layer spot light placed by its parent transform,
// with every cone value (range, minimum and maximum angle, front clip) twice: set 0 for
// the light itself and its opaque shadow, set 1 for the transparent shadow. Angles are
// radians, the maximum angle being the full cone.
//
//     ZUtils::Ptr<HV::HVSpotLight> light(HV::kHVSpotLightClass);
//     light->setConeMaxAngle(1, 0.5f);
#pragma once

#include <stdint.h>

#include "zrender/Light.h"
#include "zutils/UUID.h"

namespace HV {

class HVSpotLight : public ZRender::SpotLight {
public:
    Z_INTERFACE(HVSpotLight, ZRender::SpotLight, "{BD5359DF-4BEC-11E1-B251-90FBA6984601}");

    // The cone values of set 0 or 1. The setters store the value only: no change is
    // reported, so the device light, the database and the container are not told.
    virtual ZUtils::Result setConeRange(uint32_t set, float range) = 0;
    virtual float getConeRange(uint32_t set) = 0;
    virtual ZUtils::Result setConeMinAngle(uint32_t set, float angle) = 0;
    virtual float getConeMinAngle(uint32_t set) = 0;
    virtual ZUtils::Result setConeMaxAngle(uint32_t set, float angle) = 0;
    virtual float getConeMaxAngle(uint32_t set) = 0;
    virtual ZUtils::Result setConeFrontClip(uint32_t set, float distance) = 0;
    virtual float getConeFrontClip(uint32_t set) = 0;
};

// "HV::CHVSpotLight".
inline constexpr ZUtils::UUID kHVSpotLightClass = ZUtils::UUID::literal("{BD5359E0-4BEC-11E1-B251-90FBA6984601}");

} // namespace HV
