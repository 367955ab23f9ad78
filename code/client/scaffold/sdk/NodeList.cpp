// Index: entries and labels; adding, removing and scheduling; links and dependency
// order; the frame update and the updates outside it; drawing, rays and the bounding
// box; storage and clearing. Placement in the spatial structures: NodeListPlacement.cpp.
#include "NodeList.h"

#include <stdio.h>

#include <algorithm>
#include <span>
#include <utility>

#include "scaffold/Invertible.h"
#include "zio/Persistent.h"
#include "zio/StoredCount.h"
#include "zrender/Renderable.h"
#include "zscenehelp/ResolveNow.h"
#include "zscenehelp/UContext.h"
#include "zstore/Storable.h"
#include "zutils/CollectObjects.h"
#include "zutils/LogSite.h"

namespace HV {

namespace {

// An input: attribute id and slot.
using InputKey = std::pair<uint32_t, uint32_t>;

// Membership test by pointer, a linear search. The template takes lists of non-const pointers but
// a const item, so const methods such as holds can use it.
template <class T>
bool contains(const std::vector<T*>& list, const T* item)
{
    return std::find(list.begin(), list.end(), item) != list.end();
}

// Takes out the first match and keeps the order of the rest, which matters for the
// dependency-ordered lists. The return value tells whether the item was there, and forceUpdate
// uses that as its test for a waiting node.
template <class T>
bool eraseFirst(std::vector<T*>& list, const T* item)
{
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end())
        return false;
    list.erase(it);
    return true;
}

ZMath::Box4f toBox4(const ZMath::Box3f& box)
{
    return ZMath::Box4f(box);
}

} // namespace

NodeList::NodeList(ZScene::Container* zone, NodeListUser* user)
    : mZone(zone), mUser(user), mRandom(ZUtils::CPseudoRandomGenerator::kCLSID)
{}

// clear takes the entry pointer back from the nodes before the entries are deleted. Nodes can
// outlive this list, and would otherwise keep a pointer to freed memory.
NodeList::~NodeList()
{
    clear();
}

// Text for log lines. An object with a non-zero stored id gives for example "ID: 42"; anything
// else gives its address, and null gives "null". Both forms fit easily in the 64 characters.
std::string NodeList::label(ZUtils::Unknown* object)
{
    if (!object)
        return "null";
    char text[64];
    ZUtils::Ptr<ZStore::Storable> storable;
    if (ZUtils::succeeded(storable.query(object)) && storable->getOid() != 0)
        snprintf(text, sizeof(text), "ID: %u", storable->getOid());
    else
        snprintf(text, sizeof(text), "PTR: %p", static_cast<void*>(object));
    return text;
}

// The cast trusts that the node's container entry is an Entry, and it doesn't tell whose list the
// entry is in. Callers that need this list's own entry confirm it with holds.
NodeList::Entry* NodeList::entryOf(ZScene::Node* node) const
{
    return node ? static_cast<Entry*>(node->getContainerEntry()) : nullptr;
}

// Compares pointers without reading through the entry, at the cost of a walk over the whole list.
bool NodeList::holds(const Entry* entry) const
{
    return entry && contains(mEntries, entry);
}

// Queries the node afresh for the interfaces that decide how it takes part in rays, drawing and
// overlaps. Bits outside the mask are dropped, kInRenderList among them, so this suits an entry
// that is in no structure: add calls it on a new entry, and loaded calls it just before emptying
// the structures.
void NodeList::refreshInterfaces(Entry* entry)
{
    entry->flags &= kRemoved | kTransient | kScheduled | kChanged;
    entry->intersectable = nullptr;
    entry->renderable = nullptr;
    entry->overlappable = nullptr;
    if (ZUtils::succeeded(entry->intersectable.query(entry->node.get())))
        entry->flags |= kIntersectable;
    if (ZUtils::succeeded(entry->renderable.query(entry->node.get())))
        entry->flags |= kRenderable;
    if (ZUtils::succeeded(entry->overlappable.query(entry->node.get())))
        entry->flags |= kOverlappable;
}

// Creates the entry, which this list owns until freeEntry, update or clear deletes it. Linking and
// activation are put off to the next update or forceUpdate, so nodes can be added in any order
// before their inputs are resolved.
ZUtils::Result NodeList::add(ZScene::Node* node, bool transient)
{
    Entry* entry = new Entry;
    entry->node = node;
    refreshInterfaces(entry);
    mEntries.push_back(entry);
    // The end is a valid place for a new node, since it comes after whatever sources are already
    // listed.
    mOrdered.push_back(entry);
    if (transient) {
        // Transient nodes are left out when storing. persist subtracts mTransientCount from the
        // stored size, so the flag and the counter must change together; the zone's stored form is
        // unchanged, hence no markModified.
        entry->flags |= kTransient;
        entry->transient = true;
        ++mTransientCount;
    } else {
        ZScene::markModified(mZone);
    }
    node->setContainerEntry(entry);
    // With a relink pending, relink will link every entry anyway, so at most the activation has to
    // be queued. If the list isn't active either, nothing is queued, because activate later goes
    // through all entries.
    if (!mRelinkPending)
        mPendingLinks.push_back(entry);
    else if (mActive)
        mPendingActivations.push_back(entry);
    node->setContainer(mZone);
    return mZone->onChildChanged(node, 1, entry);
}

// Puts the entry and everything that depends on it into the list, depth first. The bit doubles as
// the mark for "already in this list": it prevents duplicates and ends the recursion even when
// links form a loop. For a chain A, B, C where C reads B and B reads A, scheduling A gives A, B,
// C.
ZUtils::Result NodeList::schedule(Entry* entry, uint16_t bit, bool throughDependency, std::vector<Entry*>& list)
{
    if (entry->flags & bit)
        return ZUtils::kSuccess;
    list.push_back(entry);
    entry->flags |= bit;
    // Nodes reached through a dependency are told that their state is stale. The node that started
    // the request isn't, as it made the request itself.
    if (bit == kChanged && throughDependency && entry->node)
        entry->node->invalidate();
    for (Entry* dependent : entry->dependents) {
        ZUtils::Result result = schedule(dependent, bit, true, list);
        if (ZUtils::failed(result))
            return result;
    }
    return ZUtils::kSuccess;
}

