// The level-of-detail holder: one child node per level, chosen by distance, loaded on
// the work queue and kept resident up to a count.
//
// What is where: the level loader; levels (attach, detach, release, request, the node
// now); the container and its inputs; the update; boxes, activation and child changes;
// the node enumerations and subtree listeners; level nodes, distances, transition and
// residency; the level choice and drawing; intersection and overlaps; cloning; the
// stored form (levels, parents) and onLoaded.
#include "LODHolderImpl.h"

#include <algorithm>

#include "IntersectionImpl.h"
#include "zdraw/Renderer.h"
#include "zdrawstates/States.h"
#include "zio/StoredCount.h"
#include "zio/StoredList.h"
#include "zio/StoredVersion.h"
#include "zrender/RenderContext.h"
#include "zscene/Intersection.h"
#include "zscene/NodeInputs.h"
#include "zscenehelp/CodedReference.h"
#include "zscenehelp/MakeClone.h"
#include "zscenehelp/ResolveNow.h"
#include "zscenehelp/SceneLog.h"
#include "zutils/LogSite.h"

namespace ZScene {

namespace {

// A level at this distance has no upper limit: dropUse does not release it, and onLoaded requests
// its node straight away.
constexpr float kInfinite = FLT_MAX;
// A level node is coded as a reference, or inline when it lives in no database.
constexpr uint32_t kNodeFlags = 0;

// Level choice compares squared distances, so a limit of 10 becomes 100. The infinite value is
// passed through unchanged because squaring FLT_MAX would overflow the float range.
float thresholdOf(float distance)
{
    return distance == kInfinite ? kInfinite : distance * distance;
}

// The squared distance from the point to the box, 0 inside.
float squaredDistance(const ZMath::Box3f& box, const ZMath::Vec3<float>& point)
{
    float sum = 0.0f;
    for (int axis = 0; axis < 3; ++axis) {
        // The components are read as an array starting at x, which relies on x, y and z lying next
        // to each other in that order.
        const float p = (&point.x)[axis];
        const float low = (&box.min.x)[axis];
        const float high = (&box.max.x)[axis];
        // An axis adds nothing while the point lies between the two faces. For a box from 0 to 1
        // on every axis and the point (3, 0.5, -2), the axes give 2, 0 and 2, so the sum is 8.
        const float out = p < low ? low - p : (p > high ? p - high : 0.0f);
        sum += out * out;
    }
    return sum;
}

} // namespace

// --- Loads ------------------------------------------------------------------------------

LODLevelLoader::~LODLevelLoader()
{
    // A node still here was never taken over by finish, so the reference stored in mLoaded is
    // given back. The pointer is untyped and must have been stored as a Node pointer for this cast
    // to hold.
    if (mLoaded)
        static_cast<Node*>(mLoaded)->release();
}

// Queues the load with this object as its listener, either at the tail or behind a prerequisite;
// the prerequisite is used only when atTail is false. On success the end of the load arrives
// through workCompleted or workCancelled, and both lead to finish.
ZUtils::Result LODLevelLoader::submit(ZUtils::WorkQueue* queue, ZUtils::WorkItem* item,
                                      ZUtils::WorkHandle* prerequisite, bool atTail)
{
    mQueue = queue;
    // finish may run inside the submission and drop the level's reference to this loader, so a
    // local reference keeps the object alive until the return.
    ZUtils::Ptr<LODLevelLoader> self(this);
    ZUtils::Ptr<ZUtils::WorkHandle> handle;
    ZUtils::Result result = atTail ? queue->submit(item, nullptr, handle.put(), this)
                                   : queue->submitAfter(item, prerequisite, handle.put(), this);
    if (ZUtils::failed(result)) {
        mQueue = nullptr;
        return result;
    }
    // A submission that waited for the queue has seen the load finish already.
    if (handle && !handle->isDone())
        mHandle = handle;
    return ZUtils::kSuccess;
}

// Asks the queue to drop the work, then cuts the link to the level. Without a queue and a handle,
// as after finish, only the link is cut, so calling it again does no harm.
void LODLevelLoader::cancel()
{
    if (mQueue && mHandle) {
        // Cancelling can call back into finish, which clears mQueue and may drop the level's
        // reference to this loader. The local references keep both the queue and the loader alive
        // through the call.
        ZUtils::Ptr<LODLevelLoader> self(this);
        ZUtils::Ptr<ZUtils::WorkQueue> queue = mQueue;
        queue->cancel(mHandle.get());
    }
    // A finish that comes after this finds no level and merely releases whatever node was loaded.
    mLevel = nullptr;
}

// The result is not looked at: finish judges the load by whether a node has arrived in mLoaded.
void LODLevelLoader::workCompleted(ZUtils::WorkQueue*, ZUtils::WorkHandle*, ZUtils::Result)
{
    finish();
}

void LODLevelLoader::workCancelled(ZUtils::WorkQueue*, ZUtils::WorkHandle*)
{
    finish();
}

// Common end of completed and cancelled loads. It takes the node over, hands it to the level if
// that is still linked and empty, and clears the level's loader so that a level left without a
// node can be requested again.
void LODLevelLoader::finish()
{
    ZUtils::Ptr<LODLevelLoader> self(this);
    // Cleared before the attach below, which cancels the level's loader, this very object. With no
    // queue and handle left, that cancel does not go back to the queue.
    mQueue = nullptr;
    mHandle = nullptr;
    ZUtils::Ptr<Node> node;
    // Takes over the reference already counted in mLoaded without adding one; mLoaded is then
    // cleared so the destructor does not release it a second time.
    node.attach(static_cast<Node*>(mLoaded));
    mLoaded = nullptr;
    LODLevel* level = mLevel;
    mLevel = nullptr;
    if (!level)
        return;
    if (node && !level->node)
        level->group->attach(*level, node.get());
    if (level->loader.get() == this)
        level->loader = nullptr;
}

// --- The group ----------------------------------------------------------------------------

LODHolderImpl::~LODHolderImpl()
{
    // The levels are detached while mActive and mPartners still hold their values, because detach
    // uses them to deactivate each node and to untrack its overlaps. Loaders point back at their
    // levels, so they are cancelled before mLevels is cleared.
    mViews.clear();
    for (const std::unique_ptr<LODLevel>& level : mLevels) {
        detach(*level);
        if (level->loader)
            level->loader->cancel();
        level->loader = nullptr;
    }
    mPartners.clear();
    mParents.clear();
    mLevels.clear();
}

void LODHolderImpl::declareAttributes()
{
    declareFloatAttribute(&mTransitionTime, kAttrTransitionTime, 0);
    declareUIntAttribute(&mResidentLevels, kAttrResidentLevels, 0);
    declareBox3fAttribute(&mBox, kAttrBox, 0);
}

// Fills any gap with empty levels: index 3 on an empty group creates levels 0 to 3. Each level is
// its own heap object, so references and the loaders' pointers to it stay valid when the vector
// grows.
LODLevel& LODHolderImpl::growTo(uint32_t index)
{
    while (mLevels.size() <= index) {
        auto level = std::make_unique<LODLevel>();
        level->group = this;
        mLevels.push_back(std::move(level));
    }
    return *mLevels[index];
}

// Puts a node into a level and brings it up to the state of the group: container, activation and
// the overlap partners known so far. Every path that gives a level its node comes through here,
// whether loaded, resolved at once, set or cloned.
void LODHolderImpl::attach(LODLevel& level, Node* node)
{
    level.node = node;
    node->setContainer(this);
    if (mActive)
        node->activate();
    ZUtils::Ptr<Overlappable> overlappable;
    if (ZUtils::succeeded(overlappable.query(node)))
        for (const ZUtils::Ptr<Overlappable>& partner : mPartners)
            overlappable->trackOverlap(partner.get());
    // Stays null for a node that cannot be rendered; renderLevel then draws nothing for this
    // level.
    level.renderable = nullptr;
    level.renderable.query(node);
    if (level.loader) {
        // The loader is moved out of the level before it is cancelled, so a finish running inside
        // cancel no longer finds itself there. It also sees that the level has a node and does not
        // attach a second one.
        ZUtils::Ptr<LODLevelLoader> loader = std::move(level.loader);
        loader->cancel();
    }
}

// Undoes what attach did to the node but leaves level.node and level.renderable set. The caller
// clears them or destroys the level.
void LODHolderImpl::detach(LODLevel& level)
{
    if (!level.node)
        return;
    if (mActive)
        level.node->deactivate();
    ZUtils::Ptr<Overlappable> overlappable;
    if (ZUtils::succeeded(overlappable.query(level.node.get())))
        for (const ZUtils::Ptr<Overlappable>& partner : mPartners)
            overlappable->untrackOverlap(partner.get());
    level.node->setContainer(nullptr);
}

// Gives up the node, or the load if the node has not arrived yet. It does not look at useCount,
// which is dropUse's task. A caller that needs the level empty must test level.node afterwards, as
// setLevelNode does.
void LODHolderImpl::release(LODLevel& level)
{
    if (level.node) {
        // A node stored inline has no other home: it stays.
        if (level.reference.oid() == 0)
            return;
        detach(level);
        level.node = nullptr;
        level.renderable = nullptr;
        return;
    }
    if (level.loader) {
        ZUtils::Ptr<LODLevelLoader> loader = std::move(level.loader);
        loader->cancel();
    }
}

// Makes sure the level's node is present or on its way, without starting a second load. kReady
// means the node is there, kAttachedNow that it arrived during this call without any queued work.
// With a null queue the background work queue is used.
LODHolderImpl::Readiness LODHolderImpl::request(LODLevel& level, ZUtils::WorkQueue* queue,
                                                ZUtils::WorkHandle* prerequisite, bool atTail)
{
    if (level.node)
        return kReady;
    if (level.loader)
        return kLoading;
    auto loader = ZUtils::make<LODLevelLoader>(&level);
    ZUtils::Ptr<ZUtils::WorkItem> item;
    // The reference either fills the destination directly or hands back a work item that will fill
    // it later; the code below tells the two apart by looking at the destination first.
    if (!loader || ZUtils::failed(level.reference.resolve(loader->destination(), Node::kIID, item.put())))
        return kLoadFailed;
    if (*loader->destination()) {
        ZUtils::Ptr<Node> node;
        // Ownership passes to the local pointer, and the destination is cleared so that the
        // loader's destructor does not release the same reference.
        node.attach(static_cast<Node*>(*loader->destination()));
        *loader->destination() = nullptr;
        attach(level, node.get());
        return kAttachedNow;
    }
    if (!item)
        return kLoadFailed;
    ZUtils::Ptr<ZUtils::WorkQueue> target(queue);
    if (!target)
        target.create(ZUtils::CBackgroundWorkQueue::kCLSID);
    if (!target)
        return kLoadFailed;
    // Set before the submission because the load may finish inside it. finish then clears this
    // pointer; set afterwards, it would leave a finished loader behind and later requests would
    // keep answering kLoading.
    level.loader = loader;
    if (ZUtils::failed(loader->submit(target.get(), item.get(), prerequisite, atTail))) {
        level.loader = nullptr;
        return kLoadFailed;
    }
    // A node is already here when the load finished during the submission.
    return level.node ? kReady : kLoading;
}

// Gets the node without leaving a load pending, resolving the reference within the call if the
// level is empty. The caller receives its own reference. An empty level without a reference raises
// kNotAChild.
ZUtils::Result LODHolderImpl::nodeNow(LODLevel& level, Node** out)
{
    *out = nullptr;
    if (!level.node) {
        if (!level.reference.isSet())
            return ZUtils::raiseError(kNotAChild, nullptr, sceneCategory().id());
        ZUtils::Ptr<Node> node;
        ZUtils::Result result = resolveNow(level.reference, Node::kIID, node.putVoid());
        if (ZUtils::failed(result))
            return result;
        // Tested again because the level may have received its node during the resolve; that one
        // is kept and the one resolved here is dropped. Attaching also cancels a load still
        // pending for this level.
        if (!level.node)
            attach(level, node.get());
    }
    *out = level.node.get();
    level.node->addRef();
    return ZUtils::kSuccess;
}

// Gives back one view's use of a level and releases the node once no use is left, unless the level
// is resident or has no distance limit. An index of -1, meaning no level, is accepted and ignored.
void LODHolderImpl::dropUse(int32_t index)
{
    if (index < 0 || size_t(index) >= mLevels.size())
        return;
    LODLevel& level = *mLevels[size_t(index)];
    if (level.useCount > 0)
        --level.useCount;
    // Resident levels are counted from the end of the list. With 5 levels and a count of 2, index
    // 3 gives 5 - 3 = 2 and stays, while index 2 gives 3 and may be released.
    const bool resident = mLevels.size() - size_t(index) <= mResidentLevels;
    if (level.useCount == 0 && !resident && level.distance != kInfinite)
        release(level);
}

// --- Node -------------------------------------------------------------------------------

ZUtils::Result LODHolderImpl::setContainer(Container* container)
{
    if (container == mContainer)
        return ZUtils::kSuccess;
    mContainer = container;
    if (container && mInput.reference().isSet())
        mInput.refreshParentMatrix();
    return ZUtils::kSuccess;
}

ZUtils::Result LODHolderImpl::getContainer(Container** out)
{
    *out = mContainer;
    if (mContainer)
        mContainer->addRef();
    return ZUtils::kSuccess;
}

ZUtils::Result LODHolderImpl::getInputs(ZUtils::SymbolPlusSlotCollector** out)
{
    *out = nullptr;
    ZUtils::CSymbolPlusSlotCollector inputs;
    if (!inputs)
        return ZUtils::lastError();
    // Slot 0 is the group's own parent link and slot n is mParents[n - 1], so there is one slot
    // more than there are parents: two parents give slots 0, 1 and 2.
    for (uint32_t slot = 0; slot <= mParents.size(); ++slot) {
        ZUtils::SymbolPlusSlot input{kAttrWorldMatrix, slot};
        inputs->add(1, &input);
    }
    *out = inputs.detach();
    return ZUtils::kSuccess;
}

ZUtils::Result LODHolderImpl::getInput(uint32_t id, uint32_t slot, Node** sourceNode, uint32_t* sourceId,
                                       uint32_t* sourceSlot)
{
    *sourceNode = nullptr;
    if (id != kAttrWorldMatrix || slot > mParents.size())
        return ZUtils::kFailure;
    ChildHelper& link = slot == 0 ? mInput : *mParents[slot - 1];
    return link.getInput(kAttrWorldMatrix, 0, sourceNode, sourceId, sourceSlot);
}

ZUtils::Result LODHolderImpl::setInput(uint32_t id, uint32_t slot, Node* source, uint32_t sourceId, uint32_t sourceSlot)
{
    // Only the group's own link can be set from outside. The higher slots are derived from the
    // level nodes by addParentsOf.
    if (id != kAttrWorldMatrix || slot != 0)
        return ZUtils::kFailure;
    return mInput.setInput(this, id, slot, source, sourceId, sourceSlot);
}

void LODHolderImpl::requestUpdate()
{
    if (mContainer)
        mContainer->updateNode(this);
}

// Updates the nodes in memory and gathers the group's world box from its own box and theirs. The
// box is kept in mWorldBox, from which scheduleRender later measures the camera distance, so the
// level choice depends on the last update.
void LODHolderImpl::update(UpdateContext* context, UpdateState& state, uint32_t flags)
{
    state.wantsUpdate = hasAttributes() && updateAttributes();
    for (auto& [view, viewState] : mViews) {
        // A view whose held level differs from the one it shows gives the old use back here,
        // before the children are updated, so a level released by this is not updated any more.
        if (viewState.held != viewState.shown) {
            dropUse(viewState.held);
            viewState.held = viewState.shown;
        }
    }
    const ZMath::Matrix4f& world = *mInput.parentMatrix();
    // The group's own box is optional. It is given in local space and brought into world space by
    // the parent matrix, while the children's boxes are merged as they come.
    state.hasBox = mBox.valid();
    if (state.hasBox)
        state.box = mBox.transform(world);
    else
        state.box.invalidate();
    for (const std::unique_ptr<LODLevel>& level : mLevels) {
        if (!level->node || level->loader)
            continue;
        UpdateState child;
        level->node->update(context, child, flags);
        if (context)
            context->setUpdateCount(context->getUpdateCount() + 1);
        state.wantsUpdate = state.wantsUpdate || child.wantsUpdate;
        if (child.hasBox) {
            if (state.hasBox)
                state.box.add(child.box);
            else
                state.box = child.box;
            state.hasBox = true;
        }
    }
    // With no box from the group or its children, the parent's origin serves as a box of a single
    // point. The state therefore leaves here with a box in every case.
    if (!state.hasBox) {
        const ZMath::Vec3<float> origin = (ZMath::Vec4f(0.0f, 0.0f, 0.0f, 1.0f) * world).xyz();
        state.box = ZMath::Box3f(origin, origin);
        state.hasBox = true;
    }
    mWorldBox = state.box;
}

ZUtils::Result LODHolderImpl::getBoundingBox(ZMath::Box3f& box, ZMath::Matrix4f& matrix)
{
    box = mWorldBox;
    // The box is already in world space, so no further transform applies.
    matrix = ZMath::Matrix4f::identity;
    return ZUtils::kSuccess;
}

// Only the levels held take part: the others are activated when they are attached.
void LODHolderImpl::activate()
{
    if (mActive)
        return;
    mActive = true;
    for (const std::unique_ptr<LODLevel>& level : mLevels)
        if (level->node)
            level->node->activate();
}

void LODHolderImpl::deactivate()
{
    if (!mActive)
        return;
    mActive = false;
    for (const std::unique_ptr<LODLevel>& level : mLevels)
        if (level->node)
            level->node->deactivate();
}

// --- Container --------------------------------------------------------------------------

ZUtils::Result LODHolderImpl::onChildChanged(Node*, uint32_t, ContainerEntry*)
{
    // The change is passed up with the group in place of the child, so the container above sees
    // only its own direct child.
    if (!mContainer)
        return ZUtils::kSuccess;
    return mContainer->onChildChanged(this, 0, mEntry);
}

void LODHolderImpl::reportChanged(bool attributesChanged)
{
    if (mContainer)
        mContainer->onChildChanged(this, attributesChanged ? 1 : 0, mEntry);
}

ZUtils::Result LODHolderImpl::getNodes(ZUtils::UnknownCollector** out)
{
    *out = nullptr;
    ZUtils::CUnknownCollector nodes;
    if (!nodes)
        return ZUtils::lastError();
    // Fetching through getLevelNode loads levels that are not in memory. Levels that are empty or
    // fail to load are left out, so a position in the collection need not match the level index.
    for (uint32_t i = 0; i < mLevels.size(); ++i) {
        ZUtils::Ptr<Node> node;
        if (ZUtils::succeeded(getLevelNode(i, node.put())) && node) {
            ZUtils::Unknown* item = node.get();
            nodes->add(1, &item);
        }
    }
    *out = nodes.detach();
    return ZUtils::kSuccess;
}

ZUtils::Result LODHolderImpl::findDependentNodes(Node*, ZUtils::UnknownCollector** out)
{
    *out = nullptr;
    return ZUtils::kNotImplemented;
}

ZUtils::Result LODHolderImpl::getRoot(Node** out)
{
    *out = nullptr;
    return ZUtils::kNotImplemented;
}

ZUtils::Result LODHolderImpl::addSubtreeListener(ZUtils::Unknown* overlappable)
{
    if (mContainer)
        mContainer->addSubtreeListener(overlappable);
    return ZUtils::kSuccess;
}

ZUtils::Result LODHolderImpl::removeSubtreeListener(ZUtils::Unknown* overlappable)
{
    if (mContainer)
        mContainer->removeSubtreeListener(overlappable);
    return ZUtils::kSuccess;
}

// Takes out the whole level, not just its node, so later levels move down by one. The search
// resolves level after level until the node is found and may therefore load nodes.
ZUtils::Result LODHolderImpl::removeNode(Node* node)
{
    size_t index = 0;
    for (; index < mLevels.size(); ++index) {
        ZUtils::Ptr<Node> held;
        if (ZUtils::succeeded(nodeNow(*mLevels[index], held.put())) && held.get() == node)
            break;
    }
    if (!node || index == mLevels.size())
        return ZUtils::raiseError(kNotAChild, nullptr, sceneCategory().id());
    const int32_t removed = int32_t(index);
    for (auto view = mViews.begin(); view != mViews.end();) {
        ViewState& state = view->second;
        // Views that use the removed level are forgotten and choose afresh at their next render.
        // Others follow the shift: after removing level 1, a view showing level 3 shows index 2,
        // and -1 stays as it is.
        if (state.shown == removed || state.held == removed) {
            view = mViews.erase(view);
            continue;
        }
        if (state.shown > removed)
            --state.shown;
        if (state.held > removed)
            --state.held;
        ++view;
    }
    LODLevel& level = *mLevels[index];
    if (level.loader) {
        ZUtils::Ptr<LODLevelLoader> loader = std::move(level.loader);
        loader->cancel();
    }
    detach(level);
    mLevels.erase(mLevels.begin() + ptrdiff_t(index));
    // The removed node may have been the only reason for some parent links, so they are collected
    // again from the remaining levels.
    rebuildParents(nullptr);
    markModified(static_cast<LODHolder*>(this));
    return ZUtils::kSuccess;
}

// --- Levels -----------------------------------------------------------------------------

ZUtils::Result LODHolderImpl::getLevelNode(uint32_t index, Node** out)
{
    *out = nullptr;
    if (index >= mLevels.size())
        return ZUtils::kInvalidData;
    return nodeNow(*mLevels[index], out);
}

bool LODHolderImpl::isLevelNode(Node* node) const
{
    return std::any_of(mLevels.begin(), mLevels.end(),
                       [node](const std::unique_ptr<LODLevel>& level) { return level->node.get() == node; });
}

void LODHolderImpl::clearParents()
{
    mParents.clear();
}

// Records the nodes outside the group that feed this level node, so that getInputs can report them
// as inputs of the group. Sources that are level nodes themselves are left out, and a source
// already linked is not added again, even if another of its outputs is used.
void LODHolderImpl::addParentsOf(Node* node)
{
    for (const ZUtils::SymbolPlusSlot& input : inputsOf(node)) {
        ZUtils::Ptr<Node> source;
        uint32_t sourceId = 0, sourceSlot = 0;
        if (ZUtils::failed(node->getInput(input.symbol, input.slot, source.put(), &sourceId, &sourceSlot)) || !source ||
            isLevelNode(source.get()))
            continue;
        const bool known = std::any_of(mParents.begin(), mParents.end(),
                                       [&](const auto& link) { return link->sourceNode() == source.get(); });
        if (known)
            continue;
        auto link = std::make_unique<ChildHelper>();
        link->setInput(this, kAttrWorldMatrix, 0, source.get(), sourceId, sourceSlot);
        mParents.push_back(std::move(link));
    }
    // The node may have been linked as an outside source before it became a level. If A feeds
    // level 0 and is then set as level 1, its link is dropped here.
    mParents.erase(std::remove_if(mParents.begin(), mParents.end(),
                                  [node](const auto& link) { return link->sourceNode() == node; }),
                   mParents.end());
}

// Collects the parent links from scratch. The excepted level is one about to lose its node, whose
// inputs must not count any more. Levels not in memory are loaded for this; those that fail add
// nothing.
void LODHolderImpl::rebuildParents(const LODLevel* except)
{
    clearParents();
    for (const std::unique_ptr<LODLevel>& level : mLevels) {
        ZUtils::Ptr<Node> node;
        if (level.get() != except && ZUtils::succeeded(nodeNow(*level, node.put())))
            addParentsOf(node.get());
    }
}

// Replaces the node of a level, creating the level if needed. Setting the node that is already
// there changes nothing, and finding that out may load the present node.
ZUtils::Result LODHolderImpl::setLevelNode(uint32_t index, Node* node)
{
    if (!node)
        return ZUtils::raiseError(ZUtils::kInvalidData, nullptr, sceneCategory().id());
    LODLevel& level = growTo(index);
    ZUtils::Ptr<Node> current;
    if (level.reference.isSet() || level.node) {
        if (ZUtils::succeeded(nodeNow(level, current.put())) && current.get() == node)
            return ZUtils::kSuccess;
        // Done before the former node goes, leaving out its level, so that links needed by that
        // node alone disappear.
        if (current)
            rebuildParents(&level);
    }
    release(level);
    if (level.node) {
        // The former node was stored inline: it leaves with its level.
        detach(level);
        level.node = nullptr;
        level.renderable = nullptr;
    }
    level.reference.assign(node);
    // A stored node is found again through its ids and may be released.
    if (level.reference.oid() != 0)
        level.reference = ObjectRef(level.reference.oid(), level.reference.databaseId());
    // The reference is settled first because release later decides by its id whether the node may
    // go. addParentsOf follows the attach so that the new node already counts as a level node.
    attach(level, node);
    addParentsOf(node);
    markModified(static_cast<LODHolder*>(this));
    return ZUtils::kSuccess;
}

ZUtils::Result LODHolderImpl::getLevelId(uint32_t index, uint32_t* oid, ZUtils::UUID* databaseId)
{
    // Fails for an index out of range and for a level whose node has no id, such as one stored
    // inline.
    if (index >= mLevels.size() || mLevels[index]->reference.oid() == 0)
        return ZUtils::kFailure;
    *oid = mLevels[index]->reference.oid();
    *databaseId = mLevels[index]->reference.databaseId();
    return ZUtils::kSuccess;
}

float LODHolderImpl::getLevelDistance(uint32_t index)
{
    return index < mLevels.size() ? mLevels[index]->distance : 0.0f;
}

ZUtils::Result LODHolderImpl::setLevelDistance(uint32_t index, float distance)
{
    // Written as a negated comparison so that NaN is refused along with negative values.
    if (!(distance >= 0.0f))
        return ZUtils::kFailure;
    LODLevel& level = growTo(index);
    level.distance = distance;
    level.threshold = thresholdOf(distance);
    markModified(static_cast<LODHolder*>(this));
    return ZUtils::kSuccess;
}

ZUtils::Result LODHolderImpl::setTransitionTime(float seconds)
{
    if (seconds == mTransitionTime)
        return ZUtils::kSuccess;
    mTransitionTime = seconds;
    return attributeChanged(kAttrTransitionTime, 0, nullptr);
}

ZUtils::Result LODHolderImpl::setResidentLevelCount(uint32_t count)
{
    if (count == mResidentLevels)
        return ZUtils::kSuccess;
    mResidentLevels = count;
    return attributeChanged(kAttrResidentLevels, 0, nullptr);
}

ZUtils::Result LODHolderImpl::unloadAll()
{
    for (const std::unique_ptr<LODLevel>& level : mLevels)
        release(*level);
    return ZUtils::kSuccess;
}

ZUtils::Result LODHolderImpl::getBox(ZMath::Box3f& out)
{
    out = mBox;
    return ZUtils::kSuccess;
}

ZUtils::Result LODHolderImpl::setBox(const ZMath::Box3f& box)
{
    if (box == mBox)
        return ZUtils::kSuccess;
    mBox = box;
    return attributeChanged(kAttrBox, 0, nullptr);
}

// Also called directly by the setters above. After the base class has handled the change, the
// container is told of it.
ZUtils::Result LODHolderImpl::attributeChanged(uint32_t id, uint32_t slot, ZShell::Attribute* attribute)
{
    AttributeProviderBase::attributeChanged(id, slot, attribute);
    reportChanged(false);
    return ZUtils::kSuccess;
}

// --- Level choice ------------------------------------------------------------------------

int32_t LODHolderImpl::wantedLevel(float d) const
{
    // The first level whose limit lies above the distance wins, so limits are expected to rise
    // with the index. With limits 10, 50 and infinite, the thresholds are 100, 2500 and infinite:
    // d = 400 gives level 1, and so does d = 100 because the comparison is strict. Beyond all
    // limits the last level is taken.
    if (mLevels.empty())
        return -1;
    for (size_t i = 0; i < mLevels.size(); ++i)
        if (mLevels[i]->threshold > d)
            return int32_t(i);
    return int32_t(mLevels.size()) - 1;
}

int32_t LODHolderImpl::shownLevel(ZUtils::Unknown* view) const
{
    auto found = mViews.find(view);
    return found == mViews.end() ? -1 : found->second.shown;
}

ZUtils::Result LODHolderImpl::scheduleRender(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                             ZRender::ShaderProfile* profile, ZUtils::Unknown*, uint32_t flags)
{
    ZUtils::Ptr<ZUtils::Unknown> view;
    context->getInheritedObject(view.put());
    const int32_t stamp = context->getUserValue();
    // The choice is made once per view and stamp. Further calls with the same stamp draw the level
    // already shown, so all of them agree even if a load finishes in between.
    auto found = mViews.find(view.get());
    if (found != mViews.end() && found->second.stamp == stamp && found->second.shown >= 0)
        return renderLevel(found->second.shown, context, device, profile, flags);
    if (found == mViews.end())
        found = mViews.emplace(view.get(), ViewState{}).first;
    ViewState& state = found->second;
    state.stamp = stamp;

    // Without a device the matrix stays identity and the camera is taken to be at the world
    // origin.
    ZMath::Matrix4f inverseView = ZMath::Matrix4f::identity;
    if (device)
        device->getState(ZDraw::StateInverseViewMatrix, 0, inverseView);
    const ZMath::Vec3<float> camera = (ZMath::Vec4f(0.0f, 0.0f, 0.0f, 1.0f) * inverseView).xyz();
    // The scale multiplies the squared distance, so a scale of 4 has the effect of doubling the
    // distance.
    const float d = squaredDistance(mWorldBox, camera) * context->getLodScale();
    const int32_t wanted = wantedLevel(d);

    if (wanted >= 0 && wanted == state.shown) {
        if (state.held != wanted) {
            dropUse(state.held);
            state.held = state.shown;
        }
    } else if (wanted >= 0 && request(*mLevels[size_t(wanted)], nullptr, nullptr, true) == kReady) {
        // Reached only for kReady. While the wanted level is loading, or was attached in this very
        // call, the view keeps the level it has and switches at a later choice.
        if (wanted != state.held)
            ++mLevels[size_t(wanted)]->useCount;
        reportChanged(true);
        // The new level's use is counted before the previous one is given back. dropUse ignores a
        // previous index of -1.
        const int32_t previous = state.shown;
        state.shown = state.held = wanted;
        dropUse(previous);
    }
    if (state.shown < 0 && wanted >= 0) {
        // Nothing shown yet in this view: the nearest level in memory stands in (never
        // the most detailed one from above).
        const int32_t last = int32_t(mLevels.size()) - 1;
        // Searches outwards from the wanted level until both sides are exhausted. With wanted 2
        // and last 4, k = 1 looks at levels 1 and 3, and k = 2 only at 4, since level 0 is
        // excluded. If both neighbours are in memory, the higher index wins because it is tested
        // second.
        for (int32_t k = 1; wanted - k >= 1 || wanted + k <= last; ++k) {
            int32_t taken = -1;
            if (wanted - k >= 1 && mLevels[size_t(wanted - k)]->node)
                taken = wanted - k;
            if (wanted + k <= last && mLevels[size_t(wanted + k)]->node)
                taken = wanted + k;
            if (taken >= 0) {
                state.shown = state.held = taken;
                ++mLevels[size_t(taken)]->useCount;
                break;
            }
        }
    }
    if (state.shown < 0)
        return ZUtils::kFailure;
    return renderLevel(state.shown, context, device, profile, flags);
}

ZUtils::Result LODHolderImpl::renderLevel(int32_t index, ZRender::RenderContext* context, ZDraw::Renderer* device,
                                          ZRender::ShaderProfile* profile, uint32_t flags)
{
    if (index < 0 || size_t(index) >= mLevels.size())
        return 1;
    LODLevel& level = *mLevels[size_t(index)];
    // Returns 1 when there is nothing to draw, which is also the case while a loader is still set.
    if (!level.node || level.loader || !level.renderable)
        return 1;
    return level.renderable->scheduleRender(context, device, profile, nullptr, flags);
}

// --- Rays and overlaps --------------------------------------------------------------------

ZUtils::Result LODHolderImpl::intersect(const ZMath::Rayf& ray, uint32_t flags, IntersectionFilter* filter,
                                        Intersection** out)
{
    // Levels are tried from index 0, whatever the views show, and loaded if necessary. The first
    // one that can be intersected, passes the filter and does not fail decides: if the ray misses
    // it, the result is 1 and the later levels are not asked.
    for (const std::unique_ptr<LODLevel>& level : mLevels) {
        ZUtils::Ptr<Node> node;
        // Skipped up front because nodeNow raises an error for an empty level.
        if (!level->reference.isSet() && !level->node)
            continue;
        if (ZUtils::failed(nodeNow(*level, node.put())))
            continue;
        ZUtils::Ptr<Intersectable> intersectable;
        if (ZUtils::failed(intersectable.query(node.get())) || (filter && !filter->accept(intersectable.get())))
            continue;
        ZUtils::Ptr<Intersection> hit;
        ZUtils::Result result = intersectable->intersect(ray, flags, filter, hit.put());
        if (ZUtils::failed(result))
            continue;
        if (result != ZUtils::kSuccess || !hit)
            return 1;
        ZMath::Vec3<float> coord;
        ZMath::Matrix4f matrix;
        hit->getCoord(coord);
        hit->getMatrix(matrix);
        // The hit is wrapped in a record that names the group, keeping the inner hit with its
        // coordinate and matrix.
        ZUtils::Ptr<Intersection> record =
            ZUtils::make<IntersectionImpl>(static_cast<LODHolder*>(this), hit.get(), 0u, coord, matrix);
        if (!record)
            return ZUtils::lastError();
        *out = record.detach();
        return ZUtils::kSuccess;
    }
    return 1;
}

ZUtils::Result LODHolderImpl::trackOverlap(Overlappable* other)
{
    if (!other || !other->getOverlaps())
        return ZUtils::kSuccess;
    // Remembered so that attach can pass the partner on to levels loaded later. Every call adds an
    // entry, and untrackOverlap takes one out.
    mPartners.push_back(ZUtils::Ptr<Overlappable>(other));
    for (const std::unique_ptr<LODLevel>& level : mLevels) {
        ZUtils::Ptr<Overlappable> overlappable;
        if (level->node && ZUtils::succeeded(overlappable.query(level->node.get())))
            overlappable->trackOverlap(other);
    }
    return ZUtils::kSuccess;
}

ZUtils::Result LODHolderImpl::untrackOverlap(Overlappable* other)
{
    if (!other || !other->getOverlaps())
        return ZUtils::kSuccess;
    for (const std::unique_ptr<LODLevel>& level : mLevels) {
        ZUtils::Ptr<Overlappable> overlappable;
        if (level->node && ZUtils::succeeded(overlappable.query(level->node.get())))
            overlappable->untrackOverlap(other);
    }
    auto found = std::find_if(mPartners.begin(), mPartners.end(),
                              [other](const ZUtils::Ptr<Overlappable>& held) { return held.get() == other; });
    if (found != mPartners.end())
        mPartners.erase(found);
    return ZUtils::kSuccess;
}

// --- Copies and storage -----------------------------------------------------------------

ZUtils::Result LODHolderImpl::clone(CloneContext* context, ZUtils::Unknown** copy)
{
    return cloneWith<LODHolderImpl>(
        context, CLODHolder::kCLSID, static_cast<LODHolder*>(this), copy, [&](LODHolderImpl& other, LODHolder*) {
            other.mTransitionTime = mTransitionTime;
            other.mResidentLevels = mResidentLevels;
            other.mBox = mBox;
            other.mInput.cloneFrom(&other, mInput, context);
            // Each level's node is fetched, loaded if necessary, and cloned in turn; one that
            // cannot be cloned fails the whole copy. Empty levels keep their place and distance,
            // so the indices match. Views and use counts are not carried over here.
            for (uint32_t i = 0; i < mLevels.size(); ++i) {
                LODLevel& target = other.growTo(i);
                target.distance = mLevels[i]->distance;
                target.threshold = mLevels[i]->threshold;
                ZUtils::Ptr<Node> node;
                if (!mLevels[i]->reference.isSet() && !mLevels[i]->node)
                    continue;
                ZUtils::Ptr<Cloneable> cloneable;
                ZUtils::Ptr<ZUtils::Unknown> copied;
                ZUtils::Ptr<Node> copiedNode;
                if (ZUtils::failed(nodeNow(*mLevels[i], node.put())) || ZUtils::failed(cloneable.query(node.get())) ||
                    ZUtils::failed(cloneable->clone(context, copied.put())) || !copied ||
                    ZUtils::failed(copiedNode.query(copied.get())))
                    return ZUtils::kFailure;
                // As in setLevelNode, a copy that has an id is referred to by its ids alone, so
                // the reference itself does not hold the node and it can be released and loaded
                // again.
                target.reference.assign(copiedNode.get());
                if (target.reference.oid() != 0)
                    target.reference = ObjectRef(target.reference.oid(), target.reference.databaseId());
                other.attach(target, copiedNode.get());
            }
            for (const std::unique_ptr<ChildHelper>& link : mParents) {
                auto copiedLink = std::make_unique<ChildHelper>();
                copiedLink->cloneFrom(&other, *link, context);
                other.mParents.push_back(std::move(copiedLink));
            }
            return ZUtils::kSuccess;
        });
}

ZUtils::Result LODHolderImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    if (version != kVersion)
        return ZIO::refuseStoredVersion();
    // Reading and writing share this sequence, so its order is part of the stored form. The first
    // failure stops it and is returned.
    ZUtils::Result result = persistAttributes(codec, "attrs");
    if (ZUtils::succeeded(result))
        result = persistLevels(codec);
    if (ZUtils::succeeded(result))
        result = persistParents(codec);
    if (ZUtils::succeeded(result))
        result = mInput.persist(codec, "parent");
    if (ZUtils::succeeded(result))
        result = codec->codeFloat("transitionTime", &mTransitionTime);
    if (ZUtils::succeeded(result))
        result = codec->codeUInt32("residentLevelCount", &mResidentLevels);
    if (ZUtils::succeeded(result))
        result = codec->codeBox3f("box", &mBox);
    return result;
}

