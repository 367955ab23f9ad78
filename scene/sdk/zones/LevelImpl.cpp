// The level: a root container and the zones it streams in around the view.
//
// What is where: ZoneEntry (one zone's place, its background load, unload and stored
// form); then LevelImpl: the root, inputs, the update and streaming, boxes,
// activation, the node list calls, render lists, the loading radius and the zones,
// drawing and intersection, the stored form and onLoaded.
#include "LevelImpl.h"

#include <algorithm>

#include "zio/StoredCount.h"
#include "zio/StoredVersion.h"
#include "zscene/SceneContext.h"
#include "zscenehelp/CodedReference.h"
#include "zscenehelp/NewRoot.h"
#include "zscenehelp/ResolveNow.h"
#include "zutils/LogSite.h"

namespace ZScene {

namespace {

// A member zone is coded as a reference, or inline when it lives in no database.
constexpr uint32_t kZoneFlags = 0;

// Keeps the order of first insertion. The pointers are borrowed, so the caller has to keep the
// entries alive while it uses the list.
void appendOnce(std::vector<ZoneEntry*>& list, ZoneEntry* entry)
{
    if (std::find(list.begin(), list.end(), entry) == list.end())
        list.push_back(entry);
}

} // namespace

// --- Member zones ----------------------------------------------------------------------

ZoneEntry::~ZoneEntry()
{
    // mLoading is an untyped pointer that owns a reference, filled through resolve, so no smart
    // pointer releases it; a zone that arrived without being taken over is let go here.
    if (mLoading)
        static_cast<Zone*>(mLoading)->release();
}

void ZoneEntry::assign(Zone* zone)
{
    mReference.assign(zone);
    mZone = zone;
    // The box of the previous zone would otherwise stay cached; invalid, it is computed from the
    // new zone on the next getWorldBox.
    mBox.invalidate();
}

// Computes the box once, from the zone in memory, and keeps it as long as it is valid. It survives
// an unload, which lets stream judge the distance to a zone that is not loaded. With neither a box
// nor a zone the result is invalid, so callers check valid() where it matters.
const ZMath::Box3f& ZoneEntry::getWorldBox()
{
    if (!mBox.valid() && mZone) {
        ZMath::Box3f box;
        ZMath::Matrix4f matrix = ZMath::Matrix4f::identity;
        if (ZUtils::succeeded(mZone->getBoundingBox(box, matrix)) && box.valid())
            mBox = box.transform(matrix);
    }
    return mBox;
}

// Does nothing while a load is pending or the zone is present, so stream can call it on every
// update. Otherwise the zone joins at once when the reference yields it directly, or a loader goes
// to the background queue with this entry as its listener.
void ZoneEntry::startLoad(LevelImpl* level)
{
    if (mPending || mZone)
        return;
    // A zone in memory comes at once; otherwise the loader fills mLoading when it runs.
    ZUtils::Ptr<ZUtils::WorkItem> loader;
    if (ZUtils::failed(mReference.resolve(&mLoading, Zone::kIID, loader.put())) || (!mLoading && !loader))
        return;
    if (mLoading) {
        ZUtils::Ptr<Zone> zone;
        // attach takes over the reference mLoading owns without adding one; mLoading is then
        // cleared so that the destructor does not release it a second time.
        zone.attach(static_cast<Zone*>(mLoading));
        mLoading = nullptr;
        join(level, zone.get());
        return;
    }
    ZUtils::CBackgroundWorkQueue queue;
    if (!queue)
        return;
    // Set before the submission because workCompleted, which may run during it, needs the level to
    // join.
    mLevel = level;
    mQueue = queue;
    ZUtils::Ptr<ZUtils::WorkHandle> handle;
    // Keeps the entry alive while the queue may call it back during the submission.
    ZUtils::Ptr<ZoneEntry> self(this);
    if (ZUtils::failed(queue->submit(loader.get(), nullptr, handle.put(), this))) {
        dropLoad();
        return;
    }
    // A submission that waited for the queue has seen the load finish already.
    if (handle && !handle->isDone())
        mPending = handle;
}

bool ZoneEntry::holds(Zone* zone) const
{
    if (mZone.get() == zone)
        return true;
    // Pointers to different interfaces of one object may differ, so the zone is compared through
    // its Unknown interface.
    ZUtils::Ptr<ZUtils::Unknown> identity;
    zone->queryInterface(ZUtils::Unknown::kIID, identity.putVoid());
    return mReference.object() && mReference.object() == identity.get();
}

void ZoneEntry::join(LevelImpl* level, Zone* zone)
{
    mZone = zone;
    // Added as a transient node, as in addTransientNode: the entry stores the zone, so the node
    // list must not store it as well.
    level->nodeList().addNode(zone, true);
}

// Can run repeatedly: cancelling in unload may already have brought it here through workCancelled,
// and the second run then finds nothing to release.
void ZoneEntry::dropLoad()
{
    mPending = nullptr;
    mQueue = nullptr;
    mLevel = nullptr;
    if (mLoading) {
        static_cast<Zone*>(mLoading)->release();
        mLoading = nullptr;
    }
}

void ZoneEntry::workCompleted(ZUtils::WorkQueue*, ZUtils::WorkHandle*, ZUtils::Result result)
{
    ZUtils::Ptr<Zone> zone;
    // The zone and the level are taken out before dropLoad, which would release the one and forget
    // the other. After a failed load the local pointer releases whatever had arrived.
    zone.attach(static_cast<Zone*>(mLoading));
    mLoading = nullptr;
    LevelImpl* level = mLevel;
    dropLoad();
    if (!ZUtils::failed(result) && zone && level)
        join(level, zone.get());
}

void ZoneEntry::workCancelled(ZUtils::WorkQueue*, ZUtils::WorkHandle*)
{
    dropLoad();
}

void ZoneEntry::unload(LevelImpl* level)
{
    if (mPending) {
        // Local references, because cancel may call workCancelled, whose dropLoad clears mQueue
        // and mPending while the call is still using them.
        ZUtils::Ptr<ZUtils::WorkQueue> queue = mQueue;
        ZUtils::Ptr<ZUtils::WorkHandle> pending = mPending;
        queue->cancel(pending.get());
        dropLoad();
    }
    if (!mZone)
        return;
    // The local reference keeps the zone alive until the node list has finished removing it.
    ZUtils::Ptr<Zone> zone = std::move(mZone);
    bool persistedWent = false;
    level->nodeList().removeNode(zone.get(), &persistedWent);
    // A stored zone is found again through its ids; one that lives in no database stays
    // held by the reference, its only home.
    if (mReference.oid() != 0)
        mReference = ObjectRef(mReference.oid(), mReference.databaseId());
}

ZUtils::Result ZoneEntry::loadNow(Zone** out)
{
    *out = nullptr;
    if (mZone) {
        *out = mZone.get();
        mZone->addRef();
        return ZUtils::kSuccess;
    }
    // The zone goes to the caller only: it does not join the node list and mZone stays null, so
    // streaming still treats the entry as not loaded.
    return resolveNow(mReference, Zone::kIID, reinterpret_cast<void**>(out));
}

ZUtils::Result ZoneEntry::code(ZIO::Codec* codec, const char* name)
{
    // Brings the box up to date before writing, so that after reading it is known where the zone
    // lies without loading it.
    if (!codec->isReading())
        getWorldBox();
    ZUtils::Result result = codeReference(codec, name, mReference, Zone::kIID, kZoneFlags);
    if (ZUtils::succeeded(result))
        result = codec->codeBox3f("box", &mBox);
    return result;
}

// --- Level ------------------------------------------------------------------------------

LevelImpl::~LevelImpl()
{
    // The entries go first because unload needs the node list. It also cancels pending loads, so
    // none can finish into a level that is gone.
    std::vector<ZUtils::Ptr<ZoneEntry>> entries = std::move(mEntries);
    for (const ZUtils::Ptr<ZoneEntry>& entry : entries)
        entry->unload(this);
    mNodes.clear();
    mRoot = nullptr;
}

// Keeps the root at the identity, so the level's own coordinates are world coordinates; a matrix
// set on the root from elsewhere lasts until the next call.
void LevelImpl::placeRoot()
{
    if (mRoot)
        mRoot->setWorldMatrix(ZMath::Matrix4f::identity);
}

ZUtils::Result LevelImpl::getContainer(Container** out)
{
    *out = nullptr;
    return ZUtils::kFailure;
}

ZUtils::Result LevelImpl::getInputs(ZUtils::SymbolPlusSlotCollector** out)
{
    *out = nullptr;
    return ZUtils::kNotImplemented;
}

ZUtils::Result LevelImpl::getInput(uint32_t, uint32_t, Node** sourceNode, uint32_t*, uint32_t*)
{
    *sourceNode = nullptr;
    return ZUtils::kNotImplemented;
}

void LevelImpl::update(UpdateContext* context, UpdateState& state, uint32_t)
{
    // Runs once for each frame number: a second unforced call in frame 7 returns at once and
    // leaves `state` untouched. Without a context the nodes are updated, but no zones are
    // streamed.
    if (context) {
        const int32_t frame = int32_t(context->getFrameNumber());
        if (frame == mLastFrame && !context->isForced())
            return;
        mLastFrame = frame;
    }
    placeRoot();
    mNodes.update(context, state, 0);
    // Comes after the node update, so zones that join or leave here do not change the node list
    // while it is being walked.
    if (context)
        stream(context);
}

void LevelImpl::stream(UpdateContext* context)
{
    // Nearness is judged by the scene context the update came from; with another source, or none,
    // the zones stay as they are.
    ZUtils::Ptr<ZUtils::Unknown> source;
    ZUtils::Ptr<SceneContext> scene;
    if (ZUtils::failed(context->getSource(source.put())) || !source || ZUtils::failed(scene.query(source.get())))
        return;
    // Decisions are collected first and carried out afterwards. An entry ends up in one of the two
    // lists at most, and being near wins over being far.
    std::vector<ZoneEntry*> loads;
    std::vector<ZoneEntry*> unloads;
    // The entries stay alive while they are visited, whatever a load does to the list.
    std::vector<ZUtils::Ptr<ZoneEntry>> entries = mEntries;
    for (const ZUtils::Ptr<ZoneEntry>& entry : entries) {
        if (scene->isNearBox(entry->getWorldBox(), mLoadingRadius)) {
            appendOnce(loads, entry.get());
            unloads.erase(std::remove(unloads.begin(), unloads.end(), entry.get()), unloads.end());
        } else if (std::find(loads.begin(), loads.end(), entry.get()) == loads.end()) {
            appendOnce(unloads, entry.get());
        }
    }
    for (ZoneEntry* entry : loads)
        entry->startLoad(this);
    for (ZoneEntry* entry : unloads)
        entry->unload(this);
}

ZUtils::Result LevelImpl::getBoundingBox(ZMath::Box3f& box, ZMath::Matrix4f& matrix)
{
    // Remembered before activate changes the count, so the level is deactivated again only if this
    // call activated it.
    const bool borrowed = mActivation == 0;
    if (borrowed)
        activate();
    ZUtils::Result result = mNodes.getBoundingBox(box, matrix);
    // Goes over the entries, not just the loaded zones, so the box also covers zones that are not
    // in memory but whose box is known.
    for (const ZUtils::Ptr<ZoneEntry>& entry : mEntries) {
        const ZMath::Box3f& zoneBox = entry->getWorldBox();
        if (zoneBox.valid())
            box.add(zoneBox);
    }
    if (borrowed)
        deactivate();
    return result;
}

void LevelImpl::activate()
{
    // Activations are counted and only the first reaches the nodes. After two activations one
    // deactivate leaves the count at 1 and the nodes active; the second turns them off.
    if (++mActivation == 1)
        mNodes.activate();
}

void LevelImpl::deactivate()
{
    // A call at count 0 is ignored, which keeps the count from wrapping below zero.
    if (mActivation == 0 || --mActivation != 0)
        return;
    mNodes.deactivate();
}

void LevelImpl::invalidate()
{
    if (mRoot && mRoot->getContainerEntry())
        mNodes.requestUpdate(mRoot->getContainerEntry());
}

ZUtils::Result LevelImpl::onChildChanged(Node*, uint32_t, ContainerEntry* entry)
{
    return mNodes.requestUpdate(entry);
}

ZUtils::Result LevelImpl::inputChanged(Node*, Node* oldSource, Node* newSource, ContainerEntry* entry)
{
    return mNodes.inputChanged(oldSource, newSource, entry);
}

ZUtils::Result LevelImpl::getNodes(ZUtils::UnknownCollector** out)
{
    ensureRoot();
    return mNodes.getNodes(out);
}

ZUtils::Result LevelImpl::addNode(Node* node)
{
    ZUtils::Result result = ensureRoot();
    if (ZUtils::failed(result))
        return result;
    ZUtils::Ptr<Zone> zone;
    if (node && ZUtils::succeeded(zone.query(node))) {
        // A zone gets an entry, which streams and stores it, and joins the node list as transient.
        // assign has set its mZone, so the next stream does not load it again.
        auto entry = ZUtils::make<ZoneEntry>();
        entry->assign(zone.get());
        mEntries.push_back(entry);
        mNodes.addNode(zone.get(), true);
        markModified(static_cast<Level*>(this));
        return ZUtils::kSuccess;
    }
    return mNodes.addNode(node, false);
}

ZUtils::Result LevelImpl::addTransientNode(Node* node)
{
    ZUtils::Result result = ensureRoot();
    // Nothing is marked modified, as transient nodes are not stored. A zone added this way gets no
    // entry, so stream does not handle it.
    return ZUtils::succeeded(result) ? mNodes.addNode(node, true) : result;
}

ZUtils::Result LevelImpl::removeNode(Node* node)
{
    ZUtils::Ptr<Zone> zone;
    if (node && ZUtils::succeeded(zone.query(node))) {
        auto found = std::find_if(mEntries.begin(), mEntries.end(),
                                  [&](const ZUtils::Ptr<ZoneEntry>& entry) { return entry->holds(zone.get()); });
        if (found != mEntries.end()) {
            // Held locally because erasing drops the list's reference, while unload still has to
            // run on the entry.
            ZUtils::Ptr<ZoneEntry> entry = *found;
            mEntries.erase(found);
            entry->unload(this);
        }
        markModified(static_cast<Level*>(this));
        return ZUtils::kSuccess;
    }
    bool persistedWent = false;
    ZUtils::Result result = mNodes.removeNode(node, &persistedWent);
    // Removing a transient node leaves the stored form unchanged, so the level is marked modified
    // only when a stored node went.
    if (ZUtils::succeeded(result) && persistedWent)
        markModified(static_cast<Level*>(this));
    return result;
}

ZUtils::Result LevelImpl::addSubtreeListener(ZUtils::Unknown* overlappable)
{
    // Objects that are not Overlappable are ignored, and the call still succeeds.
    ZUtils::Ptr<Overlappable> other;
    if (overlappable && ZUtils::succeeded(other.query(overlappable)))
        mNodes.trackForeign(other.get());
    return ZUtils::kSuccess;
}

ZUtils::Result LevelImpl::removeSubtreeListener(ZUtils::Unknown* overlappable)
{
    ZUtils::Ptr<Overlappable> other;
    if (overlappable && ZUtils::succeeded(other.query(overlappable)))
        mNodes.untrackForeign(other.get());
    return ZUtils::kSuccess;
}

void LevelImpl::updateNode(Node* node)
{
    placeRoot();
    updateWhileActive(node, mActivation == 0);
}

ZUtils::Result LevelImpl::setRenderList(RenderList* list)
{
    mNodes.setRenderList(list);
    return ZUtils::kSuccess;
}

ZUtils::Result LevelImpl::setLoadingRadius(float radius)
{
    // Loads and unloads nothing by itself; the next update that streams applies the new radius.
    mLoadingRadius = radius;
    markModified(static_cast<Level*>(this));
    return ZUtils::kSuccess;
}

ZUtils::Result LevelImpl::getZone(uint32_t index, Zone** out)
{
    *out = nullptr;
    // The index counts entries, loaded or not: with three zones, 0 to 2 are valid and 3 gives
    // kInvalidData. A zone that is not in memory is resolved during the call.
    if (index >= mEntries.size())
        return ZUtils::kInvalidData;
    return mEntries[index]->loadNow(out);
}

ZUtils::Result LevelImpl::getZoneId(uint32_t index, uint32_t* oid, ZUtils::UUID* databaseId)
{
    if (index >= mEntries.size())
        return ZUtils::kInvalidData;
    const ObjectRef& reference = mEntries[index]->reference();
    // An oid of 0 means the zone lives in no database and has no id to give; the outputs are then
    // left untouched.
    if (reference.oid() == 0)
        return ZUtils::kFailure;
    *oid = reference.oid();
    *databaseId = reference.databaseId();
    return ZUtils::kSuccess;
}

ZUtils::Result LevelImpl::intersect(const ZMath::Rayf& ray, uint32_t flags, IntersectionFilter* filter,
                                    Intersection** out)
{
    // Only nodes in the list are tested, so a zone that is not loaded cannot be hit. The identity
    // matrix fits because the root is kept there.
    return mNodes.intersect(ray, flags, filter, ZMath::Matrix4f::identity, out);
}

ZUtils::Result LevelImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    if (version > kVersion)
        return ZIO::refuseStoredVersion();
    prepareNodes(codec);
    // The same calls read and write, so their order is the stored order; moving one would make
    // existing data unreadable.
    ZUtils::Result result = codec->codeFloat("loadingRadius", &mLoadingRadius);
    if (ZUtils::succeeded(result))
        result = codec->codeBool("overlaps", &mOverlaps);
    if (ZUtils::succeeded(result))
        result = codec->beginGroup("nodes");
    if (ZUtils::succeeded(result))
        result = mNodes.persist(codec);
    if (ZUtils::succeeded(result))
        result = codec->endGroup("nodes");
    if (ZUtils::succeeded(result))
        result = persistEntries(codec);
    return result;
}

