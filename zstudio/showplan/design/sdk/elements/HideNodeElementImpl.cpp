// The hide-node element: its action and its stored form.
#include "HideNodeElementImpl.h"

namespace ZShowPlan {

// Stores the hide flag ahead of the node, and at the start has the node's container release or
// refresh it for rendering.
ZUtils::Result HideNodeElementImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    return persistTarget(codec, version, "node", [&] {
        // The flag travels as one byte: true is written as 1, and any nonzero byte reads back as
        // true.
        uint8_t hide = mHide ? 1 : 0;
        ZUtils::Result result = codec->codeUInt8("hide", &hide);
        if (ZUtils::succeeded(result) && codec->isReading())
            mHide = hide != 0;
        return result;
    });
}

ZUtils::Result HideNodeElementImpl::start()
{
    if (!mTarget)
        return ZUtils::kFailure;
    ZUtils::Ptr<ZScene::Container> container;
    mTarget->getContainer(container.put());
    if (!container)
        return ZUtils::kSuccess;
    return mHide ? container->releaseRenderable(mTarget.get()) : container->refreshRenderable(mTarget.get());
}

} // namespace ZShowPlan