ZUtils::Result LODHolderImpl::persistLevels(ZIO::Codec* codec)
{
    const bool reading = codec->isReading();
    size_t size = mLevels.size();
    ZUtils::Result result = ZIO::beginCountedGroup(codec, "levels", size);
    if (ZUtils::failed(result))
        return result;
    if (reading) {
        // A level whose node fails to load is skipped; damaged data ends the levels.
        mViews.clear();
        // Releasing cancels pending loads, whose loaders point at these levels, before clear
        // destroys them. The views went first because their indices refer to the old levels.
        for (const std::unique_ptr<LODLevel>& level : mLevels)
            release(*level);
        mLevels.clear();
        for (size_t i = 0; i < size; ++i) {
            auto level = std::make_unique<LODLevel>();
            level->group = this;
            ZUtils::Result read = codec->codeFloat("distance", &level->distance);
            if (ZUtils::failed(read))
                break;
            read = codeReference(codec, "node", level->reference, Node::kIID, kNodeFlags);
            if (ZIO::storedListEnds(read))
                break;
            // A skipped level closes the gap: if the second of three fails, the third becomes
            // index 1. Only distance and reference are stored; onLoaded derives the threshold.
            if (ZUtils::succeeded(read))
                mLevels.push_back(std::move(level));
        }
    } else {
        for (const std::unique_ptr<LODLevel>& level : mLevels) {
            result = codec->codeFloat("distance", &level->distance);
            if (ZUtils::succeeded(result))
                result = codeReference(codec, "node", level->reference, Node::kIID, kNodeFlags);
            if (ZUtils::failed(result))
                return result;
        }
    }
    return codec->endGroup("levels");
}

