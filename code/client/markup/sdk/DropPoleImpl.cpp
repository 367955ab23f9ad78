/*
 * Passes fades on to the pole data and gives that data its two ends: the position transform and a
 * foot node made below it. Loading takes the same path, since onLoaded hands the transform that
 * persist filled in to setPositionTransform.
 */
#include "DropPoleImpl.h"

#include "MarkupList.h"
#include "zio/StoredVersion.h"

namespace HV {

DropPoleImpl::DropPoleImpl(ZUtils::Unknown* outer) : ImplementAggregatable(outer), mPole(CPoleData::kCLSID)
{
    if (!mPole)
        return;
    mPole->setFade(0.0f);
    ZUtils::Ptr<PoleRenderer> renderer(CPoleRenderer::kCLSID);
    if (renderer)
        renderer->addPole(mPole.get());
}

ZUtils::Result DropPoleImpl::setFade(float value)
{
    return mPole ? mPole->setFade(value) : ZUtils::kFailure;
}

ZUtils::Result DropPoleImpl::fadeTo(float target, float seconds)
{
    return mPole ? mPole->fadeTo(target, seconds) : ZUtils::kFailure;
}

ZUtils::Result DropPoleImpl::setPositionTransform(ZScene::Transform* transform)
{
    // Stored before the checks, so persist still codes a transform that has no container. Null
    // clears the member, while the pole data keeps its earlier ends.
    mPositionTransform = transform;
    ZUtils::Ptr<ZScene::Container> container;
    if (!transform || ZUtils::failed(transform->getContainer(container.put())) || !container)
        return ZUtils::kFailure;
    ZMath::Vec3<float> foot;
    transform->getPosition(foot);
    // A point at (3, 5, 2) gets its foot at (3, 0, 2).
    foot.y = 0.0f;

    ZUtils::Ptr<ZScene::Transform> footNode(ZScene::CTransform::kCLSID);
    if (!footNode)
        return ZUtils::kFailure;
    container->addTransientNode(footNode.get());
    ZUtils::Ptr<ZScene::Node> parent;
    uint32_t parentId = 0;
    uint32_t parentSlot = 0;
    // The foot takes the same parent matrix as the point; without it, the copied x and z would be
    // read in another space.
    if (ZUtils::succeeded(transform->getInput(ZScene::kAttrWorldMatrix, 0, parent.put(), &parentId, &parentSlot)) &&
        parent)
        footNode->setInput(ZScene::kAttrWorldMatrix, 0, parent.get(), ZScene::kAttrWorldMatrix, 0);
    footNode->setPosition(foot);
    if (mPole) {
        mPole->setStartTransform(transform);
        mPole->setEndTransform(footNode.get());
    }
    return ZUtils::kSuccess;
}

ZUtils::Result DropPoleImpl::persist(ZIO::Codec* codec, uint32_t)
{
    ZIO::codeObjectLink(codec, "positionTransform_", mPositionTransform, kLinkFlags);
    return ZUtils::kSuccess;
}

ZUtils::Result DropPoleImpl::onLoaded()
{
    // The temporary pointer holds its own reference while the member is assigned from itself.
    setPositionTransform(ZUtils::Ptr<ZScene::Transform>(mPositionTransform).get());
    return ZUtils::kSuccess;
}

} // namespace HV
