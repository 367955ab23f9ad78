// A boolean variable of a shader profile that the planet reads as an optional switch:
// most profiles leave the planet's switches out, so a missing one gives its default
// without an error being raised each frame.
//
//     const bool drawn = HV::profileSwitch(profile, HV::kOceanDrawnVariable, true);
#pragma once

#include <stdint.h>

#include "zrender/ShaderProfile.h"
#include "zutils/Result.h"

namespace HV {

inline bool profileSwitch(ZRender::ShaderProfile* profile, uint32_t variable, bool absent)
{
    bool value = absent;
    if (!profile)
        return absent;
    ZUtils::ErrorSuppression quiet(ZUtils::kInvalidData);
    return ZUtils::succeeded(profile->getVariable(variable, value)) ? value : absent;
}

} // namespace HV
