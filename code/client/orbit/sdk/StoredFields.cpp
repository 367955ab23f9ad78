#include "StoredFields.h"

#include "zio/StoredLinks.h"

namespace HV {

void codeTransform(ZIO::Codec* codec, ZUtils::Ptr<ZScene::Transform>& transform)
{
    ZIO::codeObjectLink(codec, "transform_", transform, 1);
}

ZUtils::Result handOut(const ZUtils::Ptr<ZScene::Transform>& transform, ZScene::Transform** out)
{
    *out = ZUtils::Ptr<ZScene::Transform>(transform).detach();
    return ZUtils::kSuccess;
}

} // namespace HV
