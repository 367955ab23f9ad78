// The puppet-mode and puppet-stop elements.
#include "PuppetElements.h"

namespace ZShowPlan {

namespace {

ZUtils::Result persistPuppet(ZIO::Codec* codec, ZUtils::Ptr<ZAnimation::Puppet>& puppet)
{
    if (codec->isReading())
        return codec->codeObject("puppet", nullptr, ZAnimation::Puppet::kIID, puppet.putVoid(), 4);
    ZAnimation::Puppet* held = puppet.get();
    return codec->codeObject("puppet", nullptr, ZAnimation::Puppet::kIID, reinterpret_cast<void**>(&held), 4);
}

} // namespace

ZUtils::Result PuppetModeElementImpl::setMode(uint32_t mode)
{
    if (mode != mMode) {
        mMode = mode;
        modified();
    }
    return ZUtils::kSuccess;
}

ZUtils::Result PuppetModeElementImpl::getPuppet(ZAnimation::Puppet** out)
{
    *out = ZUtils::Ptr<ZAnimation::Puppet>(mPuppet).detach();
    return ZUtils::kSuccess;
}

ZUtils::Result PuppetModeElementImpl::setPuppet(ZAnimation::Puppet* puppet)
{
    if (puppet == mPuppet.get())
        return ZUtils::kSuccess;
    mPuppet = puppet;
    mMode = kNoMode;
    modified();
    return ZUtils::kSuccess;
}

ZUtils::Result PuppetModeElementImpl::getPersistentInfo(ZIO::PersistentInfo* info)
{
    *info = {kCLSID, 1};
    return ZUtils::kSuccess;
}

ZUtils::Result PuppetModeElementImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    if (version != 1)
        return ZUtils::kFailure;
    persistBase(codec, false);
    ZUtils::Result result = codec->codeUInt32("mode", &mMode);
    if (ZUtils::succeeded(result))
        result = persistPuppet(codec, mPuppet);
    return ZUtils::failed(result) ? result : ZUtils::kSuccess;
}

ZUtils::Result PuppetModeElementImpl::start()
{
    if (!mPuppet || mMode == kNoMode)
        return ZUtils::kFailure;
    if (!mPuppet->isExecuting())
        mPuppet->setExecuting(true);
    return mPuppet->setMode(mMode);
}

ZUtils::Result PuppetStopElementImpl::setStop(bool stop)
{
    if (stop != mStop) {
        mStop = stop;
        modified();
    }
    return ZUtils::kSuccess;
}

ZUtils::Result PuppetStopElementImpl::getPuppet(ZAnimation::Puppet** out)
{
    *out = ZUtils::Ptr<ZAnimation::Puppet>(mPuppet).detach();
    return ZUtils::kSuccess;
}

ZUtils::Result PuppetStopElementImpl::setPuppet(ZAnimation::Puppet* puppet)
{
    if (puppet == mPuppet.get())
        return ZUtils::kSuccess;
    mPuppet = puppet;
    modified();
    return ZUtils::kSuccess;
}

ZUtils::Result PuppetStopElementImpl::getPersistentInfo(ZIO::PersistentInfo* info)
{
    *info = {kCLSID, 1};
    return ZUtils::kSuccess;
}

ZUtils::Result PuppetStopElementImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    if (version != 1)
        return ZUtils::kFailure;
    persistBase(codec, false);
    int8_t stop = mStop ? 1 : 0;
    ZUtils::Result result = codec->codeInt8("stop", &stop);
    if (ZUtils::failed(result))
        return result;
    if (codec->isReading())
        mStop = stop != 0;
    result = persistPuppet(codec, mPuppet);
    return ZUtils::failed(result) ? result : ZUtils::kSuccess;
}

ZUtils::Result PuppetStopElementImpl::start()
{
    if (!mPuppet)
        return ZUtils::kFailure;
    return mPuppet->setExecuting(!mStop);
}

} // namespace ZShowPlan
