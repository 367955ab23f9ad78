/*
 * Implements a scene node that also contains nodes: changes climb from children through
 * onChildChanged to the outer container, and updates come back down through update into the node
 * list. The two flags set by invalidate steer that path: mInvalid sends update requests through
 * the container, while mForceNext lets the next full pass skip the radius gate. ensureRoot runs
 * before a node is added, so the root is the first record, and both persist and onLoaded find it
 * again by that position. Storage has a fixed field order, which reading and writing share in one
 * code path.
 */
#include "ZoneImpl.h"

#include <algorithm>

#include "zscene/ResolveNow.h"
#include "zscene/SceneContext.h"
#include "zscene/StoredCount.h"
#include "zutils/LogSite.h"

namespace ZScene {

namespace {

// Written by getPersistentInfo and the highest version persist accepts. Version 2 added the render
// list, so a version 1 record is read without one.
constexpr uint32_t kVersion = 2;
// The default radius: no range test at all.
constexpr float kNoLimit = 3.4028235e38f;
// Bit added to the flags handed down to the node list, by a targeted update or by the first full
// pass after invalidate.
constexpr uint32_t kForceAll = 1;
constexpr ZUtils::Result kNoSuchEntry = ZUtils::resultCode(0x80040201);

// A static inside the function is built on first use, so the category exists even when another
// global's constructor asks for it.
ZUtils::LogCategory& ioCategory()
{
    static ZUtils::LogCategory category("io");
    return category;
}

ZUtils::LogCategory& sceneCategory()
{
    static ZUtils::LogCategory category("scene");
    return category;
}

} // namespace

// Clearing in the body runs while the zone's other members still exist. Left to member
// destruction, mKeyed and mRenderList would go before the nodes, because they are declared after
// mNodes.
ZoneImpl::~ZoneImpl()
{
    mNodes.clear();
}

// Copies the parent's current matrix into the root. Callers do this just before mNodes.update, so
// that the nodes are updated against this pass's placement and not the last one's. A zone without
// a root has nothing to place.
void ZoneImpl::placeRoot()
{
    if (mRoot)
        mRoot->setWorldMatrix(*mInput.parentMatrix());
}

// Runs one pass over the nodes, unless the frame gate or the radius gate ends it early. A null
// context skips both gates.
void ZoneImpl::update(UpdateContext* context, UpdateState& state, uint32_t flags)
{
    mInvalid = false;
    // Set while requestUpdate or updateNode is waiting on the container. This path passes both
    // gates by and leaves mLastFrame and mForceNext alone, so the regular pass of the same frame
    // still runs.
    if (mForcedTarget) {
        placeRoot();
        mNodes.update(context, state, flags | kForceAll);
        return;
    }
    // From here on, a child change may be reported to the container again.
    mReported = false;
    state.wantsUpdate = updateAttributes();
    const bool forcedContext = context && context->isForced();
    if (context) {
        // A second call with the same frame number stops here, for example when the zone is
        // reached twice in frame 7. mForceNext keeps its value, so a pending forced pass is not
        // lost.
        if (context->getFrameNumber() == mLastFrame && !forcedContext)
            return;
        mLastFrame = context->getFrameNumber();
    }
    const ZMath::Matrix4f* parent = mInput.parentMatrix();
    // The parent is compared by address: a zone whose input points at the shared identity matrix
    // is not range tested, but one with an equal matrix elsewhere is. An unlimited radius, a
    // forced context and mForceNext also skip the test.
    if (context && parent != &ZMath::Matrix4f::identity && !forcedContext && !mForceNext && mRadius < kNoLimit) {
        ZUtils::Ptr<ZUtils::Unknown> source;
        ZUtils::Ptr<SceneContext> scene;
        // If the source or its scene context can't be had, the test is passed over and the nodes
        // are updated.
        if (ZUtils::succeeded(context->getSource(source.put())) && ZUtils::succeeded(scene.query(source.get())) &&
            !scene->isNearPoint(parent->position(), mRadius)) {
            // Out of range, the nodes are left alone, but the zone asks for another update so that
            // it can notice when the point comes near. mForceNext plays no part, since it is false
            // here.
            state.wantsUpdate = true;
            return;
        }
    }
    placeRoot();
    // The node list receives the same state and may overwrite wantsUpdate, so the zone's own wish
    // from updateAttributes is saved and merged back afterwards.
    const bool generated = state.wantsUpdate;
    mNodes.update(context, state, flags | (mForceNext ? kForceAll : 0));
    state.wantsUpdate = state.wantsUpdate || generated;
    mForceNext = false;
}

// Merges the world boxes the records already carry, without updating the nodes first. With no such
// record the caller gets the box of a fresh UpdateState.
ZUtils::Result ZoneImpl::getBoundingBox(ZMath::Box3f& box, ZMath::Matrix4f& matrix)
{
    UpdateState total;
    for (const std::unique_ptr<NodeRecord>& record : mNodes.records())
        if (record->hasWorldBox) {
            total.box.min = ZMath::Vec3<float>(std::min(total.box.min.x, record->worldBox.min.x),
                                               std::min(total.box.min.y, record->worldBox.min.y),
                                               std::min(total.box.min.z, record->worldBox.min.z));
            total.box.max = ZMath::Vec3<float>(std::max(total.box.max.x, record->worldBox.max.x),
                                               std::max(total.box.max.y, record->worldBox.max.y),
                                               std::max(total.box.max.z, record->worldBox.max.z));
        }
    box = total.box;
    // The merged box is already in world space, so the zone's own matrix must not be applied
    // again.
    matrix = ZMath::Matrix4f::identity;
    return ZUtils::kSuccess;
}

// Activations are counted and just the first reaches the nodes: two calls to activate need two to
// deactivate. The parent matrix is refreshed before the nodes start.
void ZoneImpl::activate()
{
    if (++mActivation != 1)
        return;
    mInput.refreshParentMatrix();
    mNodes.activate();
}

void ZoneImpl::deactivate()
{
    // The zero test comes first so that an unmatched call can't take the count to -1, after which
    // the next activate would reach 0 and not start the nodes.
    if (mActivation == 0 || --mActivation != 0)
        return;
    mNodes.deactivate();
}

// Marks the zone for a forced pass and queues the root's entry, if the root has one, so the node
// list has work waiting.
void ZoneImpl::invalidate()
{
    mInvalid = true;
    mForceNext = true;
    if (mRoot && mRoot->getContainerEntry())
        mNodes.requestUpdate(mRoot->getContainerEntry());
}

// Asks the container to update this zone now. The container may call update before updateNode
// returns, so the target has to be set before the call and cleared after it.
void ZoneImpl::requestUpdate()
{
    if (mContainer && mInvalid) {
        mForcedTarget = this;
        mContainer->updateNode(this);
        mForcedTarget = nullptr;
    }
}

void ZoneImpl::updateNode(Node* node)
{
    // update tests mForcedTarget just for null, so the whole node list is updated, whichever node
    // was asked for.
    if (mContainer && mInvalid) {
        mForcedTarget = node;
        mContainer->updateNode(this);
        mForcedTarget = nullptr;
        return;
    }
    // Without an outer container the whole queued work runs at once.
    UpdateState state;
    // An inactive zone has its nodes activated for the length of this pass only. mActivation stays
    // 0, which is how the second test knows to undo it.
    if (mActivation == 0)
        mNodes.activate();
    placeRoot();
    mNodes.update(nullptr, state, 0);
    if (mActivation == 0)
        mNodes.deactivate();
}

// Queues the child's entry, then passes the news up at most once between updates. With three child
// changes before the next update, three entries are queued and the container hears of the first.
ZUtils::Result ZoneImpl::onChildChanged(Node*, uint32_t, ContainerEntry* entry)
{
    ZUtils::Result result = mNodes.requestUpdate(entry);
    if (ZUtils::failed(result))
        return result;
    if (mInvalid || !mContainer || mReported)
        return ZUtils::kSuccess;
    // Set before the call, so that a change arriving while the container handles this one isn't
    // reported again.
    mReported = true;
    return mContainer->onChildChanged(this, 0, mEntry);
}

// A new source can change which node depends on which, so the dependencies are marked stale before
// the update is queued.
ZUtils::Result ZoneImpl::inputChanged(Node*, Node*, Node*, ContainerEntry* entry)
{
    mNodes.markStale();
    return mNodes.requestUpdate(entry);
}

// Creates the root on first need and adds it as a persisted node, the false argument meaning not
// transient. Because it goes in before other nodes, it becomes the front record that persist and
// onLoaded rely on.
ZUtils::Result ZoneImpl::ensureRoot()
{
    if (mRoot)
        return ZUtils::kSuccess;
    ZUtils::Ptr<Root> root;
    ZUtils::Result result = root.create(kRootClass);
    if (ZUtils::failed(result))
        return result;
    mRoot = root;
    return mNodes.addNode(mRoot.get(), false);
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

// Transient nodes are not stored, so adding one doesn't mark the zone modified.
ZUtils::Result ZoneImpl::addTransientNode(Node* node)
{
    ZUtils::Result result = ensureRoot();
    return ZUtils::succeeded(result) ? mNodes.addNode(node, true) : result;
}

// Marks the zone modified only if a persisted node went, but tells the container about transient
// ones too.
ZUtils::Result ZoneImpl::removeNode(Node* node)
{
    bool persistedWent = false;
    ZUtils::Result result = mNodes.removeNode(node, &persistedWent);
    if (ZUtils::succeeded(result) && persistedWent)
        markModified(static_cast<Zone*>(this));
    if (ZUtils::succeeded(result) && mContainer)
        mContainer->onChildChanged(this, 0, mEntry);
    return result;
}

ZUtils::Result ZoneImpl::findDependentNodes(Node*, ZUtils::UnknownCollector** out)
{
    *out = nullptr;
    return ZUtils::kNotImplemented;
}

// Makes the root if there is none yet. The caller receives its own reference, and null on failure.
ZUtils::Result ZoneImpl::getRoot(Node** out)
{
    *out = nullptr;
    ZUtils::Result result = ensureRoot();
    if (ZUtils::failed(result))
        return result;
    *out = mRoot.get();
    mRoot->addRef();
    return ZUtils::kSuccess;
}

ZUtils::Result ZoneImpl::addSubtreeListener(ZUtils::Unknown* overlappable)
{
    return mContainer ? mContainer->addSubtreeListener(overlappable) : ZUtils::kSuccess;
}

ZUtils::Result ZoneImpl::removeSubtreeListener(ZUtils::Unknown* overlappable)
{
    return mContainer ? mContainer->removeSubtreeListener(overlappable) : ZUtils::kSuccess;
}

// Setting the same value again notifies nobody. A real change reaches attribute listeners first
// and then the container.
ZUtils::Result ZoneImpl::setSimulationRadius(float radius)
{
    if (radius == mRadius)
        return ZUtils::kSuccess;
    mRadius = radius;
    AttributeProviderBase::attributeChanged(kAttrSimulationRadius, 0, nullptr);
    if (mContainer)
        mContainer->onChildChanged(this, 0, mEntry);
    return ZUtils::kSuccess;
}

ZUtils::Result ZoneImpl::addKeyedEntry(ZShell::Attribute* attribute)
{
    if (!attribute)
        return ZUtils::kFailure;
    // An attribute with an id already in the map replaces the earlier one.
    mKeyed[attribute->getId()] = attribute;
    markModified(static_cast<Zone*>(this));
    return ZUtils::kSuccess;
}

ZUtils::Result ZoneImpl::removeKeyedEntry(uint32_t id)
{
    if (mKeyed.erase(id) == 0)
        return ZUtils::raiseError(kNoSuchEntry, nullptr, sceneCategory().id());
    markModified(static_cast<Zone*>(this));
    return ZUtils::kSuccess;
}

ZUtils::Result ZoneImpl::setRenderList(RenderList* list)
{
    mRenderList = list;
    markModified(static_cast<Zone*>(this));
    return ZUtils::kSuccess;
}

ZUtils::Result ZoneImpl::getRenderList(RenderList** out)
{
    *out = mRenderList.get();
    if (*out)
        (*out)->addRef();
    return ZUtils::kSuccess;
}

// Keyed entries come before the declared attributes of the same id, and the slot is ignored for
// them. The map holds no null, since addKeyedEntry refuses it and reading drops it, so the
// reference can be added unchecked.
ZUtils::Result ZoneImpl::getAttribute(uint32_t id, uint32_t slot, ZShell::Attribute** out)
{
    auto keyed = mKeyed.find(id);
    if (keyed != mKeyed.end()) {
        *out = keyed->second.get();
        (*out)->addRef();
        return ZUtils::kSuccess;
    }
    return AttributeProviderBase::getAttribute(id, slot, out);
}

ZUtils::Result ZoneImpl::getPersistentInfo(ZIO::PersistentInfo* info)
{
    info->clsid = CZone::kCLSID;
    info->version = kVersion;
    return ZUtils::kSuccess;
}

// Reads or writes depending on the codec. The order of the fields is the format, and each coding
// step runs only if those before it succeeded.
ZUtils::Result ZoneImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    if (version > kVersion)
        return ZUtils::raiseError(ZUtils::kFailure, "Version not supported", ioCategory().id());
    const bool reading = codec->isReading();
    if (!reading) {
        // Dependencies are rebuilt before writing, so the nodes are stored from current ones.
        mNodes.markStale();
        mNodes.rebuildDependencies();
    }
    ZUtils::Result result = persistAttributes(codec, "attrs");
    if (ZUtils::succeeded(result))
        result = mInput.persist(codec, "parent");
    if (ZUtils::succeeded(result))
        result = codec->codeFloat("simulationRadius", &mRadius);
    int8_t overlaps = mOverlaps ? 1 : 0;
    if (ZUtils::succeeded(result))
        result = codec->codeInt8("overlaps", &overlaps);
    // Anything but zero reads as true: a stored 2 becomes true and is written back as 1.
    mOverlaps = overlaps != 0;
    if (ZUtils::succeeded(result))
        result = codec->beginGroup("nodes");
    if (ZUtils::succeeded(result))
        result = mNodes.persist(codec);
    if (ZUtils::succeeded(result) && reading) {
        // The root was stored as the first node.
        mRoot = nullptr;
        if (!mNodes.records().empty())
            mRoot.query(mNodes.records().front()->node.get());
    }
    // The render list sits inside the "nodes" group, after the nodes, so it has to be coded before
    // endGroup.
    if (ZUtils::succeeded(result) && version >= 2) {
        RenderList* list = reading ? nullptr : mRenderList.get();
        result = codec->codeObject("renderList", nullptr, RenderList::kIID, reinterpret_cast<void**>(&list), 0);
        if (reading && ZUtils::succeeded(result)) {
            mRenderList = nullptr;
            // The object read comes with a reference, which attach takes over. A plain assignment
            // would add a second one that nobody releases.
            mRenderList.attach(list);
        }
    }
    if (ZUtils::succeeded(result))
        result = codec->endGroup("nodes");
    if (ZUtils::succeeded(result))
        result = persistKeyedEntries(codec);
    if (ZUtils::succeeded(result))
        result = skipStoredList(codec, "mappings", true);
    if (ZUtils::succeeded(result))
        result = skipStoredList(codec, "propagate", false);
    return result;
}

ZUtils::Result ZoneImpl::persistKeyedEntries(ZIO::Codec* codec)
{
    ZUtils::Result result = codec->beginGroup("attributes");
    size_t size = mKeyed.size();
    if (ZUtils::succeeded(result))
        result = codec->codeSizeT("size", &size);
    if (ZUtils::failed(result))
        return result;
    if (codec->isReading()) {
        // The stored count is checked before it drives the loop, and the current entries are
        // cleared only after it passes.
        result = checkStoredCount(size);
        if (ZUtils::failed(result))
            return result;
        mKeyed.clear();
        for (size_t i = 0; i < size; ++i) {
            uint32_t key = 0;
            ZShell::Attribute* value = nullptr;
            result = codec->codeUInt32("key", &key);
            if (ZUtils::succeeded(result))
                result = codec->codeObject("value", nullptr, ZShell::Attribute::kIID, reinterpret_cast<void**>(&value), 0);
            ZUtils::Ptr<ZShell::Attribute> held;
            // Taken over before the result is tested, so that an object delivered along with an
            // error is still released.
            held.attach(value);
            if (ZUtils::failed(result))
                return result;
            // A null value is skipped: three stored pairs with one null leave two entries. For a
            // repeated key the last value wins.
            if (held)
                mKeyed[key] = held;
        }
    } else {
        for (auto& [key, value] : mKeyed) {
            // The codec takes addresses it may write through, and a map key is const, so copies
            // are passed.
            uint32_t id = key;
            ZShell::Attribute* attribute = value.get();
            result = codec->codeUInt32("key", &id);
            if (ZUtils::succeeded(result))
                result = codec->codeObject("value", nullptr, ZShell::Attribute::kIID,
                                           reinterpret_cast<void**>(&attribute), 0);
            if (ZUtils::failed(result))
                return result;
        }
    }
    return codec->endGroup("attributes");
}

// The attribute bindings and the overlap propagation list are not kept by this zone: it
// writes them empty and reads past stored ones (bounded).
ZUtils::Result ZoneImpl::skipStoredList(ZIO::Codec* codec, const char* group, bool mappings)
{
    ZUtils::Result result = codec->beginGroup(group);
    // Stays 0 when writing, so the loop below doesn't run and an empty list is stored.
    size_t size = 0;
    if (ZUtils::succeeded(result))
        result = codec->codeSizeT("size", &size);
    if (ZUtils::succeeded(result) && codec->isReading())
        result = checkStoredCount(size);
    for (size_t i = 0; ZUtils::succeeded(result) && i < size; ++i) {
        ZUtils::Unknown* object = nullptr;
        result = codec->codeObject(mappings ? "ap" : "element", nullptr, ZUtils::Unknown::kIID,
                                   reinterpret_cast<void**>(&object), 0);
        ZUtils::Ptr<ZUtils::Unknown> held;
        held.attach(object);
        // A mapping is one object and four numbers, so a stored count of 2 reads past two objects
        // and eight numbers. A propagation element is the object alone. Each object is released at
        // the end of its turn.
        for (const char* field : {"fromName", "fromSlot", "toName", "toSlot"}) {
            uint32_t value = 0;
            if (mappings && ZUtils::succeeded(result))
                result = codec->codeUInt32(field, &value);
        }
    }
    return ZUtils::succeeded(result) ? codec->endGroup(group) : result;
}

// Finds the root again from the first record before the node list finishes its own loading.
ZUtils::Result ZoneImpl::onLoaded()
{
    applyPendingGenerators();
    if (!mNodes.records().empty())
        mRoot.query(mNodes.records().front()->node.get());
    mReported = false;
    mNodes.onLoaded();
    return ZUtils::kSuccess;
}

} // namespace ZScene
