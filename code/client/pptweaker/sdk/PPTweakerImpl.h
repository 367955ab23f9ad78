// The post-processing tweaker (class "HV::CPPTweaker"; see pptweaker/PPTweaker.h).
#pragma once

#include "misc/PPParameterSetter.h"
#include "pptweaker/PPTweaker.h"
#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "zstore/DatabaseManager.h"
#include "zutils/Implement.h"

namespace HV {

// Forwards post-processing values to whichever named object is open at the moment of the call. It
// has no fields, so any two instances act alike, and an object opened or closed between calls is
// noticed by the next one. Most operations go through toSetter or fromSetter; the star brightness
// looks up a StarField instead, and the sun emissive value reaches no object.
class PPTweakerImpl final : public ZUtils::ImplementAggregatable<PPTweaker, ZIO::Persistent> {
public:
    explicit PPTweakerImpl(ZUtils::Unknown* outer) : ImplementAggregatable(outer) {}

    ZUtils::Result setDesiredLuminance(float luminance) override
    {
        return toSetter(&PPParameterSetter::setDesiredLuminance, luminance);
    }
    // Succeeds even with no object open, unlike the other setters, so kSuccess here does not mean
    // that anything changed.
    ZUtils::Result setSunEmissive(float) override { return ZUtils::kSuccess; }
    ZUtils::Result setBrightPassThreshold(float threshold) override
    {
        return toSetter(&PPParameterSetter::setBrightPassThreshold, threshold);
    }
    ZUtils::Result setBloomRadius(int32_t radius) override
    {
        return toSetter(&PPParameterSetter::setBloomRadius, radius);
    }
    ZUtils::Result setBloomMix(float mix) override { return toSetter(&PPParameterSetter::setBloomMix, mix); }
    ZUtils::Result setGlareAttenuation(float attenuation) override
    {
        return toSetter(&PPParameterSetter::setGlareAttenuation, attenuation);
    }
    ZUtils::Result setGlareRadius(int32_t radius) override
    {
        return toSetter(&PPParameterSetter::setGlareRadius, radius);
    }
    ZUtils::Result setGlareIterations(uint32_t iterations) override
    {
        return toSetter(&PPParameterSetter::setGlareIterations, iterations);
    }
    ZUtils::Result setGlareMix(float mix) override { return toSetter(&PPParameterSetter::setGlareMix, mix); }
    // Defined in the .cpp file, which keeps the StarField header out of this one. It answers
    // kSuccess whenever a star field is found, whereas toSetter passes on the result of the call
    // it makes.
    ZUtils::Result setStarBrightness(float brightness) override;
    ZUtils::Result setBlurDownsample(int32_t downsample) override
    {
        return toSetter(&PPParameterSetter::setBlurDownsample, downsample);
    }
    float getDesiredLuminance() override { return fromSetter(&PPParameterSetter::getDesiredLuminance); }
    float getSunEmissive() override { return 0.0f; }
    float getBrightPassThreshold() override { return fromSetter(&PPParameterSetter::getBrightPassThreshold); }
    int32_t getBloomRadius() override { return fromSetter(&PPParameterSetter::getBloomRadius); }
    float getBloomMix() override { return fromSetter(&PPParameterSetter::getBloomMix); }
    float getGlareAttenuation() override { return fromSetter(&PPParameterSetter::getGlareAttenuation); }
    int32_t getGlareRadius() override { return fromSetter(&PPParameterSetter::getGlareRadius); }
    uint32_t getGlareIterations() override { return fromSetter(&PPParameterSetter::getGlareIterations); }
    float getGlareMix() override { return fromSetter(&PPParameterSetter::getGlareMix); }
    float getStarBrightness() override;
    int32_t getBlurDownsample() override { return fromSetter(&PPParameterSetter::getBlurDownsample); }

    // Stored with no fields of its own.
    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        // The class id stored here is the one used to create the object again, so it has to stay
        // the tweaker's own.
        return ZIO::describePersistent(info, kPPTweakerClass, 1);
    }
    // Nothing is written or read, so the version is ignored. A field added later would need coding
    // here and a way to tell older stored objects apart.
    ZUtils::Result persist(ZIO::Codec*, uint32_t) override { return ZUtils::kSuccess; }
    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }

private:
    // Calls the setter's operation, or answers kFailure without a setter open.
    template <class... Parameters, class... Arguments>
    static ZUtils::Result toSetter(ZUtils::Result (PPParameterSetter::*operation)(Parameters...),
                                   Arguments... arguments)
    {
        // Looked up on every call and held only until return, so the tweaker never keeps the
        // object open. The pointer's reference covers the call below.
        ZUtils::Ptr<PPParameterSetter> setter = ZStore::findNamedObject<PPParameterSetter>("PPParameterSetter");
        // The setter's own result is returned unchanged, so a kFailure can come from the lookup or
        // from the setter itself.
        return setter ? (setter.get()->*operation)(arguments...) : ZUtils::kFailure;
    }

    // Reads through the setter's operation, or 0 without a setter open.
    template <class T>
    static T fromSetter(T (PPParameterSetter::*operation)())
    {
        ZUtils::Ptr<PPParameterSetter> setter = ZStore::findNamedObject<PPParameterSetter>("PPParameterSetter");
        // T{} is 0.0f for the float getters and 0 for the integer ones. A caller cannot tell this
        // from a stored 0, so a getter is no test for whether a setter is open.
        return setter ? (setter.get()->*operation)() : T{};
    }
};

} // namespace HV
