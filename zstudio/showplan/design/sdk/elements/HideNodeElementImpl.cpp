// The hide-node element: its settings, its action and its stored form.
#include "HideNodeElementImpl.h"

namespace ZShowPlan {

ZUtils::Result HideNodeElementImpl::setHide(bool hide)
{
    if (hide != mHide) {
        mHide = hide;
        modified();
    }
    return ZUtils::kSuccess;
}

ZUtils::Result HideNodeElementImpl::getNode(ZScene::Node** out)
{
    *out = ZUtils::Ptr<ZScene::Node>(mNode).detach();
    return ZUtils::kSuccess;
}

ZUtils::Result HideNodeElementImpl::setNode(ZScene::Node* node)
{
    if (node == mNode.get())
        return ZUtils::kSuccess;
    mNode = node;
    modified();
    return ZUtils::kSuccess;
}

ZUtils::Result HideNodeElementImpl::getPersistentInfo(ZIO::PersistentInfo* info)
{
    *info = {kCLSID, 1};
    return ZUtils::kSuccess;
}

ZUtils::Result HideNodeElementImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    if (version != 1)
        return ZUtils::kFailure;
    persistBase(codec, false);
    uint8_t hide = mHide ? 1 : 0;
    ZUtils::Result result = codec->codeUInt8("hide", &hide);
    if (ZUtils::failed(result))
        return result;
    if (codec->isReading()) {
        mHide = hide != 0;
        return codec->codeObject("node", nullptr, ZScene::Node::kIID, mNode.putVoid(), 4);
    }
    ZScene::Node* node = mNode.get();
    return codec->codeObject("node", nullptr, ZScene::Node::kIID, reinterpret_cast<void**>(&node), 4);
}

ZUtils::Result HideNodeElementImpl::start()
{
    if (!mNode)
        return ZUtils::kFailure;
    ZUtils::Ptr<ZScene::Container> container;
    mNode->getContainer(container.put());
    if (!container)
        return ZUtils::kSuccess;
    return mHide ? container->releaseRenderable(mNode.get()) : container->refreshRenderable(mNode.get());
}

} // namespace ZShowPlan
