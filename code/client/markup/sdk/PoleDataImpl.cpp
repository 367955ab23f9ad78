#include "PoleDataImpl.h"

namespace HV {

ZUtils::Result PoleDataImpl::setStartTransform(ZScene::Transform* transform)
{
    mStart = transform;
    return ZUtils::kSuccess;
}

ZUtils::Result PoleDataImpl::setEndTransform(ZScene::Transform* transform)
{
    mEnd = transform;
    return ZUtils::kSuccess;
}

ZUtils::Result PoleDataImpl::getStartTransform(ZScene::Transform** out)
{
    *out = ZUtils::Ptr<ZScene::Transform>(mStart).detach();
    return ZUtils::kSuccess;
}

ZUtils::Result PoleDataImpl::getEndTransform(ZScene::Transform** out)
{
    *out = ZUtils::Ptr<ZScene::Transform>(mEnd).detach();
    return ZUtils::kSuccess;
}

} // namespace HV
