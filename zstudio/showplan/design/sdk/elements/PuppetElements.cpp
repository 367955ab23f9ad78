// The puppet-mode and puppet-stop elements.
#include "PuppetElements.h"

namespace ZShowPlan {

ZUtils::Result PuppetModeElementImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    return persistTarget(codec, version, "puppet", [&] { return codec->codeUInt32("mode", &mMode); });
}

ZUtils::Result PuppetModeElementImpl::start()
{
    // mMode starts as kNoMode and returns to it when the puppet is replaced, so a new puppet needs
    // setMode before this can succeed.
    if (!mTarget || mMode == kNoMode)
        return ZUtils::kFailure;
    // The answer of setExecuting is dropped, so the caller sees just what setMode returns.
    if (!mTarget->isExecuting())
        mTarget->setExecuting(true);
    return mTarget->setMode(mMode);
}

ZUtils::Result PuppetStopElementImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    return persistTarget(codec, version, "puppet", [&] { return codec->codeBool("stop", &mStop); });
}

ZUtils::Result PuppetStopElementImpl::start()
{
    if (!mTarget)
        return ZUtils::kFailure;
    return mTarget->setExecuting(!mStop);
}

} // namespace ZShowPlan
