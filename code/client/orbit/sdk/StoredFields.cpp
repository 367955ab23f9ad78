#include "StoredFields.h"

#include "zstore/Storable.h"

namespace HV {

void codeTransform(ZIO::Codec* codec, ZUtils::Ptr<ZScene::Transform>& transform)
{
    if (codec->isReading()) {
        codec->codeObject("transform_", nullptr, ZScene::Transform::kIID, transform.putVoid(), 1);
        return;
    }
    ZScene::Transform* written = transform.get();
    codec->codeObject("transform_", nullptr, ZScene::Transform::kIID, reinterpret_cast<void**>(&written), 1);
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