// A request lands in two lists: mChanged serves the updates outside the frame (forceUpdate,
// updateChanged), and the selected list serves the next frame update. Each has its own bit, so
// being handled in one leaves the other intact.
ZUtils::Result NodeList::requestUpdate(ZScene::Node*, ZScene::ContainerEntry* containerEntry)
{
    if (!containerEntry)
        return ZUtils::raiseError(ZScene::kNotAChild);
    Entry* entry = static_cast<Entry*>(containerEntry);
    // Dependents can't be followed while links are out of date, so the flag alone is kept.
    // forceUpdate checks that flag, and the next frame update visits all nodes after relinking.
    if (mRelinkPending) {
        entry->flags |= kChanged;
        return ZUtils::kSuccess;
    }
    ZUtils::Result result = schedule(entry, kChanged, false, mChanged);
    if (ZUtils::succeeded(result))
        result = schedule(entry, kScheduled, false, selectedList());
    return result;
}

// Turns the node's inputs into links between entries, in both directions: sources on this entry,
// dependents on the other. It adds to what is there and clears nothing. On failure the links made
// so far remain.
ZUtils::Result NodeList::linkInputs(Entry* entry)
{
    ZScene::Node* node = entry->node.get();
    ZUtils::Ptr<ZScene::Node> attachment;
    ZUtils::Ptr<Invertible> invertible;
    const bool isInvertible = ZUtils::succeeded(invertible.query(node));
    if (isInvertible) {
        ZUtils::Ptr<Invertible> attachedTo;
        invertible->getAttachedTo(attachedTo.put());
        if (attachedTo)
            attachment.query(attachedTo.get());
    }
    // An invertible reads the world matrix of what it hangs on, whether or not it
    // lists that as an input (the root lists none).
    std::vector<InputKey> listed;
    ZUtils::Ptr<ZUtils::SymbolPlusSlotCollector> inputs;
    if (ZUtils::succeeded(node->getInputs(inputs.put())) && inputs) {
        ZUtils::SymbolPlusSlot input{};
        uint32_t fetched = 0;
        while (inputs->next(1, &input, &fetched) == ZUtils::kSuccess && fetched == 1)
            listed.push_back({input.symbol, input.slot});
    }
    // For an invertible this input is resolved to the attachment below instead of asking getInput,
    // so the link follows the current direction of the chain.
    const InputKey placement{ZScene::kAttrWorldMatrix, 0};
    if (isInvertible && std::find(listed.begin(), listed.end(), placement) == listed.end())
        listed.push_back(placement);
    ZUtils::Ptr<ZScene::Container> container;
    node->getContainer(container.put());
    for (const auto& input : listed) {
        ZUtils::Ptr<ZScene::Node> source;
        if (isInvertible && input == placement) {
            source = attachment;
        } else {
            // An input that can't be resolved is normal here and is passed over, so its failure
            // shouldn't be reported as an error.
            ZUtils::ErrorSuppression quiet(ZUtils::kFailure);
            node->getInput(input.first, input.second, source.put(), nullptr, nullptr);
        }
        if (!source)
            continue;
        ZUtils::Ptr<ZScene::Container> sourceContainer;
        source->getContainer(sourceContainer.put());
        // Order and scheduling work within one list, so a source in another container can't be
        // linked and the whole call fails.
        if (sourceContainer.get() != container.get()) {
            Z_LOG_ERROR("scaffold", "Node %s references a parent node %s, from %s, not in this zone (%s)",
                        label(node).c_str(), label(source.get()).c_str(), label(sourceContainer.get()).c_str(),
                        label(mZone).c_str());
            return ZUtils::raiseError(ZScene::kNotAChild);
        }
        Entry* sourceEntry = entryOf(source.get());
        if (!sourceEntry) {
            Z_LOG_INFO("scaffold", "Node %s references a parent node %s, from %s, that is not valid",
                       label(node).c_str(), label(source.get()).c_str(), label(mZone).c_str());
            return ZUtils::raiseError(ZUtils::kFailure);
        }
        // A node that waits for itself could never be placed in the order. Longer loops are found
        // later, by orderEntries.
        if (sourceEntry == entry) {
            Z_LOG_INFO("scaffold", "Node %s has inputs that reference itself in %s", label(node).c_str(),
                       label(mZone).c_str());
            return ZUtils::kFailure;
        }
        // Two inputs fed by the same node make one link. With a duplicate in sources, the single
        // erase in remove would leave a pointer to a freed entry.
        if (!contains(entry->sources, sourceEntry)) {
            sourceEntry->dependents.insert(entry);
            entry->sources.push_back(sourceEntry);
        }
    }
    return ZUtils::kSuccess;
}

// Rebuilds mOrdered by a depth-first walk along sources, with an explicit stack in place of
// recursion so that long chains don't use up the call stack. orderState is 0 for unseen, 1 for on
// the current path, 2 for placed. With entries C, B, A, where C reads B and B reads A, the path
// grows C, B, A and the order becomes A, B, C. Returns an entry on a loop, or null.
NodeList::Entry* NodeList::orderEntries()
{
    mOrdered.clear();
    for (Entry* entry : mEntries)
        entry->orderState = 0;
    Entry* loop = nullptr;
    std::vector<std::pair<Entry*, size_t>> path;
    for (Entry* start : mEntries) {
        if (start->orderState != 0)
            continue;
        start->orderState = 1;
        path.emplace_back(start, 0);
        while (!path.empty()) {
            auto& [entry, next] = path.back();
            if (next < entry->sources.size()) {
                // The position is advanced before the path grows: emplace_back may move the
                // vector's storage, after which entry and next no longer refer to anything valid.
                // The loop then starts over with a fresh path.back().
                Entry* source = entry->sources[next++];
                if (source->orderState == 0) {
                    source->orderState = 1;
                    path.emplace_back(source, 0);
                } else if (source->orderState == 1 && !loop) {
                    loop = source;
                }
                continue;
            }
            entry->orderState = 2;
            mOrdered.push_back(entry);
            path.pop_back();
        }
    }
    return loop;
}

