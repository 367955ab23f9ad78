/*
 * Gives the orbit classes one stored name and flag for their transform.
 */
#include "StoredFields.h"

#include "zio/StoredLinks.h"

namespace HV {

void codeTransform(ZIO::Codec* codec, ZUtils::Ptr<ZScene::Transform>& transform)
{
    ZIO::codeObjectLink(codec, "transform_", transform, 1);
}

} // namespace HV
