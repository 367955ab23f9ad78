/*
 * Joins a volume of elements, an index from object id to element position and size, and a binary
 * codec. Writing goes from writeObject, which codes an object into a memory stream, to
 * storeObjectData, which puts the stream in the volume and records where it landed; reading looks
 * the id up and opens a codec on the element. flush writes the objects, then the index pages their
 * positions changed, then commits. readStoredData bypasses the codec through mSequential, a kept
 * stream that is dropped before the volume is written.
 */
#include "FileDatabase.h"

#include <string.h>

#include <algorithm>

#include "DBCodec.h"
#include "DBObject.h"
#include "DatabaseHeader.h"
#include "GenericDatabaseOIDList.h"
#include "StoreLog.h"
#include "StreamBytes.h"
#include "TrailingDataBlock.h"
#include "zio/BinaryCodec.h"
#include "zio/MemoryStream.h"
#include "zio/Persistent.h"
#include "zstore/StoreResults.h"
#include "zutils/Allocator.h"

namespace ZStore {

using namespace VolumeFormat;

ZFileDatabase::~ZFileDatabase()
{
    announceClosed();
    // Nothing is committed here: what was not flushed is lost.
    closeVolume();
    mMedium = nullptr;
}

ZUtils::Result ZFileDatabase::setMediaObject(ZIO::MediaObject* media)
{
    if (mMedium)
        return ZUtils::raiseErrorf(ZUtils::kFailure, storeCategory().id(), "Database %p already has a MediaObject",
                                   static_cast<void*>(this));
    mMedium = media;
    return ZUtils::kSuccess;
}

ZUtils::Result ZFileDatabase::open()
{
    if (mVolume)
        return ZUtils::raiseErrorf(kDatabaseAlreadyOpen, storeCategory().id(), "Database %p is already open",
                                   static_cast<void*>(this));
    if (!mMedium)
        return ZUtils::raiseErrorf(ZUtils::kFailure, storeCategory().id(), "Database %p has no MediaObject specified",
                                   static_cast<void*>(this));
    ZUtils::Result result = openVolume();
    // openVolume may fail with mVolume already set; without this step the next call would report
    // the database as already open.
    if (ZUtils::failed(result))
        closeVolume();
    return result;
}

ZUtils::Result ZFileDatabase::openVolume()
{
    auto volume = std::make_unique<Volume>();
    ZUtils::Result result = volume->open(mMedium.get(), uint32_t(getMode()));
    if (ZUtils::failed(result))
        return result;
    mVolume = std::move(volume);
    // Only a volume that never had a root table is a new database: a root table that
    // lost the header, or cannot be read at all, is damage, and neither the object
    // index nor a new database may write over the objects that remain.
    uint64_t headerPos = 0;
    mVolume->findNamed(kHeaderName, &headerPos, nullptr);
    if (headerPos == 0 && (!mVolume->rootTable().empty() || mVolume->rootTablePos() != 0))
        return ZUtils::raiseError(kMalformedData, "The database header is missing", storeCategory().id());
    // Opening the index writes an empty root page when the volume has no index root record, which
    // is why the header check comes first.
    mIndex = std::make_unique<OidIndex>();
    if (ZUtils::failed(mIndex->open(mVolume.get())))
        return ZUtils::kFailure;

    ZUtils::Ptr<ZIO::ReadStream> header;
    result = mVolume->openNamedElement(kHeaderName, header.put());
    if (result == kNothingFound) {
        if (getMode() == ReadWrite)
            return initialiseNew(mMedium.get());
        return ZUtils::raiseError(kNothingFound, "Database not readable", storeCategory().id());
    }
    if (ZUtils::failed(result))
        return result;
    ZUtils::Ptr<ZIO::Codec> codec;
    result = beginBinaryRead(header.get(), codec);
    if (ZUtils::failed(result))
        return result;
    return initialiseFromHeader(codec.get(), mMedium.get());
}

// Works on a half-opened database too, where the index or both may be null. The kept stream goes
// first, then the index, which points to the volume, then the volume itself.
void ZFileDatabase::closeVolume()
{
    mSequential = nullptr;
    if (mIndex)
        mIndex->close();
    if (mVolume)
        mVolume->close();
    mIndex.reset();
    mVolume.reset();
}

// A loaded object answers from memory. For a stored one only the start of its stream is decoded,
// without making the object; on a failure part way `out` may already hold the class id.
ZUtils::Result ZFileDatabase::getPersistentInfo(uint32_t oid, ZIO::PersistentInfo* out)
{
    if (isLoaded(oid))
        return GenericDatabaseImpl::getPersistentInfo(oid, out);
    ZUtils::Ptr<ZIO::Codec> codec;
    ZUtils::Result result = readObject(oid, codec.put());
    if (ZUtils::failed(result))
        return result;
    // The first items of a stored object, in the order the codec writes them.
    uint8_t kind = 0;
    uint32_t streamId = 0;
    result = codec->codeUInt8(nullptr, &kind);
    if (ZUtils::succeeded(result))
        result = codec->codeUInt32(nullptr, &streamId);
    if (ZUtils::succeeded(result))
        result = codec->beginGroup(nullptr);
    if (ZUtils::succeeded(result))
        result = codec->codeUUID(nullptr, &out->clsid);
    if (ZUtils::succeeded(result))
        result = codec->codeUInt32(nullptr, &out->version);
    return result;
}

// Gives the size of the stored form, not of the object in memory: an object that was never stored
// has no index entry, so the call fails with *out at 0.
ZUtils::Result ZFileDatabase::getObjectSize(uint32_t oid, size_t* out)
{
    *out = 0;
    if (!mIndex)
        return ZUtils::kFailure;
    uint64_t pos = 0;
    uint32_t size = 0;
    ZUtils::Result result = mIndex->find(oid, &pos, &size);
    if (ZUtils::succeeded(result))
        *out = size;
    return result;
}

ZUtils::Result ZFileDatabase::flush()
{
    if (!mVolume)
        return ZUtils::kFailure;
    // Elements are about to move, so the kept stream is given up, and with it the bytes read
    // ahead, which readSequentially uses only while the stream exists.
    mSequential = nullptr;
    // In batch mode storeObjectData leaves out the header write after each object, and writeObject
    // hands its codec and stream on to the next one.
    mBatchWrite = true;
    mVolume->gatherWrites(true);
    ZUtils::Result result = GenericDatabaseImpl::flush();
    mBatchWrite = false;
    mBatchCodec = nullptr;
    mBatchStream = nullptr;
    if (ZUtils::succeeded(result) && getMode() == ReadWrite)
        result = mIndex->flush();
    if (ZUtils::succeeded(result) && getMode() == ReadWrite)
        result = mVolume->commitIfWritable();
    // Gathering is switched off after a failure too. Its own error counts only when nothing failed
    // before, so the first error is the one returned.
    if (ZUtils::Result written = mVolume->gatherWrites(false); ZUtils::succeeded(result))
        result = written;
    return result;
}

ZUtils::Result ZFileDatabase::enumStoredObjects(EnumOID** out)
{
    *out = nullptr;
    if (!mIndex)
        return ZUtils::kFailure;
    std::vector<uint32_t> loaded;
    for (DBObject* entry : entries())
        loaded.push_back(entry->getOid());
    ZUtils::Ptr<EnumOID> stored;
    ZUtils::Result result = OidIndexEnum::create(*mIndex, stored.put());
    if (ZUtils::failed(result))
        return result;
    ZUtils::Ptr<EnumOID> combined = ZUtils::make<ZFileDatabaseObjectsEnum>(std::move(loaded), stored.get());
    *out = new (ZUtils::CAllocator::theAllocator()) GenericDatabaseOIDList(this, combined.get());
    return ZUtils::kSuccess;
}

ZUtils::Result ZFileDatabase::writeHeader()
{
    mSequential = nullptr;
    if (!mVolume)
        return ZUtils::kFailure;
    ZIO::CDataStream data;
    ZIO::CBinaryCodec codec;
    ZUtils::Ptr<ZIO::WriteStream> out;
    if (!data || !codec || ZUtils::failed(out.query(data.get())))
        return ZUtils::kFailure;
    ZIO::Persistent* header = this->header();
    ZUtils::Result result = codec->beginWrite(out.get());
    if (ZUtils::succeeded(result))
        result = codec->codeObject(kHeaderName, nullptr, ZIO::Persistent::kIID, reinterpret_cast<void**>(&header), 1);
    if (ZUtils::succeeded(result))
        result = codec->syncLevel();
    data->close();
    if (ZUtils::failed(result))
        return result;
    return mVolume->writeNamedElement(data.get(), kHeaderName, kObjectType);
}

ZUtils::Result ZFileDatabase::writeObject(DBObject* entry)
{
    // Outside read-write mode this reports success with nothing stored, unlike storeObjectData,
    // which fails there.
    if (getMode() != ReadWrite)
        return ZUtils::kSuccess;
    // One object may be written inside another: taking the kept stream and codec empties the
    // members, so the inner write gets new ones.
    ZUtils::Ptr<ZIO::DataStream> data = takeObjectStream();
    ZUtils::Ptr<ZIO::Codec> codec = takeObjectCodec();
    ZUtils::Ptr<ZIO::WriteStream> out;
    if (!data || !codec || ZUtils::failed(out.query(data.get())))
        return ZUtils::kFailure;
    ZUtils::Result result = codec->beginWrite(out.get());
    if (ZUtils::failed(result))
        return result;
    ZUtils::Unknown* written = static_cast<Storable*>(entry);
    ZUtils::Ptr<DBCodec> writer;
    writer = ZUtils::make<DBCodec>(this, codec.get(), entry, ZUtils::Unknown::kIID, reinterpret_cast<void**>(&written));
    result = static_cast<ZUtils::WorkItem*>(writer.get())->process(nullptr, nullptr);
    codec->setPersistCodec(nullptr);
    if (ZUtils::failed(result))
        return result;
    // A codec that wrote a whole object is ready for the next one of the flush.
    if (mBatchWrite && !mBatchCodec)
        mBatchCodec = std::move(codec);
    result = storeObjectData(entry->getOid(), data.get());
    // Emptied only after the store, which needs the bytes and takes their number from the stream.
    if (mBatchWrite && !mBatchStream && emptyStream(data.get()))
        mBatchStream = std::move(data);
    return result;
}

ZUtils::Ptr<ZIO::DataStream> ZFileDatabase::takeObjectStream()
{
    ZUtils::Ptr<ZIO::DataStream> data = std::move(mBatchStream);
    if (data)
        return data;
    return ZIO::CDataStream();
}

// Bytes left behind would end up in front of the next object's. A read that gives nothing while
// bytes are still reported ends the loop with false, and the stream is not kept.
bool ZFileDatabase::emptyStream(ZIO::DataStream* data)
{
    ZUtils::Ptr<ZIO::ReadStream> in;
    if (ZUtils::failed(in.query(data)))
        return false;
    uint8_t scratch[4096];
    while (data->available()) {
        uint32_t count = 0;
        if (ZUtils::failed(in->read(scratch, sizeof scratch, &count, false)) || count == 0)
            return false;
    }
    return true;
}

// A kept codec is used again only if it can forget its objects; one that cannot is released and
// replaced.
ZUtils::Ptr<ZIO::Codec> ZFileDatabase::takeObjectCodec()
{
    ZUtils::Ptr<ZIO::Codec> codec = std::move(mBatchCodec);
    ZUtils::Ptr<ZIO::CodecObjectReset> reset;
    if (codec && ZUtils::succeeded(reset.query(codec.get())) && ZUtils::succeeded(reset->forgetObjects()))
        return codec;
    return ZUtils::Ptr<ZIO::Codec>(ZIO::CBinaryCodec::kCLSID);
}

ZUtils::Result ZFileDatabase::readObject(uint32_t oid, ZIO::Codec** out)
{
    *out = nullptr;
    if (!mIndex)
        return ZUtils::kFailure;
    uint64_t pos = 0;
    uint32_t size = 0;
    ZUtils::Result result = mIndex->find(oid, &pos, &size);
    if (ZUtils::failed(result))
        return result;
    ZUtils::Ptr<ZIO::ReadStream> in;
    result = mVolume->openElement(pos, size, in.put());
    if (ZUtils::failed(result))
        return result;
    ZUtils::Ptr<ZIO::Codec> codec;
    result = beginBinaryRead(in.get(), codec);
    if (ZUtils::failed(result))
        return result;
    *out = codec.detach();
    return ZUtils::kSuccess;
}

// Any failure becomes kNotImplemented, so the caller needs just one fallback: loading the object.
ZUtils::Result ZFileDatabase::readStoredData(uint32_t oid, uint32_t dataSize, uint32_t offset, void* destination,
                                             uint32_t n, uint32_t room)
{
    // offset is compared first, so that dataSize - offset cannot wrap below zero.
    if (!mIndex || offset > dataSize || n > dataSize - offset || findEntry(oid) || isDeletionPending(oid))
        return ZUtils::kNotImplemented;
    uint64_t pos = 0;
    uint32_t size = 0;
    if (ZUtils::failed(mIndex->find(oid, &pos, &size)) || ZUtils::failed(mVolume->checkElementRange(pos, size)))
        return ZUtils::kNotImplemented;
    // The element header and the head, read together: the head holds the stream's
    // first chunks and the size in front of the data.
    uint8_t element[kElementHeaderSize + 256];
    const uint8_t* head = element + kElementHeaderSize;
    const uint32_t headSize = std::min<uint32_t>(size, sizeof element - kElementHeaderSize);
    uint64_t start = 0;
    // The index holds the position of the content; the element header lies right in front of it.
    ZUtils::Result result = readSequentially(pos - kElementHeaderSize, element, kElementHeaderSize + headSize);
    if (ZUtils::succeeded(result))
        result = Volume::checkElementHead(element, size);
    if (ZUtils::failed(result) || !locateTrailingDataBlock(head, headSize, size, dataSize, &start)) {
        // After a failed read the stream's place is in doubt, so the next call opens a new one.
        mSequential = nullptr;
        return ZUtils::kNotImplemented;
    }
    auto* out = static_cast<uint8_t*>(destination);
    // With the data starting at 40, offset 100, n 1000 and a full head of 256 bytes, `from` is
    // 140: 116 bytes come from the head, and the other 884 are read at pos + 256.
    const uint64_t from = start + offset;
    uint32_t copied = 0;
    if (from < headSize) {
        copied = uint32_t(std::min<uint64_t>(n, headSize - from));
        memcpy(out, head + from, copied);
    }
    if (copied < n && ZUtils::failed(readSequentially(pos + from + copied, out + copied, n - copied, room))) {
        mSequential = nullptr;
        return ZUtils::kNotImplemented;
    }
    return ZUtils::kSuccess;
}

// mSequentialAt is the medium offset of the next byte the stream gives; it moves on by what was
// really read, even when the read then counts as failed. `destination` must have space for n +
// room bytes.
ZUtils::Result ZFileDatabase::readSequentially(uint64_t at, void* destination, uint32_t n, uint32_t room)
{
    auto* out = static_cast<uint8_t*>(destination);
    // The bytes the last read took ahead lie right before the stream's position: they
    // give the start of a read that begins among them (the next element's head).
    if (mSequential && mAheadSize && mAheadAt + mAheadSize == mSequentialAt && at >= mAheadAt && at < mSequentialAt) {
        const uint32_t kept = uint32_t(std::min<uint64_t>(n, mSequentialAt - at));
        memcpy(out, mAhead + (at - mAheadAt), kept);
        if (kept == n)
            return ZUtils::kSuccess;
        at += kept;
        out += kept;
        n -= kept;
    }
    // Elements read one after the other share one stream; a short gap is passed
    // over, anything else opens the stream again.
    constexpr uint64_t kLongestGap = 0x10000;
    if (!mSequential || at < mSequentialAt || at - mSequentialAt > kLongestGap) {
        mSequential = nullptr;
        mAheadSize = 0;
        ZUtils::Result result = mVolume->openSequential(at, mSequential.put());
        if (ZUtils::failed(result))
            return result;
        mSequentialAt = at;
    }
    // A short gap (an index page between two objects) and a short read are one read.
    uint8_t gap[0x2000];
    // With the stream at 5000, a read of 300 at 5100 takes 400 bytes into `gap` and copies the
    // last 300.
    if (at - mSequentialAt + n <= sizeof gap) {
        const uint32_t skipped = uint32_t(at - mSequentialAt);
        uint32_t got = 0;
        ZUtils::Result result = readUpTo(mSequential.get(), gap, skipped + n, &got);
        mSequentialAt += got;
        if (ZUtils::failed(result) || got != skipped + n)
            return ZUtils::kFailure;
        memcpy(out, gap + skipped, n);
        return ZUtils::kSuccess;
    }
    // A longer stretch is read and thrown away piece by piece; no progress means failure, not
    // another try.
    while (mSequentialAt < at) {
        uint32_t got = 0;
        ZUtils::Result result =
            readUpTo(mSequential.get(), gap, uint32_t(std::min<uint64_t>(sizeof gap, at - mSequentialAt)), &got);
        if (ZUtils::failed(result) || got == 0)
            return ZUtils::kFailure;
        mSequentialAt += got;
    }
    // Where the caller has room behind the bytes it asked for, the read goes on into it
    // for the bytes that follow (up to the end of the medium), and keeps them: the next
    // element's head then needs no read of its own.
    const uint32_t ahead = std::min<uint32_t>(room, sizeof mAhead);
    uint32_t got = 0;
    ZUtils::Result result = readUpTo(mSequential.get(), out, n + ahead, &got);
    mSequentialAt += got;
    // Fewer than n bytes is a failure, but a shortfall in the extra ones is not. For n 10000 at
    // 20000 with room for 1000, up to 512 more are read; if all arrive, the stream stands at 30512
    // and mAheadAt is 30000.
    if (ZUtils::failed(result) || got < n)
        return ZUtils::kFailure;
    mAheadSize = got - n;
    mAheadAt = mSequentialAt - mAheadSize;
    memcpy(mAhead, out + n, mAheadSize);
    return ZUtils::kSuccess;
}

bool ZFileDatabase::exists(uint32_t oid)
{
    if (isLoaded(oid))
        return true;
    // An object waiting for deletion counts as gone although the index may still have its entry.
    if (isDeletionPending(oid) || !mIndex)
        return false;
    uint64_t pos = 0;
    uint32_t size = 0;
    return ZUtils::succeeded(mIndex->find(oid, &pos, &size));
}

ZUtils::Result ZFileDatabase::storeObjectData(uint32_t oid, ZIO::DataStream* data)
{
    mSequential = nullptr;
    if (getMode() != ReadWrite || !mVolume)
        return ZUtils::kFailure;
    uint64_t pos = 0;
    uint32_t size = 0;
    // The lookup settles where the old element is, 0 for none, and whether the index entry is
    // changed or added: OidIndex::insert does not check for an existing id.
    bool present = ZUtils::succeeded(mIndex->find(oid, &pos, &size));
    if (!present)
        pos = 0;
    ZUtils::Result result = mVolume->replaceElement(data, &pos, kObjectType);
    if (ZUtils::failed(result))
        return result;
    size = data->available();
    result = present ? mIndex->update(oid, pos, size) : mIndex->insert(oid, pos, size);
    if (ZUtils::failed(result))
        return result;
    if (DatabaseHeader* header = this->header())
        header->setObjectsWritten(header->objectsWritten() + 1);
    return mBatchWrite ? ZUtils::kSuccess : writeHeader();
}

ZUtils::Result ZFileDatabase::removeClassEntry(uint32_t oid, const ZUtils::UUID& classId, uint32_t count,
                                               const uint32_t* referenceNumbers)
{
    mSequential = nullptr;
    ZUtils::Result result = GenericDatabaseImpl::removeClassEntry(oid, classId, count, referenceNumbers);
    if (ZUtils::failed(result) || !mIndex)
        return result;
    // An object that was never stored has no index entry, and removal is then complete. Otherwise
    // the entry goes last, because it holds the position of the element to remove.
    uint64_t pos = 0;
    uint32_t size = 0;
    if (ZUtils::failed(mIndex->find(oid, &pos, &size)))
        return ZUtils::kSuccess;
    result = mVolume->removeElement(pos);
    if (ZUtils::failed(result))
        return result;
    return mIndex->remove(oid);
}

ZFileDatabaseObjectsEnum::ZFileDatabaseObjectsEnum(std::vector<uint32_t> loaded, EnumOID* stored)
    : mLoaded(std::move(loaded)), mStored(stored)
{}

// Stored ids are fetched one at a time, so none is taken from mStored and then lost when the
// caller's array is full. Loaded ids 7, 3 and stored 3, 5, 7, 9 give 7, 3, 5, 9. An error is
// returned only when fewer than n ids were found.
ZUtils::Result ZFileDatabaseObjectsEnum::next(uint32_t n, uint32_t* out, uint32_t* fetched)
{
    uint32_t count = 0;
    while (count < n && mNext < mLoaded.size())
        out[count++] = mLoaded[mNext++];
    ZUtils::Result result = ZUtils::kSuccess;
    while (count < n) {
        uint32_t id = 0;
        uint32_t got = 0;
        result = mStored->next(1, &id, &got);
        if (got == 0)
            break;
        if (std::find(mLoaded.begin(), mLoaded.end(), id) == mLoaded.end())
            out[count++] = id;
    }
    if (fetched)
        *fetched = count;
    if (count == n)
        return ZUtils::kSuccess;
    return ZUtils::failed(result) ? result : 1;
}

// Goes through next, so that an id held by both lists counts once. Reaching the end early gives
// next's result, 1.
ZUtils::Result ZFileDatabaseObjectsEnum::skip(uint32_t n)
{
    std::vector<uint32_t> ids(std::min<uint32_t>(n, 256));
    while (n > 0) {
        uint32_t chunk = std::min<uint32_t>(n, uint32_t(ids.size()));
        uint32_t got = 0;
        ZUtils::Result result = next(chunk, ids.data(), &got);
        if (result != ZUtils::kSuccess)
            return result;
        n -= got;
    }
    return ZUtils::kSuccess;
}

// Both halves start over, with the loaded ids as they were copied at the beginning.
ZUtils::Result ZFileDatabaseObjectsEnum::reset()
{
    mNext = 0;
    return mStored->reset();
}

ZUtils::Result ZFileDatabaseObjectsEnum::clone(EnumOID** out)
{
    auto* copy = new (ZUtils::CAllocator::theAllocator()) ZFileDatabaseObjectsEnum(mLoaded, mStored.get());
    copy->mNext = mNext;
    *out = copy;
    return ZUtils::kSuccess;
}

} // namespace ZStore
