// What is where: children (entries, add, remove, dependants), the update protocol,
// activation, the parent input, cached interfaces, overlaps and listeners, the root,
// persistence.
#include "zscenehelp/SimpleContainer.h"

#include <algorithm>

#include "zio/Persistent.h"
#include "zio/StoredCount.h"
#include "zio/StoredLinks.h"
#include "zrender/RenderContext.h"
#include "zscene/CloneContext.h"
#include "zscene/Intersection.h"
#include "zscene/NodeInputs.h"
#include "zscene/Root.h"
#include "zscenehelp/NewRoot.h"
#include "zscenehelp/ResolveNow.h"
#include "zscenehelp/SceneLog.h"
#include "zscenehelp/UContext.h"
#include "zutils/Allocator.h"
#include "zutils/CollectObjects.h"
#include "zutils/EnumWalk.h"
#include "zutils/LogSite.h"

namespace ZScene {

namespace {

// The walks over the children are bound by memory. From the walk array each step asks
// for the child kLookAhead steps on; from the entries (after a child's update or
// schedule has changed them) for the entry kLookAhead * 2 steps on and for the child
// kLookAhead on. A step takes a few ns, memory a hundred: the request goes out some
// thirty steps ahead.
constexpr size_t kLookAhead = 32;

// The child's interface at i: read from the walk array while it matches the entries.
template <class T>
T* childAt(const ChildWalk& walk, const std::vector<ContainerEntry*>& entries, size_t i, T* ChildWalk::Child::*walked,
           ZUtils::Ptr<T> ContainerEntry::*held)
{
    // Code here that changes the entries or their cached interfaces calls invalidate() on the
    // walk. A loop under way then goes on from the entries, until the next refresh.
    if (walk.current()) {
        if (i + kLookAhead < walk.size())
            __builtin_prefetch(walk[i + kLookAhead].*walked);
        return walk[i].*walked;
    }
    // Two steps, because the child's pointer lies inside the entry: at i = 0 entry 64 is
    // requested, and entry 32, requested earlier in a long walk, is read to request its child.
    if (i + 2 * kLookAhead < entries.size())
        __builtin_prefetch(entries[i + 2 * kLookAhead]);
    if (i + kLookAhead < entries.size())
        __builtin_prefetch((entries[i + kLookAhead]->*held).get());
    return (entries[i]->*held).get();
}

// Counterpart of makeEntry, which builds entries in allocator memory, so plain delete would not
// match. Destroying the entry drops its references and may destroy the child with them.
void freeEntry(ContainerEntry* entry)
{
    entry->~ContainerEntry();
    ZUtils::CAllocator::theAllocator()->free(entry);
}

template <class T>
bool sameObject(T* a, ZUtils::Unknown* b)
{
    // One object can have a different pointer for each interface. Both sides are asked for
    // Unknown, whose pointer identifies the object, before they are compared.
    ZUtils::Ptr<ZUtils::Unknown> left;
    ZUtils::Ptr<ZUtils::Unknown> right;
    if (!a || !b)
        return false;
    left.query(a);
    right.query(b);
    return left.get() == right.get();
}

} // namespace

SimpleContainerCore::~SimpleContainerCore()
{
    // A container whose loading failed never reached the loaded-entries step: the
    // entries of children that did not load have no node.
    for (ContainerEntry* entry : mEntries) {
        if (entry->node) {
            // A child may outlive the container through references held elsewhere, so its pointers
            // back are cleared before the entry goes.
            entry->node->setContainerEntry(nullptr);
            entry->node->setContainer(nullptr);
        }
        freeEntry(entry);
    }
    mEntries.clear();
    for (ContainerEntry* entry : mRetired)
        freeEntry(entry);
    mRetired.clear();
    // getRootImpl hands out references, so the root may live on and must not point back here.
    if (mRoot)
        mRoot->setContainer(nullptr);
    mPropagate.clear();
    mOverlapping.clear();
    mRoot = nullptr;
}

// Queries the child's interfaces once, so that the render and hit walks need not do it each time;
// a child without one is skipped there. A null node is allowed: persistContainer makes empty
// entries for the codec to fill. The caller still has to add the entry to mEntries and set the
// node's pointers back. Returns null when memory runs out.
ContainerEntry* SimpleContainerCore::makeEntry(Node* node, bool transient)
{
    void* memory = ZUtils::CAllocator::theAllocator()->allocate(sizeof(ContainerEntry));
    if (!memory)
        return nullptr;
    ContainerEntry* entry = new (memory) ContainerEntry;
    entry->node = node;
    if (node) {
        entry->renderable.query(node);
        entry->intersectable.query(node);
    }
    entry->transient = transient;
    return entry;
}

// Having no container is a success with null; otherwise the caller receives a reference.
ZUtils::Result SimpleContainerCore::getContainerImpl(Container** out)
{
    *out = mContainer;
    if (mContainer)
        mContainer->addRef();
    return ZUtils::kSuccess;
}

ZUtils::Result SimpleContainerCore::getInputImpl(uint32_t id, uint32_t slot, Node** node, uint32_t* sourceId,
                                                 uint32_t* sourceSlot)
{
    return mInput.getInput(id, slot, node, sourceId, sourceSlot);
}

ZUtils::Result SimpleContainerCore::setInputImpl(uint32_t id, uint32_t slot, Node* source, uint32_t sourceId,
                                                 uint32_t sourceSlot)
{
    return mInput.setInput(containerSelf(), id, slot, source, sourceId, sourceSlot);
}

// Updates the children in order and merges their boxes and update requests into state. Entries
// removed meanwhile go through retire, which holds them until mUpdating is false again.
void SimpleContainerCore::updateImpl(UpdateContext* context, UpdateState& state)
{
    // A child's update can lead back to this container; the inner call returns and leaves state
    // untouched.
    if (mUpdating)
        return;
    mUpdating = true;
    // Cleared before the walk, so that an invalidate made by a child's update is not lost.
    mNeedsUpdate = false;
    mWalk.refresh(mEntries);
    ZMath::Box4f boxes;
    boxes.invalidate();
    bool anyBox = false;
    // Taken before the loop: the context is credited with the children present at the start, even
    // if some are removed on the way.
    size_t count = mEntries.size();
    // A child's update may take children out: the vector is read afresh each time, and
    // the entries taken out keep their children alive until the loop has ended.
    for (size_t i = 0; i < mEntries.size(); ++i) {
        Node* child = childAt(mWalk, mEntries, i, &ChildWalk::Child::node, &ContainerEntry::node);
        UpdateState childState;
        child->update(context, childState, 0xFFFFFFFFu);
        if (childState.wantsUpdate)
            state.wantsUpdate = true;
        if (childState.hasBox) {
            boxes.add(childState.box);
            anyBox = true;
        }
    }
    // A box the caller has already put in state wins over the union of the children's boxes.
    if (!state.hasBox && anyBox) {
        state.box = ZMath::Box3f(boxes);
        state.hasBox = true;
    }
    if (context)
        context->setUpdateCount(context->getUpdateCount() + static_cast<uint32_t>(count));
    mUpdating = false;
    // While a drawn frame still pins the container, the retired entries wait for frameDrawn.
    if (mFramePins == 0)
        freeRetired();
}

// Balances one successful pin in scheduleRenderImpl. With two frames pending the count goes 2, 1,
// 0 and only the second call frees. If an update is running at that moment, updateImpl does the
// freeing at its end.
void SimpleContainerCore::frameDrawn()
{
    if (mFramePins > 0 && --mFramePins == 0 && !mUpdating)
        freeRetired();
}

// The walks and a pinned frame use children without a reference of their own. Freeing the entry at
// once could destroy a child still in use, so it is parked in mRetired until both are done.
void SimpleContainerCore::retire(ContainerEntry* entry)
{
    if (mUpdating || mFramePins > 0)
        mRetired.push_back(entry);
    else
        freeEntry(entry);
}

void SimpleContainerCore::freeRetired()
{
    std::vector<ContainerEntry*> retired;
    // Freeing an entry can destroy a child, and code run by that may call retire. The list is
    // emptied first so that such a call does not change the vector being walked.
    retired.swap(mRetired);
    for (ContainerEntry* entry : retired)
        freeEntry(entry);
}

// Brings one child up to date, together with those before it. If this container is itself stale,
// the request goes to the outer container instead, with this container as the node to update.
void SimpleContainerCore::updateNodeImpl(Node* node)
{
    if (mContainer && mNeedsUpdate) {
        mContainer->updateNode(containerSelf());
        return;
    }
    if (mUpdating)
        return;
    ZUtils::Ptr<UContext> context = ZUtils::make<UContext>();
    // An inactive container is activated just for this update and put back afterwards, which keeps
    // the activation count balanced.
    bool activated = mActivation == 0;
    if (activated)
        activateImpl();
    // Decides where the loop stops. With children A, B, C and node B, A and B are updated and C is
    // not; for a node that is no child here, the loop runs to the end.
    bool isChild = std::any_of(mEntries.begin(), mEntries.end(),
                               [node](ContainerEntry* entry) { return entry->node.get() == node; });
    for (size_t i = 0; i < mEntries.size(); ++i) {
        // Holds a reference, because the update may take this child out and its entry would no
        // longer keep it alive.
        ZUtils::Ptr<Node> child = mEntries[i]->node;
        UpdateState childState;
        child->update(context.get(), childState, 0);
        if (isChild && child.get() == node)
            break;
    }
    if (activated)
        deactivateImpl();
    context = nullptr;
    tellOwnContainer();
}

void SimpleContainerCore::tellOwnContainer()
{
    if (mContainer)
        mContainer->onChildChanged(containerSelf(), 0, mEntry);
}

// Each child's box is moved by the matrix returned with it, so the union is in the container's own
// space and the matrix returned is identity. Children that report no box are skipped; if none has
// one, the result is kFailure and the box stays invalid.
ZUtils::Result SimpleContainerCore::getBoundingBoxImpl(ZMath::Box3f& box, ZMath::Matrix4f& matrix)
{
    box.invalidate();
    bool any = false;
    for (ContainerEntry* entry : mEntries) {
        ZMath::Box3f childBox;
        ZMath::Matrix4f childMatrix = ZMath::Matrix4f::identity;
        childBox.invalidate();
        if (ZUtils::succeeded(entry->node->getBoundingBox(childBox, childMatrix))) {
            box.add(childBox.transform(childMatrix));
            any = true;
        }
    }
    matrix = ZMath::Matrix4f::identity;
    return any ? ZUtils::kSuccess : ZUtils::kFailure;
}

void SimpleContainerCore::activateImpl()
{
    // Activations are counted and only the first reaches the children. After two activations and
    // one deactivation the children are still active.
    if (++mActivation != 1)
        return;
    mInput.refreshParentMatrix();
    // Walks by index and reads the size afresh, since activating a child may change the entries
    // and would break an iterator.
    for (size_t i = 0; i < mEntries.size(); ++i)
        mEntries[i]->node->activate();
    // The outer container knows these listeners only while this one is active; deactivateImpl
    // withdraws them before it deactivates the children.
    if (mContainer)
        for (const ZUtils::Ptr<Overlappable>& member : mPropagate)
            mContainer->addSubtreeListener(member.get());
}

void SimpleContainerCore::deactivateImpl()
{
    // A call without a matching activation is ignored, so the count cannot drop below zero.
    if (mActivation == 0 || --mActivation != 0)
        return;
    if (mContainer)
        for (const ZUtils::Ptr<Overlappable>& member : mPropagate)
            mContainer->removeSubtreeListener(member.get());
    for (size_t i = 0; i < mEntries.size(); ++i)
        mEntries[i]->node->deactivate();
}

// The flag also makes updateNodeImpl hand requests to the outer container until updateImpl clears
// it.
void SimpleContainerCore::invalidateImpl()
{
    mNeedsUpdate = true;
    for (size_t i = 0; i < mEntries.size(); ++i)
        mEntries[i]->node->invalidate();
}

void SimpleContainerCore::requestUpdateImpl()
{
    if (mContainer)
        mContainer->updateNode(containerSelf());
}

// A change in a child counts as a change of this container, so the news travels up one level at a
// time.
ZUtils::Result SimpleContainerCore::onChildChangedImpl()
{
    tellOwnContainer();
    return ZUtils::kSuccess;
}

ZUtils::Result SimpleContainerCore::getNodesImpl(ZUtils::UnknownCollector** out)
{
    return ZUtils::collectObjects(
        mEntries, [](const ContainerEntry* entry) { return entry->node.get(); }, out);
}

// Adds a child, links it and brings it in line with the container's state. A transient child may
// already have a container; it does not mark this one modified, and persistContainer does not
// write it.
ZUtils::Result SimpleContainerCore::addNodeImpl(Node* node, bool transient)
{
    if (!node)
        return ZUtils::raiseError(ZUtils::kFailure, "Cannot add a null node to the container", sceneCategory().id());
    if (!transient) {
        ZUtils::Ptr<Container> current;
        node->getContainer(current.put());
        if (current)
            return ZUtils::raiseError(ZUtils::kInvalidData, "Cannot add node to the container, it already has one",
                                      sceneCategory().id());
    }
    ContainerEntry* entry = makeEntry(node, transient);
    if (!entry)
        return ZUtils::raiseError(ZUtils::kFailure, "Out of memory for a container entry", sceneCategory().id());
    mEntries.push_back(entry);
    mWalk.invalidate();
    if (!transient)
        markModified(containerSelf());
    // Both links are set before activate, so a node being activated can already reach its entry
    // and its container.
    node->setContainerEntry(entry);
    node->setContainer(containerSelf());
    if (mActivation != 0)
        node->activate();
    ZUtils::Ptr<Overlappable> overlappable;
    if (ZUtils::succeeded(overlappable.query(node))) {
        // trackOverlapImpl told only the children present at the time, so a new child catches up
        // on the objects tracked since. Both sides are told, as each keeps its own record.
        for (size_t i = 0; i < mOverlapping.size(); ++i) {
            // The copy keeps the member alive and valid if a call below changes mOverlapping.
            ZUtils::Ptr<Overlappable> member = mOverlapping[i];
            overlappable->trackOverlap(member.get());
            member->trackOverlap(overlappable.get());
        }
    }
    tellOwnContainer();
    return ZUtils::kSuccess;
}

// Takes one child out and undoes what addNodeImpl set up. Marking the container modified and
// telling the outer one is left to removeNodeImpl, which may detach several nodes but reports
// once.
ZUtils::Result SimpleContainerCore::detach(Node* node)
{
    ContainerEntry* entry = node->getContainerEntry();
    // The node's entry may belong to another container, so it counts only if it is found in this
    // list.
    auto at = std::find(mEntries.begin(), mEntries.end(), entry);
    if (!entry || at == mEntries.end())
        return ZUtils::raiseError(kNotAChild, nullptr, sceneCategory().id());
    // The entry holds the node: keep it alive until it is fully taken out.
    ZUtils::Ptr<Node> held = node;
    ZUtils::Ptr<Overlappable> overlappable;
    if (ZUtils::succeeded(overlappable.query(node))) {
        for (size_t i = 0; i < mOverlapping.size(); ++i) {
            ZUtils::Ptr<Overlappable> member = mOverlapping[i];
            overlappable->untrackOverlap(member.get());
            member->untrackOverlap(overlappable.get());
        }
    }
    if (mActivation != 0)
        node->deactivate();
    // Looked up again because the calls above run the nodes' own code, which may have changed
    // mEntries and made the first iterator invalid.
    at = std::find(mEntries.begin(), mEntries.end(), entry);
    if (at != mEntries.end())
        mEntries.erase(at);
    mWalk.invalidate();
    node->setContainerEntry(nullptr);
    node->setContainer(nullptr);
    retire(entry);
    return ZUtils::kSuccess;
}

// Removes a node and those that take input from it, directly or through others. If B reads from A
// and C reads from B, removing A takes out B and C as well.
ZUtils::Result SimpleContainerCore::removeNodeImpl(Node* node)
{
    if (!node)
        return ZUtils::raiseError(kNotAChild, nullptr, sceneCategory().id());
    ZUtils::Ptr<ZUtils::UnknownCollector> dependants;
    // Collected before anything is detached, so a failure here leaves the container unchanged.
    ZUtils::Result result = findDependentNodesImpl(node, dependants.put());
    if (ZUtils::failed(result))
        return result;
    result = detach(node);
    if (ZUtils::failed(result))
        return result;
    markModified(containerSelf());
    dependants->reset();
    // The result is not looked at: a dependant that has already left the container gives
    // kNotAChild, and the walk goes on.
    ZUtils::forEachOffering<Node>(dependants.get(), [&](Node* dependant) { detach(dependant); });
    tellOwnContainer();
    return ZUtils::kSuccess;
}

// Follows the inputs depth first. The collector is both the result and the record of nodes already
// visited.
void SimpleContainerCore::collectDependants(Node* node, ZUtils::UnknownCollector* found)
{
    auto collected = [found](Node* candidate) {
        // The collector keeps a read position, and the search below stops at a match, so each
        // search starts by rewinding.
        found->reset();
        bool seen = false;
        ZUtils::forEachItem(found, [&](ZUtils::Unknown* item) {
            seen = item == static_cast<ZUtils::Unknown*>(candidate);
            return !seen;
        });
        return seen;
    };
    for (size_t i = 0; i < mEntries.size(); ++i) {
        ZUtils::Ptr<Node> child = mEntries[i]->node;
        for (const ZUtils::SymbolPlusSlot& input : inputsOf(child.get())) {
            ZUtils::Ptr<Node> source;
            uint32_t sourceId = 0;
            uint32_t sourceSlot = 0;
            // An input whose source cannot be had is no dependency. For inputs kept by
            // ChildHelper, this call may load the source.
            if (ZUtils::failed(child->getInput(input.symbol, input.slot, source.put(), &sourceId, &sourceSlot)))
                continue;
            if (source.get() == node && !collected(child.get())) {
                ZUtils::Unknown* item = child.get();
                // Added before the recursion, which is what ends a cycle. If A and B read from
                // each other, a search for A adds B, then A through B, then finds B already listed
                // and stops.
                found->add(1, &item);
                collectDependants(child.get(), found);
            }
        }
    }
}

ZUtils::Result SimpleContainerCore::findDependentNodesImpl(Node* node, ZUtils::UnknownCollector** out)
{
    *out = nullptr;
    ZUtils::CUnknownCollector found;
    if (!found)
        return ZUtils::lastError();
    collectDependants(node, found.get());
    // Rewound so that the caller reads from the first item.
    found->reset();
    *out = found.detach();
    return ZUtils::kSuccess;
}

// Finds the child hit by the ray and wraps its hit in a record of the container's own. As in
// intersectBoxed, each hit shortens the ray, so the last one taken is the nearest. On a miss *out
// is not written.
ZUtils::Result SimpleContainerCore::intersectImpl(const ZMath::Rayf& ray, uint32_t flags, IntersectionFilter* filter,
                                                  Intersection** out)
{
    ZMath::Rayf current = ray;
    ZUtils::Ptr<Intersection> taken;
    for (size_t i = 0; i < mEntries.size(); ++i) {
        // Keeps the child alive during the call, even if its entry is removed or its cached
        // interface dropped.
        ZUtils::Ptr<Intersectable> child = mEntries[i]->intersectable;
        ZUtils::Ptr<Intersection> hit;
        if (!child || child->intersect(current, flags, filter, hit.put()) != ZUtils::kSuccess || !hit)
            continue;
        taken = std::move(hit);
        // Zero in the low eight bits asks for just a hit, so the first one ends the search.
        if ((flags & 0xff) == 0)
            break;
        ZMath::Vec3<float> point;
        taken->getCoord(point);
        current.moveEndPoint(point);
    }
    if (!taken)
        return ZUtils::kFalse;
    ZMath::Vec3<float> point;
    ZMath::Matrix4f matrix = ZMath::Matrix4f::identity;
    taken->getCoord(point);
    taken->getMatrix(matrix);
    ZUtils::Ptr<Intersection> own;
    ZUtils::Result made = own.create(CIntersection::kCLSID);
    if (ZUtils::failed(made))
        return made;
    Container* self = containerSelf();
    own->setNode(self);
    // The record names the container as the node hit and carries the child's hit beneath it, so a
    // caller can go down level by level. The point and matrix are those of the child's hit.
    own->setSubIntersection(taken.get());
    own->setCoord(point);
    own->setMatrix(matrix);
    *out = own.detach();
    return ZUtils::kSuccess;
}

// Fills this container from source, using the context to find or record copies. The root is mapped
// before the children are cloned and the listeners are looked up after them, and both steps depend
// on that order.
ZUtils::Result SimpleContainerCore::cloneContainer(SimpleContainerCore& source, CloneContext* context)
{
    Container* self = containerSelf();
    mOverlaps = source.mOverlaps;
    mInput.cloneFrom(self, source.mInput, context);
    // Asking for the root creates one here if needed. With the mapping in place, a child cloned
    // below that looks up the old root in the context gets the new one.
    if (source.mRoot) {
        ZUtils::Ptr<Node> root;
        if (ZUtils::succeeded(getRootImpl(root.put())))
            context->addMapping(source.mRoot.get(), root.get());
    }
    for (size_t i = 0; i < source.mEntries.size(); ++i) {
        Node* child = source.mEntries[i]->node.get();
        ZUtils::Ptr<ZUtils::Unknown> copy;
        // kFailure is taken to mean that no copy exists yet, so the child is cloned here;
        // otherwise the copy the context already has is used.
        if (context->getClone(child, copy.put()) == ZUtils::kFailure) {
            copy = nullptr;
            ZUtils::Ptr<Cloneable> cloneable;
            if (ZUtils::failed(cloneable.query(child)))
                continue;
            ZUtils::Result cloned = cloneable->clone(context, copy.put());
            // Children that are not Cloneable or do not implement cloning are left out; other
            // failures end the whole clone.
            if (cloned == ZUtils::kNotImplemented)
                continue;
            if (ZUtils::failed(cloned))
                return ZUtils::kFailure;
        }
        ZUtils::Ptr<Node> node;
        if (ZUtils::failed(node.query(copy.get())))
            continue;
        ContainerEntry* entry = makeEntry(node.get(), false);
        if (!entry)
            return ZUtils::kFailure;
        mEntries.push_back(entry);
        mWalk.invalidate();
        node->setContainerEntry(entry);
        node->setContainer(self);
    }
    // Listeners are children too, so their copies can be looked up only after the loop above. One
    // without a copy is dropped.
    for (const ZUtils::Ptr<Overlappable>& listener : source.mPropagate) {
        ZUtils::Ptr<ZUtils::Unknown> mapped;
        context->getClone(listener.get(), mapped.put());
        ZUtils::Ptr<Overlappable> overlappable;
        if (ZUtils::succeeded(overlappable.query(mapped.get())))
            mPropagate.push_back(overlappable);
    }
    return ZUtils::kSuccess;
}

// The root is made on the first request and kept. Making it changes what persistContainer stores,
// so even this getter can mark the container modified.
ZUtils::Result SimpleContainerCore::getRootImpl(Node** out)
{
    *out = nullptr;
    if (!mRoot) {
        ZUtils::Ptr<Root> root;
        ZUtils::Result result = makeRoot(containerSelf(), root);
        if (ZUtils::failed(result))
            return result;
        mRoot = root.get();
        markModified(containerSelf());
        mRoot->setContainer(containerSelf());
    }
    *out = mRoot.get();
    mRoot->addRef();
    return ZUtils::kSuccess;
}

// Drops one cached interface of a child. The matching walk then skips the child until
// refreshCachedImpl queries it again.
ZUtils::Result SimpleContainerCore::releaseCachedImpl(Node* node, bool renderable)
{
    ContainerEntry* entry = node ? node->getContainerEntry() : nullptr;
    if (!entry)
        return ZUtils::raiseError(kNotAChild, nullptr, sceneCategory().id());
    if (renderable)
        entry->renderable = nullptr;
    else
        entry->intersectable = nullptr;
    // The walk array may still hold the pointer just released.
    mWalk.invalidate();
    return ZUtils::kSuccess;
}

ZUtils::Result SimpleContainerCore::refreshCachedImpl(Node* node, bool renderable)
{
    ContainerEntry* entry = node ? node->getContainerEntry() : nullptr;
    if (!entry)
        return ZUtils::raiseError(kNotAChild, nullptr, sceneCategory().id());
    if (renderable)
        entry->renderable.query(node);
    else
        entry->intersectable.query(node);
    mWalk.invalidate();
    return ZUtils::kSuccess;
}

// Keeps no listener here but passes it up. Without an outer container there is nobody to tell,
// which is still a success.
ZUtils::Result SimpleContainerCore::passSubtreeListener(ZUtils::Unknown* overlappable, bool add)
{
    if (mContainer) {
        if (add)
            mContainer->addSubtreeListener(overlappable);
        else
            mContainer->removeSubtreeListener(overlappable);
    }
    return ZUtils::kSuccess;
}

// Accepts only a child of this container that is Overlappable. A second registration returns
// kInvalidData without raising an error, unlike a node that does not qualify.
ZUtils::Result SimpleContainerCore::addListenerImpl(Node* node)
{
    ZUtils::Ptr<Overlappable> overlappable;
    if (node)
        overlappable.query(node);
    for (const ZUtils::Ptr<Overlappable>& member : mPropagate)
        if (overlappable && member.get() == overlappable.get())
            return ZUtils::kInvalidData;
    bool isChild = node && std::any_of(mEntries.begin(), mEntries.end(),
                                       [node](ContainerEntry* entry) { return sameObject(entry->node.get(), node); });
    if (!isChild || !overlappable)
        return ZUtils::raiseError(kNotAChild, nullptr, sceneCategory().id());
    mPropagate.push_back(overlappable);
    return ZUtils::kSuccess;
}

// Removing what is not registered is a success, as it is for null and for nodes that are not
// Overlappable.
ZUtils::Result SimpleContainerCore::removeListenerImpl(Node* node)
{
    ZUtils::Ptr<Overlappable> overlappable;
    if (!node || ZUtils::failed(overlappable.query(node)))
        return ZUtils::kSuccess;
    auto at = std::find_if(mPropagate.begin(), mPropagate.end(),
                           [&](const ZUtils::Ptr<Overlappable>& member) { return member.get() == overlappable.get(); });
    if (at != mPropagate.end())
        mPropagate.erase(at);
    return ZUtils::kSuccess;
}

ZUtils::Result SimpleContainerCore::scheduleRenderImpl(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                                       ZRender::ShaderProfile* profile, ZUtils::Unknown* extra,
                                                       uint32_t flags)
{
    // Pinned, the container keeps its children alive for the frame, so the context
    // takes no reference per child.
    ZRender::Renderable** named = nullptr;
    ZUtils::Ptr<ZRender::RenderQueuePins> pins;
    if (context && ZUtils::succeeded(pins.query(context)) && pins->pin(containerSelf(), this)) {
        // From here until the matching frameDrawn, retire parks removed entries instead of freeing
        // them; this is what allows the context to do without references.
        ++mFramePins;
        named = pins->scheduledChild();
    }
    // Containers nest and share this slot. If child B is itself a container with child C, the slot
    // goes from B to C and back to B when B's call ends, so each level restores what it found.
    ZRender::Renderable* outer = named ? *named : nullptr;
    // A child that cannot be drawn yet (a camera layer whose scene is still loading) keeps
    // none of the others from being drawn; the first failure is the result.
    ZUtils::Result result = ZUtils::kSuccess;
    mWalk.refresh(mEntries);
    for (size_t i = 0; i < mEntries.size(); ++i) {
        ZRender::Renderable* renderable =
            childAt(mWalk, mEntries, i, &ChildWalk::Child::renderable, &ContainerEntry::renderable);
        if (!renderable)
            continue;
        if (named)
            *named = renderable;
        ZUtils::Result scheduled = renderable->scheduleRender(context, device, profile, extra, flags);
        if (ZUtils::succeeded(result))
            result = scheduled;
    }
    if (named)
        *named = outer;
    // Other success codes from the children are folded into kSuccess.
    return ZUtils::failed(result) ? result : ZUtils::kSuccess;
}

// Starts or stops tracking between another object and the children, telling both sides. The object
// is also kept in mOverlapping, from which addNodeImpl informs children added later.
ZUtils::Result SimpleContainerCore::trackOverlapImpl(Overlappable* other, bool track)
{
    if (!other || !other->getOverlaps())
        return ZUtils::kSuccess;
    // Erasing the member below may drop the last other reference, and other is still needed in the
    // loop after it.
    ZUtils::Ptr<Overlappable> held = other;
    if (track) {
        mOverlapping.push_back(held);
    } else {
        auto at = std::find_if(mOverlapping.begin(), mOverlapping.end(),
                               [other](const ZUtils::Ptr<Overlappable>& member) { return member.get() == other; });
        if (at != mOverlapping.end())
            mOverlapping.erase(at);
    }
    for (size_t i = 0; i < mEntries.size(); ++i) {
        ZUtils::Ptr<Overlappable> child;
        if (ZUtils::failed(child.query(mEntries[i]->node.get())))
            continue;
        if (track) {
            child->trackOverlap(other);
            other->trackOverlap(child.get());
        } else {
            child->untrackOverlap(other);
            other->untrackOverlap(child.get());
        }
    }
    return ZUtils::kSuccess;
}

ZUtils::Result SimpleContainerCore::setOverlapsImpl(bool overlaps)
{
    // Setting the same value again does not mark the container modified.
    if (overlaps == mOverlaps)
        return ZUtils::kSuccess;
    mOverlaps = overlaps;
    markModified(containerSelf());
    return ZUtils::kSuccess;
}

// Reads or writes the container. Both directions must keep one order: input, overlap flag, two
// counts, root, children, listeners. After reading, onEntriesLoaded has to run before the children
// are used, since entries may still be empty and none is linked to its node.
ZUtils::Result SimpleContainerCore::persistContainer(ZIO::Codec* codec, const char* group)
{
    bool reading = codec->isReading();
    ZUtils::Result result = codec->beginGroup(group);
    if (ZUtils::succeeded(result))
        result = mInput.persist(codec, "parent");
    if (ZUtils::succeeded(result))
        result = codec->codeBool("overlaps", &mOverlaps);
    size_t size = 0;
    // Transient children are neither counted nor written, and the two must agree: five entries
    // with two transient ones give a size of 3 and three links. When reading, the stored count
    // replaces this one.
    for (ContainerEntry* entry : mEntries)
        size += entry->transient ? 0 : 1;
    size_t propagateSize = mPropagate.size();
    if (ZUtils::succeeded(result))
        result = ZIO::codeStoredCount(codec, "size", size);
    if (ZUtils::succeeded(result))
        result = ZIO::codeStoredCount(codec, "propagateSize", propagateSize);
    if (ZUtils::succeeded(result))
        result = ZIO::codeObjectLink(codec, "root", mRoot, 0);
    if (ZUtils::failed(result))
        return result;
    if (reading) {
        // An object stored on its own may be delivered later, by its own loader on the
        // background work queue, into the slot handed to the codec: the slots are the
        // container's own and stay put until the loaded-entries step, which drops the
        // ones left empty.
        for (ContainerEntry* entry : mEntries)
            retire(entry);
        mEntries.clear();
        mWalk.invalidate();
        mPropagate.clear();
        for (size_t i = 0; i < size; ++i) {
            ContainerEntry* entry = makeEntry(nullptr, false);
            if (!entry)
                return ZUtils::raiseError(ZUtils::kFailure, "Out of memory for a container entry",
                                          sceneCategory().id());
            // A node of a class not installed is left out; after any other failure the
            // stream is out of step and the entries end there.
            const ZUtils::Result read = ZIO::codeObjectLink(codec, "node", entry->node, 0);
            if (ZUtils::succeeded(read)) {
                // Kept even if the node is still null, because a loader may fill the slot later.
                mEntries.push_back(entry);
                continue;
            }
            freeEntry(entry);
            if (read != ZUtils::kClassNotAvailable)
                break;
        }
        // Sized in one go, because growing the vector later would move slots that a loader may
        // still write to. Slots left null are dropped in onEntriesLoaded.
        mPropagate.resize(propagateSize);
        for (ZUtils::Ptr<Overlappable>& member : mPropagate)
            if (ZIO::storedListEnds(ZIO::codeObjectLink(codec, "propagate", member, 0)))
                break;
    } else {
        for (ContainerEntry* entry : mEntries) {
            if (entry->transient)
                continue;
            result = ZIO::codeObjectLink(codec, "node", entry->node, 0);
            if (ZUtils::failed(result))
                return result;
        }
        for (ZUtils::Ptr<Overlappable>& member : mPropagate) {
            result = ZIO::codeObjectLink(codec, "propagate", member, 0);
            if (ZUtils::failed(result))
                return result;
        }
    }
    return codec->endGroup(group);
}

// Completes a read once the loaders have delivered: drops what stayed empty, then does for the
// rest what makeEntry could not do with a null node and what addNodeImpl does for a new child. Run
// earlier, it would free slots that a loader is still to fill.
void SimpleContainerCore::onEntriesLoaded()
{
    if (mRoot)
        mRoot->setContainer(containerSelf());
    // Children and listeners that failed to load are left out.
    std::erase_if(mEntries, [](ContainerEntry* entry) {
        if (entry->node)
            return false;
        freeEntry(entry);
        return true;
    });
    // activateImpl passes the listeners to the outer container without a null check, so empty ones
    // must go first.
    std::erase_if(mPropagate, [](const ZUtils::Ptr<Overlappable>& member) { return !member; });
    mWalk.invalidate();
    for (ContainerEntry* entry : mEntries) {
        entry->transient = false;
        // The interfaces can be queried only now that the node is known; until then the render and
        // hit walks would skip this child.
        entry->renderable.query(entry->node.get());
        entry->intersectable.query(entry->node.get());
        entry->node->setContainerEntry(entry);
        entry->node->setContainer(containerSelf());
    }
}

} // namespace ZScene