ZUtils::Result LODHolderImpl::persistParents(ZIO::Codec* codec)
{
    return ZIO::codeStoredList(codec, "parents", mParents, [&](std::unique_ptr<ChildHelper>& link) {
        if (!link) // a record being read
            link = std::make_unique<ChildHelper>();
        return link->persist(codec, "element");
    });
}

// Completes the levels after reading: thresholds are computed and the first loads started. Before
// this, the levels just read have no usable threshold for wantedLevel.
ZUtils::Result LODHolderImpl::onLoaded()
{
    applyPendingGenerators();
    // Runs from the last level down to 0, so the levels for the greatest distances are requested
    // first. The test decrements after comparing, which keeps the unsigned index from wrapping
    // inside the body.
    for (size_t i = mLevels.size(); i-- > 0;) {
        LODLevel& level = *mLevels[i];
        // A stored distance of 0 stands for no limit.
        if (level.distance == 0.0f)
            level.distance = kInfinite;
        level.threshold = thresholdOf(level.distance);
        level.group = this;
        // Counted from the end as in dropUse: with 4 levels and a count of 1, only index 3 is
        // resident. The outcome of the request is not checked; a level that failed is requested
        // again when a view wants it.
        const bool resident = mLevels.size() - i <= mResidentLevels;
        // Nodes stored inline came with the group; resident levels load behind it.
        if (level.reference.object() || level.distance == kInfinite || resident)
            request(level, nullptr, nullptr, true);
    }
    return ZUtils::kSuccess;
}

} // namespace ZScene
