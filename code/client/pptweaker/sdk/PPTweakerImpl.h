// The post-processing tweaker (class "HV::CPPTweaker"; see pptweaker/PPTweaker.h).
#pragma once

#include "pptweaker/PPTweaker.h"
#include "zio/Persistent.h"
#include "zutils/Implement.h"

namespace HV {

class PPTweakerImpl final : public ZUtils::ImplementAggregatable<PPTweaker, ZIO::Persistent> {
public:
    explicit PPTweakerImpl(ZUtils::Unknown* outer) : ImplementAggregatable(outer) {}

    ZUtils::Result setDesiredLuminance(float luminance) override;
    ZUtils::Result setSunEmissive(float) override { return ZUtils::kSuccess; }
    ZUtils::Result setBrightPassThreshold(float threshold) override;
    ZUtils::Result setBloomRadius(int32_t radius) override;
    ZUtils::Result setBloomMix(float mix) override;
    ZUtils::Result setGlareAttenuation(float attenuation) override;
    ZUtils::Result setGlareRadius(int32_t radius) override;
    ZUtils::Result setGlareIterations(uint32_t iterations) override;
    ZUtils::Result setGlareMix(float mix) override;
    ZUtils::Result setStarBrightness(float brightness) override;
    ZUtils::Result setBlurDownsample(int32_t downsample) override;
    float getDesiredLuminance() override;
    float getSunEmissive() override { return 0.0f; }
    float getBrightPassThreshold() override;
    int32_t getBloomRadius() override;
    float getBloomMix() override;
    float getGlareAttenuation() override;
    int32_t getGlareRadius() override;
    uint32_t getGlareIterations() override;
    float getGlareMix() override;
    float getStarBrightness() override;
    int32_t getBlurDownsample() override;

    // Stored with no fields of its own.
    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override;
    ZUtils::Result persist(ZIO::Codec*, uint32_t) override { return ZUtils::kSuccess; }
    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }
};

} // namespace HV
