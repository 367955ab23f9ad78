/*
 * Keeps the bubble's markups in the order added, duplicates included, and stores its transform
 * link, radius and markup group in that fixed order.
 */
#include "BubbleImpl.h"
#include "zio/StoredVersion.h"

namespace HV {

ZUtils::Result BubbleImpl::addMarkup(Markup* markup)
{
    mMarkups.emplace_back(markup);
    return ZUtils::kSuccess;
}

ZUtils::Result BubbleImpl::persist(ZIO::Codec* codec, uint32_t)
{
    ZIO::codeObjectLink(codec, "positionTransform_", mPositionTransform, kLinkFlags);
    codec->codeFloat("radius", &mRadius);
    codeMarkups(codec, mMarkups);
    return ZUtils::kSuccess;
}

} // namespace HV