// Rebuilds all links and the order from the nodes' inputs. It does nothing unless a relink is
// pending and refuses to run inside an update. After a failure mRelinkPending stays set, so the
// next caller tries again.
ZUtils::Result NodeList::relink()
{
    if (!mRelinkPending)
        return ZUtils::kSuccess;
    if (mUpdating)
        return ZUtils::kFailure;
    // Clearing needs its own pass. linkInputs writes into the dependents of other entries, so
    // clearing entry by entry while linking would wipe links just made.
    for (Entry* entry : mEntries) {
        entry->sources.clear();
        entry->dependents.clear();
    }
    for (Entry* entry : mEntries) {
        ZUtils::Result result = linkInputs(entry);
        if (ZUtils::failed(result))
            return result;
    }
    // These nodes now have their links and lack just their activation. They move over before the
    // order is checked, so a loop doesn't keep them from being activated.
    mPendingActivations.insert(mPendingActivations.end(), mPendingLinks.begin(), mPendingLinks.end());
    mPendingLinks.clear();
    // Sources before dependents. Links that lead back to a node on the way would never
    // let it be placed: they are refused, and every node is still listed once so that
    // a full update visits it.
    if (Entry* loop = orderEntries()) {
        Z_LOG_ERROR("scaffold", "Node %s has inputs that lead back to it in %s", label(loop->node.get()).c_str(),
                    label(mZone).c_str());
        return ZUtils::raiseError(ZUtils::kFailure);
    }
    mRelinkPending = false;
    return ZUtils::kSuccess;
}

// Updates one node and puts the resulting box to use. Returns whether the node's update was
// called, for the count kept by the frame update. A null next means that a wish for another update
// is not recorded.
bool NodeList::updateEntry(Entry* entry, ZScene::UpdateContext* context, float timeStep, uint32_t flags,
                           std::vector<Entry*>* next)
{
    // The visited list is a copy, so it may still name entries removed by an earlier node's
    // update. Their node pointer is null by then.
    if (entry->flags & kRemoved)
        return false;
    ZScene::UpdateState state;
    entry->node->update(context, state, flags);
    // The node may have removed itself, or the list may have been cleared, during the call. The
    // entry can then be neither placed nor scheduled, but the update did take place.
    if (entry->flags & kRemoved)
        return true;
    if (entry->flags & kSpatial)
        place(entry, ZMath::Box4f(state.box), state.hasBox, false, timeStep);
    else if (state.hasBox)
        entry->worldBox = ZMath::Box4f(state.box);
    // Dependents are scheduled along with the node, since they read its results.
    if (state.wantsUpdate && next)
        schedule(entry, kScheduled, false, *next);
    return true;
}

// The frame update. It first brings links and activations up to date, then visits the scheduled
// nodes (or all of them when bit 0 of flags is set), places imposters, frees what was removed on
// the way and reports the combined box.
void NodeList::update(ZScene::UpdateContext* context, ZScene::UpdateState& state, uint32_t flags)
{
    if (mUpdating) {
        Z_LOG_ERROR("scaffold", "Cannot update while updating a Zone");
        ZUtils::raiseError(ZUtils::kFailure);
        return;
    }
    const float timeStep = context->getTimeStep();
    // Scheduling was incomplete while links were out of date, so the update lists can't be relied
    // on and the full order is visited. This also happens when relink fails.
    if (mRelinkPending) {
        relink();
        flags |= 1;
    }
    // The queue is moved out before any node is called: a node added during an activation goes
    // into the fresh queue and waits for the next update, without disturbing this loop.
    std::vector<Entry*> linking = std::move(mPendingLinks);
    mPendingLinks.clear();
    for (Entry* entry : linking) {
        linkInputs(entry);
        entry->node->activate();
    }
    // Requests come after all new nodes are linked. Made inside the loop above, a request would
    // miss dependents that were linked later.
    for (Entry* entry : linking)
        requestUpdate(entry->node.get(), entry);
    std::vector<Entry*> activating = std::move(mPendingActivations);
    mPendingActivations.clear();
    for (Entry* entry : activating)
        entry->node->activate();
    for (Entry* entry : activating)
        requestUpdate(entry->node.get(), entry);

    // From here on remove keeps entries allocated and puts them in mDeferredFrees, because the
    // visited copy still points to them.
    mUpdating = true;
    // The two lists swap roles. If list 0 was collecting requests, it is visited now and list 1
    // collects those for the next frame, so a node that asks again while being updated isn't
    // visited twice in this one.
    const int visitedList = mSelected;
    mSelected = 1 - mSelected;
    // A copy, since nodes can add, remove or request updates while they are visited, and that
    // changes the originals.
    std::vector<Entry*> visit = (flags & 1) ? mOrdered : mUpdateLists[visitedList];
    mChanged.clear();
    // Bits are cleared for all entries before the first visit. If one were still set, schedule
    // would take a new request for an entry already listed and drop it.
    for (Entry* entry : visit)
        entry->flags &= uint16_t(~(kChanged | kScheduled));
    uint32_t updated = 0;
    for (Entry* entry : visit) {
        if (updateEntry(entry, context, timeStep, flags, &selectedList()))
            ++updated;
        // clear resets mUpdating, which is how this loop learns of it. All entries in the visited
        // copy are gone from the list, so the pass is given up; mClearedInUpdate kept them
        // readable until now. Another update is asked for because this one wasn't finished.
        if (!mUpdating) {
            // A node's update cleared the list.
            for (Entry* cleared : mClearedInUpdate)
                delete cleared;
            mClearedInUpdate.clear();
            state.wantsUpdate = true;
            state.hasBox = false;
            return;
        }
    }
    // Imposters aren't updated by this list, so their boxes are fetched on every frame. The box
    // comes in the node's own space together with its matrix, and is transformed before placing.
    for (Entry* imposter : mImposters) {
        ZMath::Box3f box;
        ZMath::Matrix4f matrix = ZMath::Matrix4f::identity;
        imposter->node->getBoundingBox(box, matrix);
        ZMath::Box3f world;
        matrix.transform(box, world);
        place(imposter, ZMath::Box4f(world), true, false, timeStep);
    }
    // Rebuilds the tree once the operations since the last rebuild pass 1.05 times the number of
    // entries: with 100 entries, 105 operations leave it alone and 106 trigger it.
    if (double(mTreeOperations) > 1.05 * double(mEntries.size())) {
        mTree.rebuild();
        mTreeOperations = 0;
    }
    context->setUpdateCount(context->getUpdateCount() + updated);
    // Cleared before the deferred frees, so removed entries need erasing just from the order, the
    // new list and mChanged.
    mUpdateLists[visitedList].clear();
    for (Entry* entry : mDeferredFrees) {
        eraseFirst(mOrdered, entry);
        eraseFirst(selectedList(), entry);
        eraseFirst(mChanged, entry);
        delete entry;
    }
    mDeferredFrees.clear();
    // Entries not visited in this frame still count with the box of their last update, so the
    // union covers the whole zone. Invalid boxes are skipped, and with none valid the state
    // reports no box.
    ZMath::Box4f all;
    all.invalidate();
    for (Entry* entry : mEntries) {
        if (entry->worldBox.valid())
            all.add(entry->worldBox);
    }
    state.hasBox = all.valid();
    if (state.hasBox)
        state.box = ZMath::Box3f(all);
    state.wantsUpdate = !selectedList().empty();
    mUpdating = false;
}

