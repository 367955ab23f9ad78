// Each operation finds its object by name, calls it and lets it go: nothing is kept.
#include "PPTweakerImpl.h"

#include "stars/StarField.h"
#include "zio/StoredVersion.h"

namespace HV {

ZUtils::Result PPTweakerImpl::setStarBrightness(float brightness)
{
    ZUtils::Ptr<StarField> stars = ZStore::findNamedObject<StarField>("StarField");
    if (!stars)
        return ZUtils::kFailure;
    stars->setStarBrightness(brightness);
    return ZUtils::kSuccess;
}

float PPTweakerImpl::getStarBrightness()
{
    ZUtils::Ptr<StarField> stars = ZStore::findNamedObject<StarField>("StarField");
    return stars ? stars->getStarBrightness() : 0.0f;
}

} // namespace HV
