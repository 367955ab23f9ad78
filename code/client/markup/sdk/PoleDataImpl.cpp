#include "PoleDataImpl.h"

#include "TickedFade.h"

namespace HV {

PoleDataImpl::PoleDataImpl(ZUtils::Unknown* outer) : ImplementAggregatable(outer)
{
    listenToTicks(this);
}

PoleDataImpl::~PoleDataImpl()
{
    stopListeningToTicks(this);
}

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

ZUtils::Result PoleDataImpl::setFade(float value)
{
    mFade.set(value);
    return ZUtils::kSuccess;
}

ZUtils::Result PoleDataImpl::fadeTo(float target, float seconds)
{
    mFade.fadeTo(target, seconds);
    return ZUtils::kSuccess;
}

ZUtils::Result PoleDataImpl::tick(ZMessage::TickBroadcaster*, uint32_t, float seconds)
{
    mFade.step(seconds);
    return ZUtils::kSuccess;
}

ZUtils::Result PoleDataImpl::getPersistentInfo(ZIO::PersistentInfo* info)
{
    info->clsid = CPoleData::kCLSID;
    info->version = 1;
    return ZUtils::kSuccess;
}

} // namespace HV