// The box for updates outside the frame, taken from the structures' own bounds instead of walking
// all entries. A drawn box that is invalid, as for an empty render list, is left out of the union.
void NodeList::fillBoxFromStructures(ZScene::UpdateState& state)
{
    ZMath::Box4f box = mBoxes.getBounds();
    if (mRenderList) {
        ZMath::Box3f drawn;
        if (ZUtils::succeeded(mRenderList->getBoundingBox(drawn)) && drawn.valid())
            box.add(toBox4(drawn));
    }
    state.hasBox = box.valid();
    if (state.hasBox)
        state.box = ZMath::Box3f(box);
}

// Brings one node up to date at once, together with the changed nodes it depends on and no others.
// If the node isn't marked changed, nothing is updated and just the box is filled in.
void NodeList::forceUpdate(ZScene::Node* node, ZScene::UpdateState& state)
{
    Entry* entry = entryOf(node);
    if (!entry) {
        Z_LOG_WARNING("scaffold", "Node doesn't have a valid context, forceUpdate failed");
        return;
    }
    std::vector<Entry*> work;
    if (entry->flags & kChanged)
        work.push_back(entry);
    // The links are needed now, but the flag is set again so that the next frame update still
    // relinks and visits every node. Requests made while it was pending left no trace in the
    // update lists.
    if (mRelinkPending) {
        relink();
        mRelinkPending = true;
    }
    // Collects changed sources, their changed sources and so on, stopping at unchanged ones. An
    // index is used because the vector grows during the walk.
    for (size_t i = 0; i < work.size(); ++i) {
        for (Entry* source : work[i]->sources) {
            if ((source->flags & kChanged) && !contains(work, source))
                work.push_back(source);
        }
    }
    ZUtils::Ptr<ZScene::UContext> context = ZUtils::make<ZScene::UContext>();
    // Runs backwards so that sources come before the nodes that read them. For C reading B and B
    // reading A, work holds C, B, A and the updates run A, B, C.
    for (size_t i = work.size(); i-- > 0;) {
        Entry* current = work[i];
        current->flags &= uint16_t(~kChanged);
        eraseFirst(mChanged, current);
        // A node that hasn't been through a frame update yet must be linked and activated before
        // its first update. Taking it out of the queue keeps the frame update from activating it a
        // second time.
        if (eraseFirst(mPendingLinks, current)) {
            linkInputs(current);
            current->node->activate();
        } else if (eraseFirst(mPendingActivations, current)) {
            current->node->activate();
        }
        // No time passes and no follow-up is recorded. kScheduled was left set, so the node is
        // visited again in the next frame.
        updateEntry(current, context.get(), 0.0f, 0, nullptr);
    }
    fillBoxFromStructures(state);
}

// Updates everything marked as changed, without time passing. The list order already puts a
// requesting node before the dependents it brought in. kScheduled stays set, so the frame update
// visits these nodes too.
void NodeList::updateChanged(ZScene::UpdateState& state)
{
    ZUtils::Ptr<ZScene::UContext> context = ZUtils::make<ZScene::UContext>();
    // Moved out first, so requests made by the nodes during this pass collect in a new mChanged
    // and aren't lost.
    std::vector<Entry*> changed = std::move(mChanged);
    mChanged.clear();
    for (Entry* entry : changed) {
        entry->flags &= uint16_t(~kChanged);
        updateEntry(entry, context.get(), 0.0f, 0, nullptr);
    }
    fillBoxFromStructures(state);
}

