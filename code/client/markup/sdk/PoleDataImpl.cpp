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
    return ZUtils::handOut(mStart, out);
}

ZUtils::Result PoleDataImpl::getEndTransform(ZScene::Transform** out)
{
    return ZUtils::handOut(mEnd, out);
}

} // namespace HV
