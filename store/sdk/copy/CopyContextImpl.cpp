/*
 * Copies stored objects, with the objects they refer to, into a target database, or only assigns
 * ids and names when there is no target. Asking for a copy names and records it at once and puts
 * its data on a queue; a pass then works through the queue, and the references it meets add
 * further records. The map from source to copy is what ends cycles and lets references be
 * rewritten. Copies that had to refer to an uncopied source wait under that source's key and are
 * queued again once it gets a copy. A listener can refuse, replace, name or observe the copies.
 */
#include "CopyContextImpl.h"

#include "CopyCodec.h"
#include "PostLoad.h"
#include "StoreLog.h"
#include "zio/Persistent.h"
#include "zstore/Index.h"
#include "zstore/Ref.h"
#include "zutils/Allocator.h"
#include "zutils/Collectors.h"

namespace ZStore {

ZUtils::Result CopyContextImpl::setDatabase(Database* target)
{
    // Only a real target is final: after a null one this may be called again.
    if (mTarget)
        return ZUtils::raiseError(ZUtils::kInvalidData, "CopyContext::setDatabase called more than once",
                                  storeCategory().id());
    mTarget = target;
    // The generic interface is needed just for batch writing; without it, copies are decoded into
    // objects instead.
    if (target)
        mTargetGeneric.query(target);
    return ZUtils::kSuccess;
}

ZUtils::Result CopyContextImpl::setNameFormat(const char* format)
{
    mNameFormat = ZUtils::String(format);
    // A format of just "%o" yields the source's name itself, so copyName can skip the
    // substitution.
    mPlainNames = mNameFormat == "%o";
    return ZUtils::kSuccess;
}

// Fills in the pair that identifies a source in all the maps here: its id and the id of its
// database. An id alone is not enough, since sources may come from several databases.
ZUtils::Result CopyContextImpl::identify(ZUtils::Unknown* object, Identity& identity)
{
    if (!object || ZUtils::failed(identity.stored.query(object)))
        return ZUtils::raiseErrorf(ZUtils::kInvalidData, storeCategory().id(), "Object %p is not storable",
                                   static_cast<void*>(object));
    identity.oid = identity.stored->getOid();
    ZUtils::Result result = identity.stored->getDatabase(identity.database.put());
    if (ZUtils::failed(result))
        return result;
    // A deleted object belongs to no database any more.
    if (!identity.database)
        return ZUtils::kFailure;
    return identity.database->getDatabaseId(&identity.databaseId);
}

ZUtils::Result CopyContextImpl::getCopiedObject(ZUtils::Unknown* source, const ZUtils::UUID& interfaceId, void** out)
{
    *out = nullptr;
    uint32_t copyOid = 0;
    ZUtils::Result result = getCopiedId(source, &copyOid);
    if (ZUtils::failed(result))
        return result;
    if (!mTarget)
        return ZUtils::kFailure;
    return mTarget->getObject(copyOid, interfaceId, out);
}

// Looks up only; it never makes a copy.
ZUtils::Result CopyContextImpl::getCopiedId(ZUtils::Unknown* source, uint32_t* out)
{
    if (!source)
        return ZUtils::raiseError(ZUtils::kInvalidData, nullptr, storeCategory().id());
    Identity identity;
    ZUtils::Result result = identify(source, identity);
    if (ZUtils::failed(result))
        return result;
    return findCopiedId(identity.oid, identity.databaseId, out);
}

// Success with an id of 0 differs from kNoSuchObject: the source has an entry, and the entry says
// that references to it become null.
ZUtils::Result CopyContextImpl::findCopiedId(uint32_t sourceOid, const ZUtils::UUID& sourceDatabaseId, uint32_t* out)
{
    const uint32_t* copy = mCopies.find(CopyKey{sourceOid, sourceDatabaseId});
    if (!copy)
        return kNoSuchObject;
    *out = *copy;
    return ZUtils::kSuccess;
}

ZUtils::Result CopyContextImpl::setCopiedObject(ZUtils::Unknown* source, ZUtils::Unknown* copy)
{
    Identity identity;
    ZUtils::Result result = identify(source, identity);
    if (ZUtils::failed(result))
        return result;
    // A null copy is allowed and records id 0, which makes later copies refer to nothing in place
    // of this source.
    uint32_t copyOid = 0;
    if (copy) {
        ZUtils::Ptr<Storable> stored;
        if (ZUtils::failed(stored.query(copy)))
            return ZUtils::raiseErrorf(ZUtils::kInvalidData, storeCategory().id(), "Object %p is not storable",
                                       static_cast<void*>(copy));
        copyOid = stored->getOid();
    }
    return setCopiedId(identity.oid, identity.databaseId, copyOid);
}

// Writes the entry alone. Unlike recordCopy, it does not queue the copies that wait for this
// source.
ZUtils::Result CopyContextImpl::setCopiedId(uint32_t sourceOid, const ZUtils::UUID& sourceDatabaseId, uint32_t copyOid)
{
    return mCopies.set(CopyKey{sourceOid, sourceDatabaseId}, copyOid) ? ZUtils::kSuccess : ZUtils::kFailure;
}

ZUtils::Result CopyContextImpl::forgetObject(ZUtils::Unknown* source)
{
    Identity identity;
    ZUtils::Result result = identify(source, identity);
    if (ZUtils::failed(result))
        return result;
    return forgetId(identity.oid, identity.databaseId);
}

// The copy itself stays in the target. The next request for the source goes through the whole
// process again, and forgetting an unknown source succeeds.
ZUtils::Result CopyContextImpl::forgetId(uint32_t sourceOid, const ZUtils::UUID& sourceDatabaseId)
{
    mCopies.remove(CopyKey{sourceOid, sourceDatabaseId});
    return ZUtils::kSuccess;
}

ZUtils::Result CopyContextImpl::copyObject(ZUtils::Unknown* source, uint32_t flags, const ZUtils::UUID& interfaceId,
                                           void** out)
{
    *out = nullptr;
    uint32_t copyOid = 0;
    // Outside a pass the data have been copied when this returns. Called during one, for instance
    // by the listener, the object obtained below may still be waiting for its data.
    ZUtils::Result result = copyObjectId(source, flags, &copyOid);
    if (ZUtils::failed(result))
        return result;
    if (!mTarget)
        return ZUtils::kFailure;
    return mTarget->getObject(copyOid, interfaceId, out);
}

void CopyContextImpl::rememberSource(uint32_t oid, Storable* source)
{
    // The old stamp has to go first. If source 7 had stamp 3 and now gets 9, a leftover entry 3
    // would later be dropped as the oldest and take the newer 7 to 9 entry with it.
    if (const uint64_t* stamp = mRecentByOid.find(oid))
        mRecentByAge.remove(*stamp);
    const uint64_t stamp = ++mRecentStamp;
    RecentSource recent;
    recent.oid = oid;
    recent.object = source;
    mRecentByAge.set(stamp, recent);
    mRecentByOid.set(oid, stamp);
    while (mRecentByAge.count() > kRecentSourceLimit) {
        // Stamps only grow, so the first entry by age is the one unused for longest.
        auto oldest = mRecentByAge.begin();
        mRecentByOid.remove(oldest->value.oid);
        mRecentByAge.remove(oldest->key);
    }
}

ZUtils::String CopyContextImpl::copyName(const Identity& source)
{
    // An empty format means unnamed copies, and the listener is not asked for a name either.
    if (mNameFormat.empty())
        return ZUtils::String();
    ZUtils::String sourceName;
    ZUtils::Ptr<Index> names;
    source.database->getNameIndex(names.put());
    if (names)
        sourceName = ZUtils::String(names->getName(source.oid));
    // A name chosen by the listener is used as given, without the format.
    if (mListener) {
        if (const char* chosen = mListener->nameFor(this, source.oid, source.database.get(),
                                                    sourceName.empty() ? nullptr : sourceName.utf8()))
            return ZUtils::String(chosen);
    }
    // With the format "%o-copy", a source named "door" gives "door-copy", while a source without a
    // name gives a copy without one.
    if (sourceName.empty() || mPlainNames)
        return sourceName;
    ZUtils::String name = mNameFormat;
    name.substitute("%o", sourceName);
    return name;
}

// Gives the id that already holds the name, or 0 when it is free. Without a target, mNames takes
// the place of the database's name index.
uint32_t CopyContextImpl::existingId(const ZUtils::String& name)
{
    if (name.empty())
        return 0;
    if (!mTarget) {
        const uint32_t* bound = mNames.find(name);
        return bound ? *bound : 0;
    }
    ZUtils::Ptr<Index> names;
    mTarget->getNameIndex(names.put());
    return names ? names->lookup(name.utf8()) : 0;
}

// On entry `out` holds the id wanted by the listener, or 0 for none; on success it holds the id
// the copy has. Without a target no object is made and `copy` stays null, which the callers must
// allow for.
ZUtils::Result CopyContextImpl::createCopy(const Identity& source, uint32_t* out, ZUtils::Ptr<Storable>& copy)
{
    if (!mTarget) {
        if (*out == 0)
            *out = mNextFreeId++;
        return ZUtils::kSuccess;
    }
    ZUtils::Ptr<ZIO::Persistent> persistent;
    ZUtils::Result result = persistent.query(source.stored.get());
    ZIO::PersistentInfo info{};
    if (ZUtils::succeeded(result))
        result = persistent->getPersistentInfo(&info);
    // The copy is made from the class the source reports and is still empty; its fields arrive
    // when the queued record is processed.
    if (ZUtils::succeeded(result))
        result = mTarget->createObject(*out, nullptr, info.clsid, Storable::kIID, copy.putVoid());
    if (ZUtils::failed(result))
        return result;
    *out = copy->getOid();
    return ZUtils::kSuccess;
}

ZUtils::Result CopyContextImpl::bindName(const ZUtils::String& name, uint32_t oid)
{
    if (!mTarget)
        return mNames.set(name, oid) ? ZUtils::kSuccess : ZUtils::kFailure;
    ZUtils::Ptr<Index> names;
    mTarget->getNameIndex(names.put());
    return names ? names->add(name.utf8(), oid) : ZUtils::kFailure;
}

ZUtils::Result CopyContextImpl::nameCopy(const ZUtils::String& name, uint32_t existing, uint32_t copyOid,
                                         Storable* copy)
{
    if (name.empty())
        return ZUtils::kSuccess;
    // The name is free. With the new object at hand it is added by object, otherwise by id.
    if (existing == 0) {
        if (!mTarget || !copy)
            return bindName(name, copyOid);
        ZUtils::Ptr<Index> names;
        mTarget->getNameIndex(names.put());
        return names ? names->addObject(name.utf8(), copy) : ZUtils::kFailure;
    }
    // Without a listener the newcomer takes the name and the old holder is renamed.
    const int32_t resolution = mListener ? mListener->nameClash(this, existing, copyOid, name.utf8())
                                         : static_cast<int32_t>(CopyListener::RenameOld);
    ZUtils::String renamed = name;
    switch (resolution) {
    // If object 12 holds the name and the copy is 40, object 12 is first bound to a name ending in
    // "-12", and then the copy gets the wanted name. If the first step fails, the name is left
    // alone.
    case CopyListener::RenameOld: {
        renamed.printf("-%d", static_cast<int32_t>(existing));
        ZUtils::Result result = bindName(renamed, existing);
        return ZUtils::succeeded(result) ? bindName(name, copyOid) : result;
    }
    case CopyListener::RenameNew:
        renamed.printf("-%d", static_cast<int32_t>(copyOid));
        return bindName(renamed, copyOid);
    // The old holder gets no other name in exchange.
    case CopyListener::KeepNew:
        return bindName(name, copyOid);
    // Any other answer leaves the copy unnamed, which is not an error.
    default:
        return ZUtils::kSuccess;
    }
}

// Returns kSuccess with the id of a copy, kFalse when the listener wants none, or a failure. The
// request that starts a pass also returns the result of that pass, so it can fail after the copy
// has been created and recorded.
ZUtils::Result CopyContextImpl::copyObjectId(ZUtils::Unknown* source, uint32_t flags, uint32_t* out)
{
    ZUtils::Ptr<Storable> storable;
    if (!source || ZUtils::failed(storable.query(source)))
        return ZUtils::raiseError(ZUtils::kInvalidData, "Cannot copy object, it is not storable", storeCategory().id());
    Identity identity;
    ZUtils::Result result = identify(source, identity);
    if (ZUtils::failed(result))
        return result;
    rememberSource(identity.oid, identity.stored.get());

    const CopyKey key{identity.oid, identity.databaseId};
    // A source is copied once per context: later requests get the recorded id, even 0, and their
    // flags have no effect.
    if (const uint32_t* copied = mCopies.find(key)) {
        *out = *copied;
        return ZUtils::kSuccess;
    }

    const ZUtils::String name = copyName(identity);
    const uint32_t existing = existingId(name);
    *out = 0;
    if (mListener) {
        const int32_t decision = mListener->decide(this, identity.oid, identity.database.get(),
                                                   name.empty() ? nullptr : name.utf8(), existing, out);
        // Neither this answer nor Nullify is recorded, so the listener is asked again the next
        // time the source is met. The two differ for references: kFalse keeps one to the original,
        // a failure makes it null.
        if (decision == CopyListener::NoCopy)
            return ZUtils::kFalse;
        if (decision == CopyListener::Nullify)
            return ZUtils::kFailure;
        // Without an object of that name there is nothing to reuse, and a new copy is made after
        // all.
        if (decision == CopyListener::Existing && existing) {
            recordCopy(key, existing);
            if (*out == 0)
                *out = existing;
            // No data need copying for an existing object, but recording it may have queued copies
            // that were waiting for it, and these need a pass if none is running.
            return mCopying || mPending.empty() ? ZUtils::kSuccess : runPass();
        }
    }

    ZUtils::Ptr<Storable> copy;
    result = createCopy(identity, out, copy);
    if (ZUtils::failed(result))
        return result;
    result = nameCopy(name, existing, *out, copy.get());
    if (ZUtils::failed(result))
        return result;
    // Must precede the data copy: when A refers to B and B back to A, the second reference finds
    // the entry for A instead of making another copy.
    recordCopy(key, *out);

    PendingCopy record;
    record.source = identity.stored;
    record.copy = copy;
    record.flags = flags;
    record.sourceOid = identity.oid;
    record.copyOid = *out;
    mPending.add(record);
    // The copy has no data yet. copyRecord either stores the data directly or marks the copy
    // modified when it decodes into it.
    if (copy)
        copy->setModified(false);
    // Only the record holds the copy now: the pass can let it leave memory.
    copy = nullptr;
    record.copy = nullptr;
    // Copies asked for while a pass runs get their data copied by that pass.
    return mCopying ? ZUtils::kSuccess : runPass();
}

// Works through the queue until it is empty, including what is added on the way. While mCopying is
// set, copyObjectId only queues, so passes never nest. After a failure the unprocessed records
// stay queued for the next pass.
ZUtils::Result CopyContextImpl::runPass()
{
    mCopying = true;
    // Kept in a local, so that batch mode is ended exactly when it was begun, even if the setting
    // changes during the pass.
    const bool batch = mBatchWrite && mTargetGeneric;
    if (batch)
        mTargetGeneric->setBatchWrite(true);
    ZUtils::Vector<ZUtils::Ptr<ZIO::Persistent>> decoded;
    ZUtils::Result result = ZUtils::kSuccess;
    while (!mPending.empty() && ZUtils::succeeded(result)) {
        // Taken by value and removed first, because copyRecord can add to the queue and a
        // reference into it might not survive that.
        PendingCopy record = mPending[0];
        mPending.removeAtOrdered(0);
        result = copyRecord(record, decoded);
    }
    // The post-load calls run once every copy of the pass holds its data.
    if (ZUtils::succeeded(result)) {
        // Runs backwards: a copy queued because an earlier one refers to it gets its call before
        // the one that refers to it.
        for (uint32_t i = decoded.count(); i > 0; --i)
            callOnLoaded(decoded[i - 1].get(), nullptr, nullptr);
    }
    if (batch) {
        mTargetGeneric->setBatchWrite(false);
        mTargetGeneric->writeHeader();
    }
    mCopying = false;
    return result;
}

// Serialises the source once, then either stores the bytes in the target or decodes them into the
// copy, or does both when the stored copy is in memory.
ZUtils::Result CopyContextImpl::copyRecord(PendingCopy& record, ZUtils::Vector<ZUtils::Ptr<ZIO::Persistent>>& decoded)
{
    ZUtils::Ptr<CopyCodec> codec = ZUtils::make<CopyCodec>(this, mTarget.get());
    if (!codec)
        return ZUtils::kFailure;
    ZUtils::Ptr<ZIO::DataStream> buffer;
    ZUtils::Result result = codec->copyOut(record.source.get(), record.flags, record.copyOid, buffer);
    if (ZUtils::failed(result))
        return result;
    // Done before the data are used, so the reference numbers taken are accounted for even when a
    // later step fails.
    noteReferences(record, *codec);
    if (mTarget) {
        // Stored as it is: a copy that is not loaded in the target is never decoded.
        bool stored = false;
        if (mBatchWrite && mTargetGeneric &&
            ZUtils::succeeded(mTargetGeneric->storeObjectData(record.copyOid, buffer.get()))) {
            stored = true;
            // Letting go of the copy here may unload it. If the target still reports it as loaded,
            // someone else holds the object, and it has to be decoded as well to match the stored
            // data.
            record.copy = nullptr;
            if (mTarget->isLoaded(record.copyOid)) {
                result = mTarget->getObject(record.copyOid, Storable::kIID, record.copy.putVoid());
                if (ZUtils::failed(result))
                    return result;
            }
        }
        // Data copied again go into the copy the target holds.
        if (!stored && !record.copy && record.again) {
            result = mTarget->getObject(record.copyOid, Storable::kIID, record.copy.putVoid());
            if (ZUtils::failed(result))
                return result;
        }
        if (record.copy) {
            record.copy->setModified(true);
            result = codec->copyIn(record.copy.get(), buffer.get());
            if (ZUtils::failed(result))
                return result;
            ZUtils::Ptr<ZIO::Persistent> persistent;
            // A copy decoded again is not added, so its post-load call is not repeated; for the
            // same reason the listener below hears of each record only the first time.
            if (ZUtils::succeeded(persistent.query(record.copy.get())) && !record.again)
                decoded.add(persistent);
        }
    }
    if (mListener && !record.again) {
        ZUtils::Ptr<Database> sourceDatabase;
        record.source->getDatabase(sourceDatabase.put());
        result = mListener->copied(this, record.sourceOid, sourceDatabase.get(), record.copyOid);
    }
    return result;
}

void CopyContextImpl::recordCopy(const CopyKey& key, uint32_t copyOid)
{
    mCopies.set(key, copyOid);
    // The copies that referred to the source without a copy get their data again.
    if (std::vector<PendingCopy>* waiting = mWaiting.find(key)) {
        for (const PendingCopy& again : *waiting)
            mPending.add(again);
        mWaiting.remove(key);
    }
}

void CopyContextImpl::noteReferences(const PendingCopy& record, const CopyCodec& codec)
{
    // The numbers the data held before are given back once the new data hold theirs.
    std::vector<uint32_t> previous;
    // Swapped out rather than copied, as the entry is replaced or removed right below.
    if (std::vector<uint32_t>* held = mCopyReferences.find(record.copyOid))
        previous.swap(*held);
    if (!codec.referenceNumbers().empty())
        mCopyReferences.set(record.copyOid, codec.referenceNumbers());
    else
        mCopyReferences.remove(record.copyOid);
    if (mTarget)
        for (uint32_t number : previous)
            mTarget->releaseReference(number);

    // The waiting record holds no object, so a wait that may never end does not keep the copy in
    // memory.
    PendingCopy again = record;
    again.copy = nullptr;
    again.again = true;
    for (const auto& [oid, databaseId] : codec.uncopied()) {
        std::vector<PendingCopy>* waiting = mWaiting.findOrAdd(CopyKey{oid, databaseId});
        // All entries of one call are for the same copy, so looking at the last is enough: an
        // object that refers to the source three times waits only once.
        if (waiting && (waiting->empty() || waiting->back().copyOid != record.copyOid))
            waiting->push_back(again);
    }
}

// An object that can no longer be resolved is left out without an error, so a collection may hold
// fewer objects than the map has entries.
void CopyContextImpl::collect(ZUtils::UnknownCollector* collector, uint32_t oid, const ZUtils::UUID& databaseId)
{
    Ref<ZUtils::Unknown> reference;
    reference.setIdentity(oid, databaseId);
    if (ZUtils::succeeded(reference.resolve())) {
        ZUtils::Unknown* object = reference.get();
        collector->add(1, &object);
    }
}

ZUtils::Result CopyContextImpl::getSourceObjects(ZUtils::UnknownCollector** out)
{
    ZUtils::CUnknownCollector collector;
    *out = nullptr;
    if (!collector)
        return ZUtils::lastError();
    // Takes in the sources recorded by setCopiedId too, and those mapped to 0.
    for (const auto& node : mCopies)
        collect(collector.get(), node.key.oid, node.key.databaseId);
    *out = collector.detach();
    return ZUtils::kSuccess;
}

ZUtils::Result CopyContextImpl::getCopiedObjects(ZUtils::UnknownCollector** out)
{
    ZUtils::CUnknownCollector collector;
    *out = nullptr;
    if (!collector)
        return ZUtils::lastError();
    // Copies made without a target database exist only as ids: there is nothing to give.
    ZUtils::UUID targetId{};
    if (mTarget && ZUtils::succeeded(mTarget->getDatabaseId(&targetId))) {
        for (const auto& node : mCopies) {
            // Id 0 records that the source has no counterpart, so there is no object to collect.
            if (node.value != 0)
                collect(collector.get(), node.value, targetId);
        }
    }
    *out = collector.detach();
    return ZUtils::kSuccess;
}

} // namespace ZStore
