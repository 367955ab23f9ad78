/*
 * Passes updates, bounding boxes, ray tests and node changes between the outer container and the
 * node list. Updates come down through update, which may stop at the frame or radius gate; changes
 * go up through onChildChanged, which holds back repeated reports until the next update.
 * invalidate marks the zone stale through mInvalid and mForceNext, and update clears them.
 * requestUpdate and updateNode can go through the container with mForcedTarget set, so that an
 * update arriving during that call serves just that target.
 */
#include "ZoneImpl.h"

#include <algorithm>

#include "zscenehelp/NewRoot.h"
#include "zscenehelp/ResolveNow.h"
#include "zscenehelp/SceneLog.h"
#include "zutils/LogSite.h"

namespace ZScene {

namespace {

// The default radius: no range test at all.
constexpr float kNoLimit = 3.4028235e38f;
constexpr ZUtils::Result kAlreadyListed = ZUtils::resultCode(0x80000003);

} // namespace

// The nodes go while the object is still a whole ZoneImpl, so a call from the list back to its
// host still reaches the overrides here.
ZoneImpl::~ZoneImpl()
{
    mForcedTarget = nullptr;
    mNodes.clear();
}

// The root takes over the zone's parent matrix, which is how the nodes follow the zone. Before the
// first node there is no root and nothing to place.
void ZoneImpl::placeRoot()
{
    if (mRoot)
        mRoot->setWorldMatrix(*mInput.parentMatrix());
}

void ZoneImpl::update(UpdateContext* context, UpdateState& state, uint32_t flags)
{
    mInvalid = false;
    // A forced update skips the attributes and both gates, and leaves mLastFrame and mForceNext as
    // they were, so the regular update of the frame still runs. The zone itself as target means
    // its whole list.
    if (mForcedTarget) {
        placeRoot();
        if (mForcedTarget.get() == static_cast<Node*>(static_cast<Zone*>(this)))
            mNodes.updateAll(state);
        else
            mNodes.updateNodes(mForcedTarget.get(), state);
        return;
    }
    mReported = false;
    // Set ahead of the gates, so a call that stops at the frame gate still reports whether the
    // attributes want another update.
    state.wantsUpdate = updateAttributes();
    const bool forcedContext = context && context->isForced();
    if (context) {
        // A second call with the same frame number ends here unless the context is forced. Without
        // a context there is no frame to compare and the update goes on.
        if (context->getFrameNumber() == mLastFrame && !forcedContext)
            return;
        mLastFrame = context->getFrameNumber();
    }
    const ZMath::Matrix4f* parent = mInput.parentMatrix();
    // The range test is made only for a zone with a limited radius and a parent matrix other than
    // the shared identity, which is told by its address. A pending mForceNext also passes it.
    if (context && parent != &ZMath::Matrix4f::identity && !forcedContext && !mForceNext && mRadius < kNoLimit &&
        outsideSimulationRange(context, parent->position())) {
        // A zone out of range keeps asking for updates; otherwise it might not be called again
        // when it comes back into range.
        state.wantsUpdate = true;
        return;
    }
    placeRoot();
    // The list gets the same state object and may overwrite the flag, so the attributes' answer is
    // kept and merged in afterwards.
    const bool generated = state.wantsUpdate;
    mNodes.update(context, state, flags | (mForceNext ? NodeList::kForceAll : 0));
    state.wantsUpdate = state.wantsUpdate || generated;
    mForceNext = false;
}

ZUtils::Result ZoneImpl::getBoundingBox(ZMath::Box3f& box, ZMath::Matrix4f& matrix)
{
    const ActiveWhileAlive active(*this);
    return mNodes.getBoundingBox(box, matrix);
}

void ZoneImpl::activate()
{
    activateZone(mNodes);
}

void ZoneImpl::deactivate()
{
    deactivateZone(mNodes);
}

// Besides marking the zone stale, this makes the next full update ignore the radius and pass
// kForceAll to the list.
void ZoneImpl::invalidate()
{
    mInvalid = true;
    mForceNext = true;
    if (mRoot && mRoot->getContainerEntry())
        mNodes.requestUpdate(mRoot->getContainerEntry());
}

void ZoneImpl::requestUpdate()
{
    if (mContainer && mInvalid) {
        mForcedTarget = static_cast<Zone*>(this);
        mContainer->updateNode(this);
        // The target is a counted reference, here to the zone itself. Left set, it would keep the
        // zone alive and send every later update down the forced branch.
        mForcedTarget = nullptr;
    }
}

void ZoneImpl::updateNode(Node* node)
{
    // A stale zone inside a container goes up first, so that the update comes back down through
    // the container with the node as target.
    if (mContainer && mInvalid) {
        mForcedTarget = node;
        mContainer->updateNode(this);
        mForcedTarget = nullptr;
        return;
    }
    if ((!mContainer && mInvalid) || mForceNext) {
        if (mRoot && mRoot->getContainerEntry())
            mNodes.requestUpdate(mRoot->getContainerEntry());
        placeRoot();
    }
    updateWhileActive(node, !isActive());
}

bool ZoneImpl::feedsBinding(Node* node) const
{
    ZUtils::Ptr<ZShell::AttributeProvider> provider;
    if (!node || ZUtils::failed(provider.query(node)))
        return false;
    return mTables.binds(provider.get());
}

// Say a plain change arrives after an update: it is reported with 0 and sets mReported. A second
// plain change stops here. A changed attribute of a bound node still gets through, reported with
// 1, and sets mInvalid, which silences the rest until the next update.
ZUtils::Result ZoneImpl::onChildChanged(Node* child, uint32_t attributesChanged, ContainerEntry* entry)
{
    ZUtils::Result result = mNodes.requestUpdate(entry);
    if (ZUtils::failed(result))
        return result;
    if (mInvalid)
        return ZUtils::kSuccess;
    const bool feeds = attributesChanged && mTables.bindingCount() != 0 && feedsBinding(child);
    if (!mContainer || (mReported && !feeds))
        return ZUtils::kSuccess;
    mInvalid = feeds;
    mReported = true;
    return mContainer->onChildChanged(this, feeds ? 1 : 0, mEntry);
}

ZUtils::Result ZoneImpl::inputChanged(Node*, Node* oldSource, Node* newSource, ContainerEntry* entry)
{
    return mNodes.inputChanged(oldSource, newSource, entry);
}

ZUtils::Result ZoneImpl::addNode(Node* node)
{
    ZUtils::Result result = ensureRoot();
    if (ZUtils::succeeded(result))
        result = mNodes.addNode(node, false);
    if (ZUtils::succeeded(result))
        markModified(static_cast<Zone*>(this));
    return result;
}

// Unlike addNode, this does not mark the zone as modified.
ZUtils::Result ZoneImpl::addTransientNode(Node* node)
{
    ZUtils::Result result = ensureRoot();
    return ZUtils::succeeded(result) ? mNodes.addNode(node, true) : result;
}

ZUtils::Result ZoneImpl::removeNode(Node* node)
{
    ZUtils::Ptr<Overlappable> overlappable;
    // Membership has to be asked before the removal, because afterwards the list no longer holds
    // the node.
    if (node && ZUtils::succeeded(overlappable.query(node)) && mNodes.holds(node)) {
        auto listed = findPropagated(overlappable.get());
        if (listed != mPropagate.end()) {
            mPropagate.erase(listed);
            if (mContainer && isActive())
                mContainer->removeSubtreeListener(overlappable.get());
        }
    }
    bool persistedWent = false;
    ZUtils::Result result = mNodes.removeNode(node, &persistedWent);
    if (ZUtils::failed(result))
        return result;
    // Nodes that left with it (they read it) leave the propagate list as well.
    for (size_t i = mPropagate.size(); i-- > 0;) {
        ZUtils::Ptr<Node> member;
        if (ZUtils::succeeded(member.query(mPropagate[i].get())) && mNodes.holds(member.get()))
            continue;
        // This reference keeps the member alive after the erase, for the call to the container.
        // The loop runs backwards, so erasing shifts only entries already visited.
        ZUtils::Ptr<Overlappable> gone = mPropagate[i];
        mPropagate.erase(mPropagate.begin() + ptrdiff_t(i));
        if (mContainer && isActive())
            mContainer->removeSubtreeListener(gone.get());
    }
    if (persistedWent)
        markModified(static_cast<Zone*>(this));
    return ZUtils::kSuccess;
}

// The request climbs from container to container; the outermost zone, which has none, tracks the
// overlap itself. An object that is null or not Overlappable is ignored with success.
ZUtils::Result ZoneImpl::addSubtreeListener(ZUtils::Unknown* overlappable)
{
    if (mContainer)
        return mContainer->addSubtreeListener(overlappable);
    ZUtils::Ptr<Overlappable> other;
    if (!overlappable || ZUtils::failed(other.query(overlappable)))
        return ZUtils::kSuccess;
    return trackOverlap(other.get());
}

ZUtils::Result ZoneImpl::removeSubtreeListener(ZUtils::Unknown* overlappable)
{
    if (mContainer)
        return mContainer->removeSubtreeListener(overlappable);
    ZUtils::Ptr<Overlappable> other;
    if (!overlappable || ZUtils::failed(other.query(overlappable)))
        return ZUtils::kSuccess;
    return untrackOverlap(other.get());
}

// A node already on the list gets kAlreadyListed before its membership is checked; a new one must
// be held by this zone.
ZUtils::Result ZoneImpl::addListener(Node* node)
{
    ZUtils::Ptr<Overlappable> overlappable;
    if (!node || ZUtils::failed(overlappable.query(node)))
        return ZUtils::raiseError(kNotAChild, nullptr, sceneCategory().id());
    if (findPropagated(overlappable.get()) != mPropagate.end())
        return kAlreadyListed;
    if (!mNodes.holds(node))
        return ZUtils::raiseError(kNotAChild, nullptr, sceneCategory().id());
    listPropagated(overlappable.get(), isActive());
    return ZUtils::kSuccess;
}

ZUtils::Result ZoneImpl::removeListener(Node* node)
{
    return unlistPropagated(node, isActive());
}

ZUtils::Result ZoneImpl::setRenderList(RenderList* list)
{
    mNodes.setRenderList(list);
    markModified(static_cast<Zone*>(this));
    return ZUtils::kSuccess;
}

ZUtils::Result ZoneImpl::intersect(const ZMath::Rayf& ray, uint32_t flags, IntersectionFilter* filter,
                                   Intersection** out)
{
    return mNodes.intersect(ray, flags, filter, *mInput.parentMatrix(), out);
}

ZUtils::Result ZoneImpl::setOverlaps(bool overlaps)
{
    mOverlaps = overlaps;
    markModified(static_cast<Zone*>(this));
    return ZUtils::kSuccess;
}

ZUtils::Result ZoneImpl::nodeListChanged()
{
    // This goes straight to the container, past the mReported gate of onChildChanged, and the
    // container's result is not passed on.
    if (mContainer)
        mContainer->onChildChanged(this, 0, mEntry);
    return ZUtils::kSuccess;
}

} // namespace ZScene