// Removes the node and everything that depends on it, directly or through others: removing A also
// removes B that reads A, and C that reads B. storedRemoved tells the caller whether a
// non-transient node was among them.
ZUtils::Result NodeList::remove(ZScene::Node* node, bool& storedRemoved)
{
    storedRemoved = false;
    Entry* first = entryOf(node);
    if (!holds(first))
        return ZScene::kNotAChild;
    // Dependents are found through links, so those must be made first.
    if (mRelinkPending) {
        relink();
    } else if (contains(mPendingLinks, first)) {
        for (Entry* pending : mPendingLinks)
            linkInputs(pending);
    }
    std::vector<Entry*> work{first};
    // The vector grows as dependents are found, so it is walked by index; iterators would not
    // survive push_back.
    for (size_t i = 0; i < work.size(); ++i) {
        Entry* entry = work[i];
        if (entry->flags & kRemoved)
            continue;
        if (!(entry->flags & kTransient))
            storedRemoved = true;
        // A node still waiting for its activation is not deactivated either.
        if (mActive && !contains(mPendingLinks, entry) && !contains(mPendingActivations, entry))
            entry->node->deactivate();
        // Links are undone on both sides, so that no remaining entry points to this one once it is
        // freed.
        for (Entry* source : entry->sources)
            source->dependents.erase(entry);
        for (Entry* dependent : entry->dependents) {
            eraseFirst(dependent->sources, entry);
            if (!contains(work, dependent))
                work.push_back(dependent);
        }
        entry->sources.clear();
        entry->dependents.clear();
        entry->flags |= kRemoved;
        // From here the node no longer leads to this entry, and entryOf returns null for it.
        entry->node->setContainerEntry(nullptr);
        eraseFirst(mEntries, entry);
        if (entry->flags & kSpatial)
            unplace(entry);
        if ((entry->flags & kInRenderList) && mRenderList) {
            mRenderList->remove(nullptr, entry->renderable.get());
            entry->flags &= uint16_t(~kInRenderList);
        }
        if (entry->flags & kTransient)
            --mTransientCount;
        entry->node->setContainer(nullptr);
        eraseFirst(mPendingLinks, entry);
        eraseFirst(mPendingActivations, entry);
        // Inside an update the entry itself must stay until the visit is over, but its references
        // to the node are dropped now. They are released this late because the calls above still
        // need the node.
        if (mUpdating) {
            entry->node = nullptr;
            entry->renderable = nullptr;
            entry->intersectable = nullptr;
            entry->overlappable = nullptr;
        } else {
            freeEntry(entry);
        }
    }
    if (mUpdating)
        mDeferredFrees.insert(mDeferredFrees.end(), work.begin(), work.end());
    if (storedRemoved)
        ZScene::markModified(mZone);
    mUser->notifyChanged();
    return ZUtils::kSuccess;
}

// Takes the entry out of every list that may still name it, then deletes it. The caller has
// already removed it from mEntries, the pending queues and the spatial structures. Not for use
// inside an update, where the entry may still be visited.
void NodeList::freeEntry(Entry* entry)
{
    eraseFirst(mOrdered, entry);
    eraseFirst(mUpdateLists[0], entry);
    eraseFirst(mUpdateLists[1], entry);
    eraseFirst(mChanged, entry);
    delete entry;
}

// Adjusts the links after one input has been switched from one source to another. Either source
// may be null or have no entry, in which case that half is skipped.
ZUtils::Result NodeList::inputChanged(ZScene::Node* node, ZScene::Node* oldSource, ZScene::Node* newSource,
                                      ZScene::ContainerEntry* containerEntry)
{
    Entry* entry = static_cast<Entry*>(containerEntry);
    if (!entry)
        return ZUtils::kSuccess;
    if (Entry* old = entryOf(oldSource)) {
        old->dependents.erase(entry);
        eraseFirst(entry->sources, old);
    }
    if (Entry* added = entryOf(newSource); added && !contains(entry->sources, added)) {
        added->dependents.insert(entry);
        entry->sources.push_back(added);
    }
    if (mRelinkPending)
        return ZUtils::kSuccess;
    // Moving this entry alone could put it behind nodes that read it, so the whole order is
    // rebuilt at the next update.
    if (!entry->dependents.empty()) {
        mZone->invalidate();
        mRelinkPending = true;
        return ZUtils::kSuccess;
    }
    // With nothing depending on it, the entry can simply go to the end, which is after its new
    // source wherever that stands.
    eraseFirst(mOrdered, entry);
    mOrdered.push_back(entry);
    // Its place in the lists may be ahead of the new source. With both bits cleared, a later
    // request appends it afresh instead of being taken for a duplicate.
    if (entry->flags & kChanged) {
        eraseFirst(selectedList(), entry);
        eraseFirst(mChanged, entry);
        entry->flags &= uint16_t(~(kChanged | kScheduled));
    }
    return mZone->onChildChanged(node, 1, entry);
}

// Gathers all direct and indirect dependents, nearest first. A node that isn't in this list gives
// kFalse and a null result.
ZUtils::Result NodeList::findDependents(ZScene::Node* node, ZUtils::UnknownCollector** out)
{
    *out = nullptr;
    Entry* first = entryOf(node);
    if (!holds(first))
        return ZUtils::kFalse;
    // As in forceUpdate, the links are made for this query and the flag is put back so that the
    // next frame update still visits everything.
    if (mRelinkPending) {
        relink();
        mRelinkPending = true;
    }
    std::vector<Entry*> reached{first};
    for (size_t i = 0; i < reached.size(); ++i) {
        for (Entry* dependent : reached[i]->dependents) {
            if (!contains(reached, dependent))
                reached.push_back(dependent);
        }
    }
    // The node itself, first, is not among its dependents.
    return ZUtils::collectObjects(
        std::span<Entry* const>(reached).subspan(1), [](const Entry* dependent) { return dependent->node.get(); }, out);
}

// Gives the nodes in entry order, not dependency order, with transient ones included.
ZUtils::Result NodeList::nodes(ZUtils::UnknownCollector** out)
{
    return ZUtils::collectObjects(
        mEntries, [](const Entry* entry) { return entry->node.get(); }, out);
}