ZUtils::Result LevelImpl::persistEntries(ZIO::Codec* codec)
{
    const bool reading = codec->isReading();
    size_t size = mEntries.size();
    // `size` goes in as the number of entries when writing and is the stored count after reading.
    ZUtils::Result result = ZIO::beginCountedGroup(codec, "zones", size);
    if (ZUtils::failed(result))
        return result;
    if (reading) {
        std::vector<ZUtils::Ptr<ZoneEntry>> old = std::move(mEntries);
        mEntries.clear();
        // Reading replaces the zones: the old ones are unloaded so that their nodes leave the list
        // and their pending loads are cancelled.
        for (const ZUtils::Ptr<ZoneEntry>& entry : old)
            entry->unload(this);
        // Entries are made as they are read, not from the stored count.
        for (size_t i = 0; i < size; ++i) {
            ZUtils::Ptr<ZoneEntry> entry = ZUtils::make<ZoneEntry>();
            result = entry->code(codec, "zone");
            if (ZUtils::failed(result))
                return result;
            // Added only once it has been read in full; after a failure the entries read before it
            // stay in the list.
            mEntries.push_back(std::move(entry));
        }
        return codec->endGroup("zones");
    }
    for (const ZUtils::Ptr<ZoneEntry>& entry : mEntries) {
        result = entry->code(codec, "zone");
        if (ZUtils::failed(result))
            return result;
    }
    return codec->endGroup("zones");
}

ZUtils::Result LevelImpl::onLoaded()
{
    mNodes.onLoaded();
    // The first stored node is taken as the root, so the root has to stay first in the node list.
    if (!mNodes.records().empty()) {
        mRoot = nullptr;
        mRoot.query(mNodes.records().front()->node.get());
    }
    // Zones stored inline came with the level and join it at once.
    for (const ZUtils::Ptr<ZoneEntry>& entry : mEntries)
        if (entry->reference().oid() == 0 && entry->reference().object())
            entry->startLoad(this);
    return ZUtils::kSuccess;
}

} // namespace ZScene
