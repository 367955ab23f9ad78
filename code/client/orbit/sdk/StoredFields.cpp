#include "StoredFields.h"

#include "zio/StoredLinks.h"
#include "zstore/Storable.h"

namespace HV {

void codeTransform(ZIO::Codec* codec, ZUtils::Ptr<ZScene::Transform>& transform)
{
    ZIO::codeObjectLink(codec, "transform_", transform, 1);
}

void markModified(ZUtils::Unknown* object)
{
    ZUtils::Ptr<ZStore::Storable> stored;
    if (ZUtils::succeeded(stored.query(object)))
        stored->setModified(true);
}

ZUtils::Result handOut(const ZUtils::Ptr<ZScene::Transform>& transform, ZScene::Transform** out)
{
    *out = ZUtils::Ptr<ZScene::Transform>(transform).detach();
    return ZUtils::kSuccess;
}

} // namespace HV