// Takes the node out of drawing but keeps entry->renderable, which is what lets refreshRenderable
// put it back without a new query.
ZUtils::Result NodeList::releaseRenderable(ZScene::Node* node)
{
    Entry* entry = entryOf(node);
    if (!entry)
        return ZUtils::raiseError(ZScene::kNotAChild);
    if ((entry->flags & kInRenderList) && mRenderList) {
        // The list gets the loose box under which a placed entry is filed, or null when the entry
        // has no place yet.
        mRenderList->remove((entry->flags & kPlaced) ? &entry->looseBox : nullptr, entry->renderable.get());
        entry->flags &= uint16_t(~kInRenderList);
    }
    entry->flags &= uint16_t(~kRenderable);
    return ZUtils::kSuccess;
}

// Undoes releaseRenderable. If kRenderable is still set the node was never released, and adding it
// would list it twice.
ZUtils::Result NodeList::refreshRenderable(ZScene::Node* node)
{
    Entry* entry = entryOf(node);
    if (!entry)
        return ZUtils::raiseError(ZScene::kNotAChild);
    if ((entry->flags & kRenderable) || !entry->renderable || !mRenderList)
        return ZUtils::kSuccess;
    entry->flags |= kRenderable | kInRenderList;
    mRenderList->add((entry->flags & kPlaced) ? &entry->looseBox : nullptr, entry->renderable.get());
    return ZUtils::kSuccess;
}

// Just placed entries are in mBoxes, so for others clearing the flag is enough.
ZUtils::Result NodeList::releaseIntersectable(ZScene::Node* node)
{
    Entry* entry = entryOf(node);
    if (!entry)
        return ZUtils::raiseError(ZScene::kNotAChild);
    if ((entry->flags & kIntersectable) && (entry->flags & kPlaced))
        mBoxes.remove(entry->intersectable.get());
    entry->flags &= uint16_t(~kIntersectable);
    return ZUtils::kSuccess;
}

// Queries the interface anew, unlike refreshRenderable, so a node that gained it since being added
// is picked up as well.
ZUtils::Result NodeList::refreshIntersectable(ZScene::Node* node)
{
    Entry* entry = entryOf(node);
    if (!entry)
        return ZUtils::raiseError(ZScene::kNotAChild);
    const bool was = entry->flags & kIntersectable;
    entry->flags &= uint16_t(~kIntersectable);
    entry->intersectable = nullptr;
    if (ZUtils::succeeded(entry->intersectable.query(node))) {
        entry->flags |= kIntersectable;
        // An entry that already had the flag is in mBoxes, and adding it again would give two
        // records for one node.
        if (!was && (entry->flags & kPlaced))
            mBoxes.add(entry->worldBox, entry->intersectable.get());
    }
    return ZUtils::kSuccess;
}

// Lets a node that isn't in this list take part in its overlaps. The object must be a node with
// overlaps switched on; otherwise the call does nothing. The entry stays out of mEntries, so it is
// neither stored, activated nor updated here, and gets its box in the next frame update.
void NodeList::addImposter(ZUtils::Unknown* object)
{
    ZUtils::Ptr<ZScene::Overlappable> overlappable;
    ZUtils::Ptr<ZScene::Node> node;
    if (ZUtils::failed(overlappable.query(object)) || !overlappable->getOverlaps() ||
        ZUtils::failed(node.query(object)))
        return;
    if (holds(entryOf(node.get())))
        return;
    Entry* entry = new Entry;
    entry->flags = kImposter | kOverlappable;
    entry->node = node;
    entry->overlappable = overlappable;
    mImposters.push_back(entry);
    Z_LOG_INFO("scaffold", "%s added to %s as an imposter", label(node.get()).c_str(), label(mZone).c_str());
    mUser->notifyChanged();
}

void NodeList::removeImposter(ZUtils::Unknown* object)
{
    ZUtils::Ptr<ZScene::Overlappable> overlappable;
    ZUtils::Ptr<ZScene::Node> node;
    if (ZUtils::failed(overlappable.query(object)) || !overlappable->getOverlaps() ||
        ZUtils::failed(node.query(object)))
        return;
    // Searched by node, because an imposter's node is never given this entry as its container
    // entry.
    auto it = std::find_if(mImposters.begin(), mImposters.end(),
                           [&](const Entry* entry) { return entry->node.get() == node.get(); });
    if (it == mImposters.end())
        return;
    Entry* entry = *it;
    mImposters.erase(it);
    Z_LOG_INFO("scaffold", "%s removed from %s as an imposter", label(node.get()).c_str(), label(mZone).c_str());
    // The structures must let go of the entry before it is deleted.
    unplace(entry);
    delete entry;
}

void NodeList::activate()
{
    if (!mRenderList)
        mRenderList = ZUtils::Ptr<ZScene::RenderList>(ZScene::CAABBTree::kCLSID);
    mActive = true;
    for (Entry* entry : mEntries)
        entry->node->activate();
    // The loop above has activated these already; left in the queue, they would be activated again
    // at the next update.
    mPendingActivations.clear();
}

void NodeList::deactivate()
{
    for (Entry* entry : mEntries)
        entry->node->deactivate();
    // With this off, remove no longer calls deactivate, so a node isn't deactivated twice.
    mActive = false;
}

// Gives the union of the entries' world boxes. The matrix is identity because those boxes are
// already transformed.
void NodeList::boundingBox(ZMath::Box3f& box, ZMath::Matrix4f& matrix)
{
    // Nothing has been placed yet, so a full update is run to get boxes at all. If a relink was
    // pending, the flag is restored afterwards and the next frame update still visits every node.
    if (mBoxes.size() == 0 && (!mRenderList || mRenderList->isEmpty())) {
        mZone->requestUpdate();
        ZUtils::Ptr<ZScene::UContext> context = ZUtils::make<ZScene::UContext>();
        const bool wasPending = mRelinkPending;
        relink();
        ZScene::UpdateState state;
        update(context.get(), state, 1);
        if (wasPending)
            mRelinkPending = true;
    }
    ZMath::Box4f all;
    all.invalidate();
    for (Entry* entry : mEntries) {
        if (entry->worldBox.valid())
            all.add(entry->worldBox);
    }
    box = all.valid() ? ZMath::Box3f(all) : ZScene::UpdateState().box;
    matrix = ZMath::Matrix4f::identity;
}

