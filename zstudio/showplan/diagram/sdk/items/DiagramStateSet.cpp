#include "DiagramStateSet.h"

namespace ZStudio {

void DiagramStateSet::setZone(ZScene::Container* zone)
{
    // The look before the transform it hangs from.
    show(mCurrent.get(), false);
    show(mExtra.get(), false);
    mZone = zone;
    show(mExtra.get(), true);
    show(mCurrent.get(), true);
}

void DiagramStateSet::show(ZScene::Node* node, bool shown)
{
    if (!node || !mZone)
        return;
    // A zone takes out with a node every node placed by it: a look may be gone with
    // the transform it hangs from.
    ZUtils::Ptr<ZScene::Container> container;
    node->getContainer(container.put());
    const bool inZone = container.get() == static_cast<ZScene::Container*>(mZone.get());
    if (shown && !inZone)
        mZone->addNode(node);
    else if (!shown && inZone)
        mZone->removeNode(node);
}

void DiagramStateSet::setEntry(uint32_t state, ZScene::Node* node)
{
    if (state >= 3)
        return;
    mEntries[state] = node;
    if (state == mState)
        select(mState);
}

void DiagramStateSet::setExtra(ZScene::Node* node)
{
    show(mExtra.get(), false);
    mExtra = node;
    show(mExtra.get(), true);
}

void DiagramStateSet::select(uint32_t state)
{
    mState = state;
    ZScene::Node* next = state < 3 ? mEntries[state].get() : nullptr;
    if (next == mCurrent.get())
        return;
    show(mCurrent.get(), false);
    mCurrent = next;
    show(mCurrent.get(), true);
}

void DiagramStateSet::releaseAll()
{
    show(mCurrent.get(), false);
    show(mExtra.get(), false);
    mCurrent = nullptr;
    mExtra = nullptr;
    for (ZUtils::Ptr<ZScene::Node>& entry : mEntries)
        entry = nullptr;
}

} // namespace ZStudio
