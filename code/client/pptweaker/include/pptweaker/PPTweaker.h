// The post-processing tweaker: a stateless stored object through which the editing
// tools adjust the running scene's post-processing. Each operation finds the object
// "PPParameterSetter" (the star brightness: "StarField") in the open databases and
// forwards the call; with no such object open it answers kFailure (getters 0). The sun
// emissive value does nothing and reads 0.
#pragma once

#include <stdint.h>

#include "zutils/UUID.h"
#include "zutils/Unknown.h"

namespace HV {

class PPTweaker : public ZUtils::Unknown {
public:
    Z_INTERFACE(PPTweaker, ZUtils::Unknown, "{DB917AB6-5453-11DE-9FCE-00044B03032A}");

    virtual ZUtils::Result setDesiredLuminance(float luminance) = 0;
    virtual ZUtils::Result setSunEmissive(float emissive) = 0;
    virtual ZUtils::Result setBrightPassThreshold(float threshold) = 0;
    virtual ZUtils::Result setBloomRadius(int32_t radius) = 0;
    virtual ZUtils::Result setBloomMix(float mix) = 0;
    virtual ZUtils::Result setGlareAttenuation(float attenuation) = 0;
    virtual ZUtils::Result setGlareRadius(int32_t radius) = 0;
    virtual ZUtils::Result setGlareIterations(uint32_t iterations) = 0;
    virtual ZUtils::Result setGlareMix(float mix) = 0;
    virtual ZUtils::Result setStarBrightness(float brightness) = 0;
    virtual ZUtils::Result setBlurDownsample(int32_t downsample) = 0;
    virtual float getDesiredLuminance() = 0;
    virtual float getSunEmissive() = 0;
    virtual float getBrightPassThreshold() = 0;
    virtual int32_t getBloomRadius() = 0;
    virtual float getBloomMix() = 0;
    virtual float getGlareAttenuation() = 0;
    virtual int32_t getGlareRadius() = 0;
    virtual uint32_t getGlareIterations() = 0;
    virtual float getGlareMix() = 0;
    virtual float getStarBrightness() = 0;
    virtual int32_t getBlurDownsample() = 0;
};

inline constexpr ZUtils::UUID kPPTweakerClass = ZUtils::UUID::literal("{E26363D6-5453-11DE-9FCE-00044B03032A}");

} // namespace HV
