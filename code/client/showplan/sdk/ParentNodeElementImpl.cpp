// The parent node element: its nodes, the re-parenting and its stored form.
#include "ParentNodeElementImpl.h"

#include "zio/StoredVersion.h"
#include "zscene/Node.h"
#include "zscenehelp/CodedReference.h"

namespace HV {

// The copied pointer adds a reference and detach passes it to the caller, who must release it. The
// result is null when no node is set.
ZUtils::Result ParentNodeElementImpl::getNode1(ZScene::Node** out)
{
    *out = ZUtils::Ptr<ZScene::Node>(mNode1).detach();
    return ZUtils::kSuccess;
}

ZUtils::Result ParentNodeElementImpl::getNode2(ZScene::Node** out)
{
    *out = ZUtils::Ptr<ZScene::Node>(mNode2).detach();
    return ZUtils::kSuccess;
}

ZUtils::Result ParentNodeElementImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    if (version != 1)
        return ZUtils::kFailure;
    persistBase(codec, false);
    ZUtils::Result result = ZScene::codeHeldObject(codec, "node1", mNode1, 4);
    if (ZUtils::failed(result))
        return result;
    return ZScene::codeHeldObject(codec, "node2", mNode2, 4);
}

// Without a node 2, node 1 still leaves its container and its parent input is given a null source.
ZUtils::Result ParentNodeElementImpl::start()
{
    if (!mNode1)
        return ZUtils::kFailure;
    ZUtils::Ptr<ZScene::Container> ownContainer, targetContainer;
    mNode1->getContainer(ownContainer.put());
    if (mNode2)
        mNode2->getContainer(targetContainer.put());
    // Nodes already sharing a container stay there, and only the input is bound.
    const bool sameContainer = targetContainer && ownContainer.get() == targetContainer.get();
    // Node 1 leaves its old container before it enters the new one; mNode1 keeps it alive in
    // between.
    if (ownContainer && !sameContainer)
        ownContainer->removeNode(mNode1.get());
    if (!sameContainer && targetContainer)
        targetContainer->addTransientNode(mNode1.get());
    mNode1->setInput(ZScene::kAttrWorldMatrix, 0, mNode2.get(), ZScene::kAttrWorldMatrix, 0);
    return ZUtils::kSuccess;
}

} // namespace HV