// Draws through the render list, with a visibility check that is made on the first call and
// reused. Without a device it fails; without a render list there is nothing to draw, and that
// counts as success.
ZUtils::Result NodeList::scheduleRender(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                        ZUtils::Unknown* extra, uint32_t flags)
{
    if (!device)
        return ZUtils::kFailure;
    if (!mVisibility)
        mVisibility = ZUtils::make<RendererVisibleCheck>(device);
    if (!mRenderList)
        return ZUtils::kSuccess;
    return mRenderList->render(context, extra, mVisibility.get(), flags);
}

// Finds a hit among the placed boxes and wraps it in a record that names the zone, with the
// child's hit nested inside. A miss gives kFalse and a null result. The caller receives the
// reference to the record.
ZUtils::Result NodeList::intersect(const ZMath::Rayf& ray, uint32_t flags, ZScene::IntersectionFilter* filter,
                                   const ZMath::Matrix4f& parentMatrix, ZScene::Intersection** out)
{
    *out = nullptr;
    ZUtils::Ptr<ZScene::Intersection> hit;
    // Just the low eight bits of flags count, as a yes or no: 0x100 passes false, 0x101 passes
    // true.
    if (mBoxes.intersect(ray, (flags & 0xFF) != 0, filter, hit.put()) != ZUtils::kSuccess)
        return ZUtils::kFalse;
    ZUtils::Ptr<ZScene::Intersection> record;
    ZUtils::Result result = ZUtils::PtrBase::createInstance(ZScene::CIntersection::kCLSID, nullptr,
                                                            ZScene::Intersection::kIID, record.putVoid());
    if (ZUtils::failed(result))
        return result;
    ZMath::Vec3<float> position;
    hit->getCoord(position);
    record->setNode(mZone);
    record->setSubIntersection(hit.get());
    record->setIndex(0);
    record->setCoord(position);
    record->setMatrix(parentMatrix);
    *out = record.detach();
    return ZUtils::kSuccess;
}

// Reads or writes the "nodes" group: the size, that many nodes, and from version 2 on a render
// list. Reading replaces the present contents and leaves the entries unlinked; loaded must follow
// to complete them.
ZUtils::Result NodeList::persist(ZIO::Codec* codec, uint32_t version)
{
    if (version > 2)
        return ZUtils::kFailure;
    ZUtils::Result result = codec->beginGroup("nodes");
    if (ZUtils::failed(result))
        return result;
    if (codec->isReading()) {
        clear();
        uint32_t size = 0;
        result = ZIO::codeStoredCount(codec, "size", size);
        if (ZUtils::failed(result))
            return result;
        for (uint32_t i = 0; i < size; ++i) {
            // A node stored on its own may be delivered later by its loader: the entry
            // stays put until loading is over.
            Entry* entry = new Entry;
            const ZUtils::Result read =
                codec->codeObject("node", nullptr, ZScene::Node::kIID, reinterpret_cast<void**>(entry->node.put()), 0);
            // One unreadable node doesn't spoil the rest: it is dropped and reading goes on,
            // unless the result says that the stored list has ended. Fewer entries than the stored
            // size can therefore result.
            if (ZUtils::failed(read)) {
                delete entry;
                if (ZIO::storedListEnds(read))
                    break;
                Z_LOG_WARNING("scaffold", "A node has failed to be read and got discarded");
                continue;
            }
            mEntries.push_back(entry);
        }
    } else {
        // Must equal the number of nodes the loop writes: with 5 entries of which 2 are transient,
        // the size is 3 and 3 nodes follow.
        uint32_t size = uint32_t(mEntries.size() - mTransientCount);
        result = codec->codeUInt32("size", &size);
        for (Entry* entry : mEntries) {
            if (ZUtils::failed(result))
                return result;
            if (entry->flags & kTransient)
                continue;
            // A local copy of the pointer, as codeObject takes the address of one for both
            // directions.
            ZScene::Node* node = entry->node.get();
            result = codec->codeObject("node", nullptr, ZScene::Node::kIID, reinterpret_cast<void**>(&node), 0);
        }
        if (ZUtils::failed(result))
            return result;
    }
    if (version >= 2) {
        // Just a render list that came from storage is written back. One created by loaded or
        // activate is stored as null, so the choice is made anew after the next load.
        ZScene::RenderList* list = codec->isReading() || !mRenderListGiven ? nullptr : mRenderList.get();
        result = codec->codeObject("renderList", nullptr, ZScene::RenderList::kIID, reinterpret_cast<void**>(&list), 0);
        if (ZUtils::failed(result))
            return result;
        if (codec->isReading()) {
            mRenderList.attach(list);
            mRenderListGiven = list != nullptr;
        }
    }
    return codec->endGroup("nodes");
}

// Completes the entries once all nodes have been delivered, and resets the structures.
// InvertibleZoneImpl::onLoaded takes the first entry's node as root right afterwards, which relies
// on entries without a node being gone.
void NodeList::loaded()
{
    for (size_t i = 0; i < mEntries.size();) {
        Entry* entry = mEntries[i];
        if (!entry->node) {
            mEntries.erase(mEntries.begin() + ptrdiff_t(i));
            delete entry;
            continue;
        }
        ++i;
    }
    // A provisional order, good enough until the pending relink sorts it by dependency.
    mOrdered = mEntries;
    for (Entry* entry : mEntries) {
        entry->node->setContainerEntry(entry);
        entry->node->setContainer(mZone);
        refreshInterfaces(entry);
        mZone->onChildChanged(entry->node.get(), 1, entry);
    }
    mRelinkPending = true;
    mSelected = 0;
    mBoxes.clear();
    if (mRenderList)
        mRenderList->clear();
    else
        mRenderList = ZUtils::Ptr<ZScene::RenderList>(mEntries.size() > 16 ? ZScene::CAABBTree::kCLSID
                                                                           : ZScene::CSimpleRenderList::kCLSID);
    mTree.clear();
    mTreeOperations = 0;
}

