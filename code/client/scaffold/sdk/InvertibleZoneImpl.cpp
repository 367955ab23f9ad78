/*
 * Passes updates, changes and queries between the zone's container and its node list. A child's
 * change is queued in the list and reported upwards, and the container later answers with
 * update(), which works through the list at most once per frame unless forced. When the container
 * has to go first, requestUpdate and updateNode set mUpdatingFor and call the container, whose
 * call back into update() then does just that piece of work. mForcedByContainer marks that state,
 * and mFullUpdatePending makes the next pass a full one. Operations that need the root make it
 * through ensureRoot.
 */
#include "InvertibleZoneImpl.h"

#include <math.h>

#include "zscene/CloneContext.h"
#include "zscene/RenderList.h"
#include "zscenehelp/MakeClone.h"
#include "zscenehelp/ResolveNow.h"
#include "zstore/DatabaseManager.h"
#include "zutils/LogSite.h"

namespace HV {

InvertibleZoneImpl::InvertibleZoneImpl(ZUtils::Unknown* outer)
    : ZoneBase(outer), mNodes(this, static_cast<NodeListUser*>(this))
{}

InvertibleZoneImpl::~InvertibleZoneImpl()
{
    // Emptied here while all members still exist; left to member destruction, the list would go
    // after mUpdatingFor and the flags declared behind it.
    mNodes.clear();
}

void InvertibleZoneImpl::update(ZScene::UpdateContext* context, ZScene::UpdateState& state, uint32_t flags)
{
    mForcedByContainer = false;
    // This call comes from requestUpdate or updateNode by way of the container. It serves that
    // request alone and leaves the frame number and the pending full update untouched, so the
    // regular update of the frame still runs.
    if (mUpdatingFor) {
        if (mUpdatingFor.get() == static_cast<ZScene::Node*>(static_cast<ZScene::Zone*>(this)))
            mNodes.updateChanged(state);
        else
            mNodes.forceUpdate(mUpdatingFor.get(), state);
        return;
    }
    mChangeReported = false;
    state.wantsUpdate = hasAttributes() && updateAttributes();
    const bool forced = context->isForced();
    // A second unforced call in frame 12 stops here with the attributes updated but the nodes left
    // alone. A pending full update stays pending.
    if (context->getFrameNumber() == mLastFrame && !forced)
        return;
    mLastFrame = context->getFrameNumber();
    // Out of range, the nodes are skipped but wantsUpdate stays true, so that the zone is asked
    // again and can notice when it is back in range. A pending full update ignores the range, as
    // does a zone without a parent matrix, which has no position to measure from.
    if (hasParent() && !forced && !mFullUpdatePending &&
        outsideSimulationRange(context, mInput.parentMatrix()->position())) {
        state.wantsUpdate = true;
        return;
    }
    // The node list writes to the same state, so the attributes' wish for another update is kept
    // aside and merged back.
    const bool generated = state.wantsUpdate;
    mNodes.update(context, state, flags | (mFullUpdatePending ? 1u : 0u));
    state.wantsUpdate = state.wantsUpdate || generated;
    mFullUpdatePending = false;
}

ZUtils::Result InvertibleZoneImpl::getBoundingBox(ZMath::Box3f& box, ZMath::Matrix4f& matrix)
{
    const ActiveWhileAlive active(*this);
    mNodes.boundingBox(box, matrix);
    return ZUtils::kSuccess;
}

void InvertibleZoneImpl::activate()
{
    activateZone(mNodes);
}

void InvertibleZoneImpl::deactivate()
{
    deactivateZone(mNodes);
}

// Follows the attachments from the root to the invertible that hangs on nothing. With A under the
// root and B under A, this is the root itself; after B is inverted the root hangs on A and A on B,
// and the result is B. Null if there is no root.
ZUtils::Ptr<ZScene::Node> InvertibleZoneImpl::chainEnd()
{
    ZUtils::Ptr<Invertible> current;
    current.query(mRoot.get());
    while (current) {
        ZUtils::Ptr<Invertible> next;
        current->getAttachedTo(next.put());
        if (!next)
            break;
        current = std::move(next);
    }
    ZUtils::Ptr<ZScene::Node> node;
    if (current)
        node.query(current.get());
    return node;
}

void InvertibleZoneImpl::invalidate()
{
    mForcedByContainer = true;
    mFullUpdatePending = true;
    if (!mRoot)
        return;
    // World matrices are built from the attachment's, so the update has to start at the invertible
    // that hangs on nothing.
    if (ZUtils::Ptr<ZScene::Node> end = chainEnd())
        mNodes.requestUpdate(end.get(), end->getContainerEntry());
}

void InvertibleZoneImpl::requestUpdate()
{
    if (!mContainer || !mForcedByContainer)
        return;
    // Naming the zone itself makes update() run updateChanged instead of a full pass. The mark
    // must be cleared afterwards, or the next regular update would be taken for this request.
    mUpdatingFor = static_cast<ZScene::Zone*>(this);
    mContainer->updateNode(this);
    mUpdatingFor = nullptr;
}

void InvertibleZoneImpl::updateNode(ZScene::Node* node)
{
    // The container brings the zone up to date first, and update() then forces this one node.
    if (mContainer && mForcedByContainer) {
        mUpdatingFor = node;
        mContainer->updateNode(this);
        mUpdatingFor = nullptr;
        return;
    }
    if ((mForcedByContainer || mFullUpdatePending) && mRoot) {
        if (ZUtils::Ptr<ZScene::Node> end = chainEnd())
            mNodes.requestUpdate(end.get(), end->getContainerEntry());
    }
    const ActiveWhileAlive active(*this);
    ZScene::UpdateState state;
    mNodes.forceUpdate(node, state);
}

ZUtils::Result InvertibleZoneImpl::onChildChanged(ZScene::Node* child, uint32_t force, ZScene::ContainerEntry* entry)
{
    ZUtils::Result result = mNodes.requestUpdate(child, entry);
    if (ZUtils::failed(result))
        return result;
    // The container already knows that it must update the zone first, so another report would add
    // nothing.
    if (mForcedByContainer)
        return ZUtils::kSuccess;
    bool bound = false;
    if (force && mTables.bindingCount() != 0) {
        ZUtils::Ptr<ZShell::AttributeProvider> provider;
        bound = ZUtils::succeeded(provider.query(child)) && mTables.binds(provider.get());
    }
    // Unbound changes are reported once until the next update: three in a row give one report with
    // force 0. A forced change of a child that the tables bind is still reported, with force 1.
    // Both flags are set before the call so that a container calling straight back sees them.
    if (mContainer && (!mChangeReported || bound)) {
        mChangeReported = true;
        mForcedByContainer = bound;
        mContainer->onChildChanged(this, bound ? 1 : 0, mEntry);
    }
    return ZUtils::kSuccess;
}

ZUtils::Result InvertibleZoneImpl::ensureRoot()
{
    if (mRoot)
        return ZUtils::kSuccess;
    ZStore::CDatabaseManager manager;
    ZUtils::Ptr<ZScene::Node> root;
    ZUtils::Result result = manager ? manager->createObject(static_cast<ZScene::Zone*>(this), nullptr,
                                                            CInvertibleRoot::kCLSID, ZScene::Node::kIID, root.putVoid())
                                    : root.create(CInvertibleRoot::kCLSID);
    if (ZUtils::failed(result) || !root)
        return ZUtils::failed(result) ? result : ZUtils::kFailure;
    // Stored before the add, so that a call back into the zone would find this root and not make a
    // second one.
    mRoot = root;
    return mNodes.add(root.get(), false);
}

ZUtils::Result InvertibleZoneImpl::addOne(ZScene::Node* node, bool transient)
{
    ZUtils::Result result = ensureRoot();
    if (ZUtils::failed(result))
        return result;
    return mNodes.add(node, transient);
}

ZUtils::Result InvertibleZoneImpl::getNodes(ZUtils::UnknownCollector** out)
{
    *out = nullptr;
    ZUtils::Result result = ensureRoot();
    return ZUtils::failed(result) ? result : mNodes.nodes(out);
}

ZUtils::Result InvertibleZoneImpl::getRoot(ZScene::Node** out)
{
    *out = nullptr;
    ZUtils::Result result = ensureRoot();
    if (ZUtils::failed(result))
        return result;
    *out = mRoot.get();
    mRoot->addRef();
    return ZUtils::kSuccess;
}

ZUtils::Result InvertibleZoneImpl::removeNode(ZScene::Node* node)
{
    // A node that leaves leaves the propagation marks too, active or not; only an active
    // zone has it registered with its container.
    ZUtils::Ptr<ZScene::Overlappable> overlappable;
    if (node && ZUtils::succeeded(overlappable.query(node))) {
        auto listed = findPropagated(overlappable.get());
        if (listed != mPropagate.end()) {
            mPropagate.erase(listed);
            if (isActive() && mContainer)
                mContainer->removeSubtreeListener(overlappable.get());
        }
    }
    bool storedRemoved = false;
    ZUtils::Result result = mNodes.remove(node, storedRemoved);
    if (ZUtils::failed(result))
        return result;
    // Forgotten here so that the next ensureRoot makes a new root.
    if (node == mRoot.get())
        mRoot = nullptr;
    if (storedRemoved)
        ZScene::markModified(static_cast<ZScene::Zone*>(this));
    return ZUtils::kSuccess;
}

ZUtils::Result InvertibleZoneImpl::addSubtreeListener(ZUtils::Unknown* overlappable)
{
    // Passed up from zone to zone; the outermost one, having no container, keeps the object in its
    // own list.
    if (mContainer)
        return mContainer->addSubtreeListener(overlappable);
    mNodes.addImposter(overlappable);
    return ZUtils::kSuccess;
}

ZUtils::Result InvertibleZoneImpl::removeSubtreeListener(ZUtils::Unknown* overlappable)
{
    if (mContainer)
        return mContainer->removeSubtreeListener(overlappable);
    mNodes.removeImposter(overlappable);
    return ZUtils::kSuccess;
}

ZUtils::Result InvertibleZoneImpl::addListener(ZScene::Node* child)
{
    ZUtils::Ptr<ZScene::Overlappable> overlappable;
    if (!child || ZUtils::failed(overlappable.query(child)))
        return ZUtils::raiseError(ZScene::kNotAChild);
    if (findPropagated(overlappable.get()) != mPropagate.end()) {
        Z_LOG_ERROR("scaffold", "Node already marked for overlap propagation");
        return ZUtils::kInvalidData;
    }
    auto* entry = static_cast<NodeList::Entry*>(child->getContainerEntry());
    // The entry is only compared, not followed, until it is found in this zone's list; a child of
    // another container is refused here.
    if (!entry || std::find(mNodes.entries().begin(), mNodes.entries().end(), entry) == mNodes.entries().end())
        return ZUtils::raiseError(ZScene::kNotAChild);
    listPropagated(overlappable.get(), isActive());
    return ZUtils::kSuccess;
}

ZUtils::Result InvertibleZoneImpl::removeListener(ZScene::Node* child)
{
    return unlistPropagated(child, isActive());
}

ZUtils::Result InvertibleZoneImpl::setRenderList(ZScene::RenderList* list)
{
    mNodes.setRenderList(list);
    return ZUtils::kSuccess;
}

ZUtils::Result InvertibleZoneImpl::clone(ZScene::CloneContext* context, ZUtils::Unknown** copy)
{
    return ZScene::cloneWith<InvertibleZoneImpl>(context, CInvertibleZone::kCLSID, static_cast<ZScene::Zone*>(this),
                                                 copy, [&](InvertibleZoneImpl& other, ZScene::Zone* made) {
                                                     other.mInput.cloneFrom(&other, mInput, context);
                                                     ZUtils::Result result = mNodes.relink();
                                                     if (ZUtils::failed(result))
                                                         return result;
                                                     if (mRoot) {
                                                         ZUtils::Ptr<ZScene::Node> copiedRoot;
                                                         result = other.getRoot(copiedRoot.put());
                                                         if (ZUtils::failed(result))
                                                             return result;
                                                         // The copy has already made its own root. The two
                                                         // are paired before cloneNodes runs, so that the
                                                         // context knows the counterpart while the other
                                                         // nodes are copied.
                                                         context->addMapping(mRoot.get(), copiedRoot.get());
                                                         result = mNodes.cloneNodes(context, made, mRoot.get());
                                                         if (ZUtils::failed(result))
                                                             return result;
                                                     }
                                                     cloneZoneInto(other, context);
                                                     return ZUtils::kSuccess;
                                                 });
}

ZUtils::Result InvertibleZoneImpl::scheduleRender(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                                  ZRender::ShaderProfile*, ZUtils::Unknown* extra, uint32_t flags)
{
    return mNodes.scheduleRender(context, device, extra, flags);
}

ZUtils::Result InvertibleZoneImpl::intersect(const ZMath::Rayf& ray, uint32_t flags, ZScene::IntersectionFilter* filter,
                                             ZScene::Intersection** out)
{
    return mNodes.intersect(ray, flags, filter, *mInput.parentMatrix(), out);
}

void InvertibleZoneImpl::notifyChanged()
{
    // Force 0 marks a plain change: a container of this same class queues the zone but skips its
    // test for bound attributes.
    if (mContainer)
        mContainer->onChildChanged(this, 0, mEntry);
}

} // namespace HV
