/*
 * Turns one stored object into a byte buffer and back, replacing the ids and references in it on
 * the way. A binary codec does the actual coding, while this class is set as its persist codec and
 * steps in for ids, object references and weak references. When writing, each of these is looked
 * up in the copy context, which may create a further copy and queue its data. When reading, the
 * kind byte in front of a reference tells how to find its object again through the target
 * database. The direction flag must be set before the root object is coded, since the overrides
 * branch on it.
 */
#include "CopyCodec.h"

#include "CopyContextImpl.h"
#include "ObjectReference.h"
#include "PostLoad.h"
#include "StoreLog.h"
#include "WeakReference.h"
#include "zio/BinaryCodec.h"
#include "zio/CodedGroup.h"
#include "zio/Streams.h"
#include "zstore/DatabaseManager.h"
#include "zutils/Ptr.h"

namespace ZStore {

namespace {

constexpr uint32_t kRootMask = 1;

// These values go into the buffer, which the copy context may also store in the target database as
// it is, so changing them would make stored data unreadable.
enum ReferenceKind : uint8_t { NullReference = 0, Embedded = 1, Copied = 2, NotCopied = 3 };

// The database that holds an object, and its id.
ZUtils::Result databaseOf(Storable* stored, ZUtils::Ptr<Database>& database, ZUtils::UUID& databaseId)
{
    ZUtils::Result result = stored->getDatabase(database.put());
    if (ZUtils::failed(result))
        return result;
    // An object can be asked successfully and still belong to no database; it has no identity to
    // copy by.
    if (!database)
        return ZUtils::kFailure;
    return database->getDatabaseId(&databaseId);
}

// The returned pointer is null when the manager or the database cannot be had, and `result` must
// point to a variable, as it is written in every case.
ZUtils::Ptr<Database> connectedDatabase(const ZUtils::UUID& databaseId, ZUtils::Result* result)
{
    ZUtils::Ptr<Database> database;
    ZUtils::Ptr<DatabaseManager> manager;
    *result = manager.create(CDatabaseManager::kCLSID);
    if (ZUtils::succeeded(*result))
        *result = manager->findDatabase(databaseId, database.put());
    return database;
}

} // namespace

// Two members refer to the context: mContextHold keeps it alive, and mContext gives access to the
// methods of its concrete class.
CopyCodec::CopyCodec(CopyContextImpl* context, Database* target)
    : mTarget(target), mContextHold(context), mContext(context)
{
    if (mTarget && ZUtils::failed(mTarget->getDatabaseId(&mTargetId)))
        mTargetId = ZUtils::UUID::Null;
}

ZUtils::Result CopyCodec::copyOut(Storable* source, uint32_t flags, uint32_t copyOid,
                                  ZUtils::Ptr<ZIO::DataStream>& buffer)
{
    ZUtils::Result result = buffer.create(ZIO::CDataStream::kCLSID);
    ZUtils::Ptr<ZIO::Codec> stream;
    if (ZUtils::succeeded(result))
        result = stream.create(ZIO::CBinaryCodec::kCLSID);
    ZUtils::Ptr<ZIO::WriteStream> bytes;
    if (ZUtils::succeeded(result))
        result = bytes.query(buffer.get());
    if (ZUtils::succeeded(result))
        result = stream->beginWrite(bytes.get());
    if (ZUtils::failed(result))
        return result;
    // From here on the fields of the objects coded by the stream come back to this codec.
    stream->setPersistCodec(this);
    mStream = stream;

    // codeOid resolves plain ids against this database, so it has to be known before the root is
    // coded.
    result = databaseOf(source, mSourceDatabase, mSourceDatabaseId);
    if (ZUtils::failed(result))
        return result;
    mFlags = flags;
    mCopyOid = copyOid;
    mWriting = true;
    ZUtils::Unknown* root = source;
    // The root is coded on the inner stream, not through codeObject of this class, which would
    // write it as a mere reference to its copy.
    result = mStream->codeObject("obj", nullptr, Storable::kIID, reinterpret_cast<void**>(&root), kRootMask);
    if (ZUtils::succeeded(result))
        result = mStream->syncLevel();
    // Closed after a failure as well, and the source database is let go, so the codec does not
    // keep it open.
    buffer->close();
    mSourceDatabase = nullptr;
    return ZUtils::failed(result) ? result : ZUtils::kSuccess;
}

ZUtils::Result CopyCodec::copyIn(Storable* copy, ZIO::DataStream* buffer)
{
    ZUtils::Ptr<ZIO::Codec> stream;
    ZUtils::Result result = stream.create(ZIO::CBinaryCodec::kCLSID);
    ZUtils::Ptr<ZIO::ReadStream> bytes;
    if (ZUtils::succeeded(result))
        result = bytes.query(buffer);
    if (ZUtils::succeeded(result))
        result = stream->beginRead(bytes.get());
    if (ZUtils::failed(result))
        return result;
    stream->setPersistCodec(this);
    mStream = stream;
    mWriting = false;
    // The pointer holds the copy, so the stored fields are decoded into it.
    ZUtils::Unknown* root = copy;
    result = mStream->codeObject("obj", nullptr, Storable::kIID, reinterpret_cast<void**>(&root), kRootMask);
    return ZUtils::failed(result) ? result : ZUtils::kSuccess;
}

// Each call notes the object and takes a number, so an object referred to twice appears twice in
// both lists. The context later gives back as many numbers as were taken.
uint32_t CopyCodec::targetReference(const ZUtils::UUID& databaseId, uint32_t oid)
{
    mUncopied.emplace_back(oid, databaseId);
    const uint32_t number = mTarget ? mTarget->addReference(databaseId, oid) : 0;
    if (number)
        mNumbers.push_back(number);
    return number;
}

ZUtils::Result CopyCodec::codeOid(const char* name, uint32_t* oid, uint32_t mask)
{
    // The ids in the buffer are already those of the target, so reading passes them on unchanged.
    if (!mWriting)
        return ForwardingCodec::codeOid(name, oid, mask);
    uint32_t copyOid = 0;
    // Id 0 names no object: there is nothing to copy.
    if (*oid != 0 && ZUtils::failed(mContext->findCopiedId(*oid, mSourceDatabaseId, &copyOid))) {
        ZUtils::Ptr<Storable> object;
        // An object that cannot be loaded or copied fails the whole copyOut here, whereas
        // writeReference falls back to a null reference when the copy fails.
        ZUtils::Result result = mSourceDatabase->getObject(*oid, Storable::kIID, object.putVoid());
        if (ZUtils::succeeded(result))
            result = mContext->copyObjectId(object.get(), mFlags, &copyOid);
        if (ZUtils::failed(result))
            return result;
    }
    return mStream->codeOid(name, &copyOid, mask);
}

ZUtils::Result CopyCodec::codeObject(const char* name, ZUtils::Unknown* outer, const ZUtils::UUID& interfaceId,
                                     void** object, uint32_t mask)
{
    if (outer)
        return ZUtils::raiseError(ZUtils::kNoAggregation, nullptr, storeCategory().id());
    return ZIO::codeInGroup(mStream.get(), kReferenceGroup, [&] {
        return mWriting ? writeReference(name, interfaceId, object, mask)
                        : readReference(name, interfaceId, object, mask);
    });
}

// The kind byte comes first and decides what follows: nothing for null, the whole object for an
// embedded one, a 32-bit number for the other two. readReference must consume exactly the same.
ZUtils::Result CopyCodec::writeReference(const char* name, const ZUtils::UUID& interfaceId, void** object,
                                         uint32_t mask)
{
    uint8_t kind = NullReference;
    ZUtils::Unknown* target = static_cast<ZUtils::Unknown*>(*object);
    ZUtils::Ptr<Storable> stored;
    if (!target)
        return mStream->codeUInt8("kind", &kind);
    // An object that is not storable has no id to refer to, so it travels inside its owner's data.
    // References within it come back to this codec.
    if (ZUtils::failed(stored.query(target))) {
        kind = Embedded;
        ZUtils::Result result = mStream->codeUInt8("kind", &kind);
        return ZUtils::succeeded(result) ? mStream->codeObject(name, nullptr, interfaceId, object, mask) : result;
    }

    ZUtils::Ptr<Database> database;
    ZUtils::UUID databaseId{};
    ZUtils::Result result = databaseOf(stored.get(), database, databaseId);
    if (ZUtils::failed(result))
        return result;
    const uint32_t oid = stored->getOid();
    uint32_t copyOid = 0;
    // An existing copy is used whatever the mask says; flags decide only whether a new copy is
    // made. An entry with id 0 means that the source is to be null in the copies.
    if (ZUtils::succeeded(mContext->findCopiedId(oid, databaseId, &copyOid))) {
        kind = copyOid ? Copied : NullReference;
    } else if (!(mask & mFlags)) {
        kind = NotCopied;
    } else {
        // A source the copy cannot be made of is referred to as null.
        ZUtils::Result copied = mContext->copyObjectId(stored.get(), mFlags, &copyOid);
        kind = copied == ZUtils::kSuccess ? Copied : (copied == 1 ? NotCopied : NullReference);
    }
    result = mStream->codeUInt8("kind", &kind);
    if (ZUtils::failed(result) || kind == NullReference)
        return result;
    uint32_t value = kind == Copied ? copyOid : targetReference(databaseId, oid);
    return mStream->codeUInt32(name, &value);
}

// The database may hand back a work item instead of finishing the load itself; processing the item
// here completes it before the caller goes on.
ZUtils::Result CopyCodec::loadInto(Database* database, uint32_t oid, const ZUtils::UUID& interfaceId, void** object)
{
    ZUtils::Ptr<ZUtils::WorkItem> item;
    ZUtils::Result result = database->getObjectLater(oid, interfaceId, object, item.put());
    if (ZUtils::failed(result) || !item)
        return result;
    item->process(nullptr, nullptr);
    return ZUtils::kSuccess;
}

ZUtils::Result CopyCodec::readReference(const char* name, const ZUtils::UUID& interfaceId, void** object, uint32_t mask)
{
    uint8_t kind = NullReference;
    ZUtils::Result result = mStream->codeUInt8("kind", &kind);
    if (ZUtils::failed(result))
        return result;
    switch (kind) {
    case NullReference:
        // The copy may be decoded a second time, so the pointer can still hold an object from
        // before.
        releaseHeld(object);
        return ZUtils::kSuccess;
    case Embedded: {
        result = mStream->codeObject(name, nullptr, interfaceId, object, mask);
        if (ZUtils::failed(result))
            return result;
        ZUtils::Ptr<ZIO::Persistent> embedded;
        result = embedded.query(static_cast<ZUtils::Unknown*>(*object));
        // Embedded objects are not in the context's list of decoded copies, so their post-load
        // call is made here.
        if (ZUtils::succeeded(result))
            callOnLoaded(embedded.get(), nullptr, nullptr);
        return result;
    }
    case Copied: {
        uint32_t oid = 0;
        result = mStream->codeUInt32(name, &oid);
        // The id is read before the pointer is tested, because the bytes must be consumed even
        // when the pointer is already set and stays as it is.
        if (ZUtils::failed(result) || *object || !mTarget)
            return result;
        return loadInto(mTarget.get(), oid, interfaceId, object);
    }
    case NotCopied: {
        uint32_t number = 0;
        result = mStream->codeUInt32(name, &number);
        if (ZUtils::failed(result) || *object || !mTarget)
            return result;
        ZUtils::UUID databaseId{};
        uint32_t oid = 0;
        result = mTarget->getReference(number, &databaseId, &oid);
        // A number that leads to no object leaves the pointer null without failing the decode.
        if (ZUtils::failed(result) || oid == 0)
            return result;
        ZUtils::Ptr<Database> database = connectedDatabase(databaseId, &result);
        if (ZUtils::failed(result))
            return result;
        return loadInto(database.get(), oid, interfaceId, object);
    }
    default:
        return ZUtils::kSuccess;
    }
}

ZUtils::Result CopyCodec::codeWeakReference(const char* name, uint32_t* oid, ZUtils::UUID* databaseId, uint32_t mask)
{
    if (!mWriting) {
        // As the database codec reads it, relative to the target.
        uint32_t number = 0;
        return WeakReference::read(mStream.get(), name, mTarget.get(), mTargetId, oid, databaseId, &number);
    }
    // The group is opened and closed by hand here, with the kind and the id or number between, to
    // match what WeakReference::read expects.
    ZUtils::Result result = mStream->beginGroup(WeakReference::kGroup);
    if (ZUtils::failed(result))
        return result;
    uint8_t kind = WeakReference::NoObject;
    uint32_t newOid = *oid;
    ZUtils::UUID newDatabaseId = *databaseId;
    uint32_t copyOid = 0;
    if (ZUtils::succeeded(mContext->findCopiedId(*oid, *databaseId, &copyOid))) {
        newOid = copyOid;
        newDatabaseId = copyOid ? mTargetId : ZUtils::UUID::Null;
    } else if ((mask & mFlags) && *oid != 0) {
        // The pair is written as given when its object cannot be copied.
        ZUtils::Result found = ZUtils::kSuccess;
        // The source's own database is at hand; only a reference into another one needs the
        // manager.
        ZUtils::Ptr<Database> database =
            *databaseId == mSourceDatabaseId ? mSourceDatabase : connectedDatabase(*databaseId, &found);
        ZUtils::Ptr<Storable> object;
        if (database && ZUtils::succeeded(database->getObject(*oid, Storable::kIID, object.putVoid())) &&
            mContext->copyObjectId(object.get(), mFlags, &copyOid) == ZUtils::kSuccess) {
            newOid = copyOid;
            newDatabaseId = mTargetId;
        }
    }
    if (newOid == 0) {
        result = mStream->codeUInt8("kind", &kind);
    } else if (newDatabaseId == mTargetId) {
        kind = WeakReference::SameDatabase;
        result = mStream->codeUInt8("kind", &kind);
        if (ZUtils::succeeded(result))
            result = mStream->codeOid(name, &newOid, 0);
    } else {
        kind = WeakReference::OtherDatabase;
        result = mStream->codeUInt8("kind", &kind);
        uint32_t number = targetReference(newDatabaseId, newOid);
        if (ZUtils::succeeded(result))
            result = mStream->codeOid(name, &number, 0);
    }
    if (ZUtils::failed(result))
        return result;
    return mStream->endGroup(WeakReference::kGroup);
}

} // namespace ZStore
