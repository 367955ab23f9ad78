// "ZStore::CZFileDatabase": the database whose objects live in a ".z2" volume. It
// adds storage to the generic database: each stored object is a type-15 element
// holding the object's binary persistence stream, found through the object-id index;
// the database header is the named element "header". A flush writes the modified
// objects, the header and the changed index pages, then commits the volume, so the
// file always holds the last flushed state as a whole.
#pragma once

#include <stdint.h>

#include <memory>
#include <vector>

#include "GenericDatabaseImpl.h"
#include "OidIndex.h"
#include "Volume.h"
#include "zio/Media.h"
#include "zio/MemoryStream.h"
#include "zstore/Enumerators.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZStore {

class ZFileDatabase : public GenericDatabaseImpl {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{17EF4012-27C8-4169-AACC-084787548DE1}");

    ZFileDatabase() = default;

    // MediaHandler
    ZUtils::Result setMediaObject(ZIO::MediaObject* media) override;
    ZUtils::Result getMediaObject(ZIO::MediaObject** out) override { return ZUtils::handOut(mMedium, out); }

    // Database
    // Opens the volume in the database's mode and reads the header, or makes a new
    // database on a writable medium without one. A header that does not decode
    // fails the open (kMalformedData); a failed open leaves nothing attached, so
    // the database can be opened again.
    ZUtils::Result open() override;
    ZUtils::Result getPersistentInfo(uint32_t oid, ZIO::PersistentInfo* out) override;
    ZUtils::Result getObjectSize(uint32_t oid, size_t* out) override;
    ZUtils::Result flush() override;
    // The loaded objects first, then the stored ones that are not loaded.
    ZUtils::Result enumStoredObjects(EnumOID** out) override;

    // GenericDatabase
    ZUtils::Result writeHeader() override;
    ZUtils::Result writeObject(DBObject* entry) override;
    ZUtils::Result readObject(uint32_t oid, ZIO::Codec** out) override;
    bool exists(uint32_t oid) override;
    ZUtils::Result storeObjectData(uint32_t oid, ZIO::DataStream* data) override;
    ZUtils::Result removeClassEntry(uint32_t oid, const ZUtils::UUID& classId, uint32_t count,
                                    const uint32_t* referenceNumbers) override;
    void setBatchWrite(bool on) override { mBatchWrite = on; }

    // Copies bytes [offset, offset + n) of the data that ends the stored form of
    // object `oid` (a clip packet of `dataSize` bytes) straight from the volume
    // into `destination`, without loading the object. kNotImplemented when the
    // object has an entry (its bytes in memory may be newer), is being deleted, or
    // its stored form is not laid out as expected: the caller then loads it. `room`:
    // bytes of `destination` after the n that the read may fill meanwhile (the caller's
    // next bytes): the head of the element that follows is then read with this one.
    ZUtils::Result readStoredData(uint32_t oid, uint32_t dataSize, uint32_t offset, void* destination, uint32_t n,
                                  uint32_t room = 0);

    // For tests and tools.
    Volume* volume() const { return mVolume.get(); }
    OidIndex* index() const { return mIndex.get(); }

protected:
    ~ZFileDatabase() override;

private:
    // The steps of open; a failure leaves the volume and index for closeVolume.
    ZUtils::Result openVolume();
    // Lets go of the index and the volume (uncommitted changes are lost).
    void closeVolume();
    // Reads n bytes at medium offset `at` through the stream kept for reading stored
    // data one element after the other; a large read may also fill up to `room` bytes
    // of `destination` after the n with the bytes that follow, which it keeps.
    ZUtils::Result readSequentially(uint64_t at, void* destination, uint32_t n, uint32_t room = 0);
    // The binary codec that writes one object: during a flush the one kept for the
    // flush, made to forget the objects of the last one (its chunk buffer stays);
    // otherwise, or while the kept one is in use by an object written inside
    // another, a new one.
    ZUtils::Ptr<ZIO::Codec> takeObjectCodec();
    // The memory stream that carries one object's bytes to the volume: in the same
    // way, during a flush the one kept for the flush (empty, its buffer grown to the
    // objects written before), otherwise a new one.
    ZUtils::Ptr<ZIO::DataStream> takeObjectStream();
    // Reads the stream empty, for the next object; false when it cannot be.
    static bool emptyStream(ZIO::DataStream* data);

    ZUtils::Ptr<ZIO::MediaObject> mMedium;
    std::unique_ptr<Volume> mVolume;
    std::unique_ptr<OidIndex> mIndex;
    bool mBatchWrite = false;
    // The codec kept for the objects of one flush (see takeObjectCodec).
    ZUtils::Ptr<ZIO::Codec> mBatchCodec;
    // The stream kept for the objects of one flush (see takeObjectStream).
    ZUtils::Ptr<ZIO::DataStream> mBatchStream;
    // The stream of readStoredData and the medium offset it stands at; dropped
    // whenever the volume is written.
    ZUtils::Ptr<ZIO::ReadStream> mSequential;
    uint64_t mSequentialAt = 0;
    // The bytes the last large read took past what it was asked for, from medium offset
    // mAheadAt up to the stream's position; forgotten when the stream is opened again.
    uint8_t mAhead[512];
    uint32_t mAheadSize = 0;
    uint64_t mAheadAt = 0;
};

// The ids of a file database: those of the object table, then those of the index
// that the table does not hold.
class ZFileDatabaseObjectsEnum final : public ZUtils::Implement<EnumOID> {
public:
    ZFileDatabaseObjectsEnum(std::vector<uint32_t> loaded, EnumOID* stored);

    ZUtils::Result next(uint32_t n, uint32_t* out, uint32_t* fetched) override;
    ZUtils::Result skip(uint32_t n) override;
    ZUtils::Result reset() override;
    ZUtils::Result clone(EnumOID** out) override;

private:
    std::vector<uint32_t> mLoaded;
    size_t mNext = 0;
    ZUtils::Ptr<EnumOID> mStored;
};

} // namespace ZStore
