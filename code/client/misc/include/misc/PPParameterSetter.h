// The post-processing parameter setter: a stored scene node (the databases hold one
// named "PPParameterSetter") that hands the settings of the high-dynamic-range
// post-processing to the draw device every frame and switches the main shader
// profile's glare and downsample variables when those settings change.
//
//     auto setter = ZStore::findNamedObject<HV::PPParameterSetter>("PPParameterSetter");
//     setter->setBlurDownsample(0);                    // post-processing off
#pragma once

#include <stdint.h>

#include "zrender/Texture.h"
#include "zscene/Node.h"

namespace HV {

class PPParameterSetter : public ZScene::Node {
public:
    Z_INTERFACE(PPParameterSetter, ZScene::Node, "{2D588D81-A002-11DB-8C00-000CF1FF8D88}");

    // Each setter marks the object modified in its database.
    virtual ZUtils::Result setDesiredLuminance(float luminance) = 0;
    virtual ZUtils::Result setBrightPassThreshold(float threshold) = 0;
    virtual ZUtils::Result setBloomRadius(int32_t radius) = 0;
    virtual ZUtils::Result setBloomMix(float mix) = 0;
    virtual ZUtils::Result setGlareAttenuation(float attenuation) = 0;
    virtual ZUtils::Result setGlareRadius(int32_t radius) = 0;
    // Also switches the profile's glare variables (one per pass, up to five).
    virtual ZUtils::Result setGlareIterations(uint32_t iterations) = 0;
    virtual ZUtils::Result setGlareMix(float mix) = 0;
    // 0 switches post-processing off; 1, 2 and 3 or more choose the downsampling.
    // Nothing happens when the value is unchanged.
    virtual ZUtils::Result setBlurDownsample(int32_t downsample) = 0;
    virtual float getDesiredLuminance() = 0;
    virtual float getBrightPassThreshold() = 0;
    virtual int32_t getBloomRadius() = 0;
    virtual float getBloomMix() = 0;
    virtual float getGlareAttenuation() = 0;
    virtual int32_t getGlareRadius() = 0;
    virtual uint32_t getGlareIterations() = 0;
    virtual float getGlareMix() = 0;
    virtual int32_t getBlurDownsample() = 0;
    // The scene's intermediate render textures whose filters the node switches.
    virtual uint32_t getTextureCount() = 0;
    // kFailure (logged) when the texture is listed already.
    virtual ZUtils::Result addTexture(ZRender::RenderTexture* texture) = 0;
    // 0x80000003 for an index not below the count.
    virtual ZUtils::Result getTexture(uint32_t index, ZRender::RenderTexture** out) = 0;
};

inline constexpr ZUtils::UUID kPPParameterSetterClass = ZUtils::UUID::literal("{720CB0FB-A002-11DB-8C00-000CF1FF8D88}");

} // namespace HV
