// Each operation finds its object by name, calls it and lets it go: nothing is kept.
#include "PPTweakerImpl.h"

#include "misc/PPParameterSetter.h"
#include "stars/StarField.h"
#include "zstore/DatabaseManager.h"

namespace HV {

namespace {

template <class I>
ZUtils::Ptr<I> named(const char* name)
{
    ZStore::CDatabaseManager databases;
    ZUtils::Ptr<I> object;
    if (databases)
        databases->getObjectByName(name, I::kIID, object.putVoid());
    return object;
}

// Calls the setter's operation, or answers kFailure without a setter open.
template <class... Parameters, class... Arguments>
ZUtils::Result toSetter(ZUtils::Result (PPParameterSetter::*operation)(Parameters...), Arguments... arguments)
{
    ZUtils::Ptr<PPParameterSetter> setter = named<PPParameterSetter>("PPParameterSetter");
    return setter ? (setter.get()->*operation)(arguments...) : ZUtils::kFailure;
}

// Reads through the setter's operation, or 0 without a setter open.
template <class T>
T fromSetter(T (PPParameterSetter::*operation)())
{
    ZUtils::Ptr<PPParameterSetter> setter = named<PPParameterSetter>("PPParameterSetter");
    return setter ? (setter.get()->*operation)() : T{};
}

} // namespace

ZUtils::Result PPTweakerImpl::setDesiredLuminance(float luminance)
{
    return toSetter(&PPParameterSetter::setDesiredLuminance, luminance);
}

ZUtils::Result PPTweakerImpl::setBrightPassThreshold(float threshold)
{
    return toSetter(&PPParameterSetter::setBrightPassThreshold, threshold);
}

ZUtils::Result PPTweakerImpl::setBloomRadius(int32_t radius)
{
    return toSetter(&PPParameterSetter::setBloomRadius, radius);
}

ZUtils::Result PPTweakerImpl::setBloomMix(float mix)
{
    return toSetter(&PPParameterSetter::setBloomMix, mix);
}

ZUtils::Result PPTweakerImpl::setGlareAttenuation(float attenuation)
{
    return toSetter(&PPParameterSetter::setGlareAttenuation, attenuation);
}

ZUtils::Result PPTweakerImpl::setGlareRadius(int32_t radius)
{
    return toSetter(&PPParameterSetter::setGlareRadius, radius);
}

ZUtils::Result PPTweakerImpl::setGlareIterations(uint32_t iterations)
{
    return toSetter(&PPParameterSetter::setGlareIterations, iterations);
}

ZUtils::Result PPTweakerImpl::setGlareMix(float mix)
{
    return toSetter(&PPParameterSetter::setGlareMix, mix);
}

ZUtils::Result PPTweakerImpl::setStarBrightness(float brightness)
{
    ZUtils::Ptr<StarField> stars = named<StarField>("StarField");
    if (!stars)
        return ZUtils::kFailure;
    stars->setStarBrightness(brightness);
    return ZUtils::kSuccess;
}

ZUtils::Result PPTweakerImpl::setBlurDownsample(int32_t downsample)
{
    return toSetter(&PPParameterSetter::setBlurDownsample, downsample);
}

float PPTweakerImpl::getDesiredLuminance()
{
    return fromSetter(&PPParameterSetter::getDesiredLuminance);
}

float PPTweakerImpl::getBrightPassThreshold()
{
    return fromSetter(&PPParameterSetter::getBrightPassThreshold);
}

int32_t PPTweakerImpl::getBloomRadius()
{
    return fromSetter(&PPParameterSetter::getBloomRadius);
}

float PPTweakerImpl::getBloomMix()
{
    return fromSetter(&PPParameterSetter::getBloomMix);
}

float PPTweakerImpl::getGlareAttenuation()
{
    return fromSetter(&PPParameterSetter::getGlareAttenuation);
}

int32_t PPTweakerImpl::getGlareRadius()
{
    return fromSetter(&PPParameterSetter::getGlareRadius);
}

uint32_t PPTweakerImpl::getGlareIterations()
{
    return fromSetter(&PPParameterSetter::getGlareIterations);
}

float PPTweakerImpl::getGlareMix()
{
    return fromSetter(&PPParameterSetter::getGlareMix);
}

float PPTweakerImpl::getStarBrightness()
{
    ZUtils::Ptr<StarField> stars = named<StarField>("StarField");
    return stars ? stars->getStarBrightness() : 0.0f;
}

int32_t PPTweakerImpl::getBlurDownsample()
{
    return fromSetter(&PPParameterSetter::getBlurDownsample);
}

ZUtils::Result PPTweakerImpl::getPersistentInfo(ZIO::PersistentInfo* info)
{
    info->clsid = kPPTweakerClass;
    info->version = 1;
    return ZUtils::kSuccess;
}

} // namespace HV