// Copies the nodes into another container, sources first. The shared done list keeps an entry
// reached both as a source and in its own turn from being copied twice.
ZUtils::Result NodeList::cloneNodes(ZScene::CloneContext* context, ZScene::Container* copy, ZScene::Node* root)
{
    std::vector<Entry*> done;
    for (Entry* entry : mOrdered) {
        ZUtils::Result result = cloneEntry(entry, context, copy, root, done);
        if (ZUtils::failed(result))
            return result;
    }
    return ZUtils::kSuccess;
}

// Copies one entry after its sources. Success doesn't mean that a copy was made: the root, nodes
// that can't be cloned and transient nodes without the context's flag are passed over quietly.
ZUtils::Result NodeList::cloneEntry(Entry* entry, ZScene::CloneContext* context, ZScene::Container* copy,
                                    ZScene::Node* root, std::vector<Entry*>& done)
{
    if (contains(done, entry))
        return ZUtils::kSuccess;
    // Marked before the recursion below, so inputs that lead back to this entry end it.
    done.push_back(entry);
    ZUtils::Ptr<ZScene::Cloneable> cloneable;
    if (entry->node.get() == root || ZUtils::failed(cloneable.query(entry->node.get())))
        return ZUtils::kSuccess;
    if ((entry->flags & kTransient) && !context->getFlag())
        return ZUtils::kSuccess;
    // The nodes it is placed by come first, so that its copy is placed by their copies
    // (its invertible attachment may have been turned to run the other way).
    ZUtils::Ptr<ZUtils::SymbolPlusSlotCollector> inputs;
    if (ZUtils::succeeded(entry->node->getInputs(inputs.put())) && inputs) {
        ZUtils::SymbolPlusSlot input{};
        uint32_t fetched = 0;
        while (inputs->next(1, &input, &fetched) == ZUtils::kSuccess && fetched == 1) {
            ZUtils::Ptr<ZScene::Node> source;
            {
                ZUtils::ErrorSuppression quiet(ZUtils::kFailure);
                entry->node->getInput(input.symbol, input.slot, source.put(), nullptr, nullptr);
            }
            Entry* sourceEntry = entryOf(source.get());
            // Sources held elsewhere aren't this list's to copy.
            if (holds(sourceEntry)) {
                ZUtils::Result result = cloneEntry(sourceEntry, context, copy, root, done);
                if (ZUtils::failed(result))
                    return result;
            }
        }
    }
    ZUtils::Ptr<ZUtils::Unknown> known;
    ZUtils::Ptr<ZScene::Node> clone;
    // The context may already know a copy, made while cloning something else. It is reused so that
    // one node doesn't end up with two.
    if (ZUtils::succeeded(context->getClone(entry->node.get(), known.put()))) {
        clone.query(known.get());
    } else {
        ZUtils::Ptr<ZUtils::Unknown> made;
        ZUtils::Result result;
        {
            // A node may decline to be cloned by returning kNotImplemented. That is a skip, so it
            // isn't reported; other failures are.
            ZUtils::ErrorSuppression quiet(ZUtils::kNotImplemented);
            result = cloneable->clone(context, made.put());
        }
        if (result == ZUtils::kNotImplemented)
            return ZUtils::kSuccess;
        if (made)
            clone.query(made.get());
    }
    if (!clone)
        return ZUtils::kFailure;
    return copy->addNode(clone.get());
}

// Empties the list and all structures. Nodes are first detached from the zone, then from each
// other, and released last, so a callback during the release finds no entry to act on.
void NodeList::clear()
{
    // Inside an update the entries being visited stay readable until it returns.
    const bool insideUpdate = mUpdating;
    // Set for the duration, also outside an update, so that relink and update refuse to run if a
    // node calls back while the list is half emptied.
    mUpdating = true;
    for (Entry* entry : mEntries) {
        // Entries read from storage whose node was never delivered have none.
        if (!entry->node)
            continue;
        entry->node->setContainerEntry(nullptr);
        entry->node->setContainer(nullptr);
    }
    // A turned chain holds its members both ways (each on its parent, the parent on its
    // former child): leaving the list, they hang on nothing, so that they can go.
    for (Entry* entry : mEntries) {
        ZUtils::Ptr<Invertible> invertible;
        if (entry->node && ZUtils::succeeded(invertible.query(entry->node.get())))
            invertible->attachTo(nullptr);
    }
    for (Entry* entry : mEntries) {
        if (entry->flags & kRemoved)
            continue;
        entry->flags |= kRemoved;
        if (entry->flags & kSpatial)
            unplace(entry);
        // May be the last reference and destroy the node, so it comes after unplace, which may
        // still need it.
        entry->node = nullptr;
        if (insideUpdate)
            mClearedInUpdate.push_back(entry);
        else
            delete entry;
    }
    // Entries removed earlier in the same update are no longer in mEntries and must be handed over
    // separately.
    for (Entry* entry : mDeferredFrees) {
        if (insideUpdate)
            mClearedInUpdate.push_back(entry);
        else
            delete entry;
    }
    // Deleted at once even inside an update, since the visited copy never contains imposters.
    for (Entry* imposter : mImposters) {
        unplace(imposter);
        delete imposter;
    }
    mEntries.clear();
    mOrdered.clear();
    mUpdateLists[0].clear();
    mUpdateLists[1].clear();
    mChanged.clear();
    mDeferredFrees.clear();
    mPendingLinks.clear();
    mPendingActivations.clear();
    mImposters.clear();
    mTransientCount = 0;
    mSelected = 0;
    mBoxes.clear();
    if (mRenderList)
        mRenderList->clear();
    mTree.clear();
    mTreeOperations = 0;
    // Also the signal to an update in progress that its entries are gone.
    mUpdating = false;
    // Nodes added from now on are linked together by the next relink, not through mPendingLinks.
    mRelinkPending = true;
}

} // namespace HV
