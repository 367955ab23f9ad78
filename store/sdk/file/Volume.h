// The element store behind a file database: one medium holding typed, size-prefixed
// elements (VolumeFormat.h), a free-space record, a table of named elements and the
// volume header at offset 0.
//
// Commits never put data at risk: until the next header is on the medium, nothing
// that the last committed header reaches is overwritten or reused. An element that
// was committed is rewritten by writing a new copy elsewhere; the space of released
// elements stays pending and joins the free space only once the new header is
// written (it is then also flagged freed on the medium). The medium is flushed
// before and after the header is written, so a crash at any point leaves either the
// old or the new committed state.
//
//     Volume volume;
//     volume.open(medium, 1);                      // 1: writable
//     uint64_t pos = 0;
//     volume.writeNamedElement(data, "header", VolumeFormat::kObjectType, &pos);
//     volume.commit();
//
// All positions given to and returned by the volume are payload positions (the
// element's position + 8).
#pragma once

#include <stdint.h>

#include <vector>

#include "VolumeFormat.h"
#include "VolumeFreeSpace.h"
#include "zio/Media.h"
#include "zio/MemoryStream.h"
#include "zio/Persistent.h"
#include "zstore/Text.h"
#include "zutils/Ptr.h"

namespace ZStore {

class Volume {
public:
    static constexpr uint32_t kWritableMode = 1;

    struct RootEntry {
        ZUtils::Ptr<Text> key;
        uint64_t pos = 0;
        uint32_t size = 0;
        const char* name() const { return key->getText(); }
    };

    Volume() = default;
    Volume(const Volume&) = delete;
    Volume& operator=(const Volume&) = delete;
    ~Volume() { close(); }

    // Takes the medium and reads it, or starts a new volume on an empty or missing
    // medium in mode 1. Nothing is written until the first commit. A medium whose
    // header payload is all zero (its first commit was cut short) holds no volume:
    // a reader gets kNothingFound, mode 1 empties it and starts a new volume.
    ZUtils::Result open(ZIO::MediaObject* medium, uint32_t mode);
    // Lets go of the medium; what was not committed is lost.
    void close();
    // Reads and checks the volume header, the free-space record (or recovers the free
    // space from the elements) and the root table.
    ZUtils::Result readHeader();

    // Writes one element at `*pos` (an element position): the header {type, length},
    // then the stream's bytes; `*pos` becomes the payload position.
    ZUtils::Result writeElement(ZIO::DataStream* data, uint64_t* pos, uint64_t length, uint32_t type);
    // Checks the element whose payload of `size` bytes is at `pos` and opens a stream
    // over the payload.
    ZUtils::Result openElement(uint64_t pos, uint32_t size, ZIO::ReadStream** stream);
    // For reading elements one after the other through one stream: a stream over the
    // medium from `offset` to its end; the range check of an element; and the check
    // of an element header read from such a stream (its kElementHeaderSize bytes) for
    // a payload of `size` bytes.
    ZUtils::Result openSequential(uint64_t offset, ZIO::ReadStream** stream);
    ZUtils::Result checkElementRange(uint64_t pos, uint32_t size) const;
    static ZUtils::Result checkElementHead(const uint8_t* bytes, uint32_t size);
    // Reserves space for a payload of `*length` bytes; `*length` becomes the element
    // length. Returns the element position.
    uint64_t allocate(uint64_t* length);
    // Gives back the range [position, position + length): it can be reused once the
    // next commit has been written.
    void release(uint64_t position, uint64_t length);
    // Flags the element at `position` (an element position) freed on the medium.
    ZUtils::Result markFreed(uint64_t position, uint64_t length, uint32_t typeWord);
    ZUtils::Result writeNewElement(ZIO::DataStream* data, uint64_t* pos, uint32_t type);
    // Writes the stream as the new content of the element at `*pos` (0: none yet).
    // Only an element written since the last commit is rewritten in place; a
    // committed one gets a new copy, and `*pos` changes.
    ZUtils::Result replaceElement(ZIO::DataStream* data, uint64_t* pos, uint32_t type);
    // The named element's payload position and size; position 0 when there is none.
    void findNamed(const char* name, uint64_t* pos, uint32_t* size) const;
    ZUtils::Result openNamedElement(const char* name, ZIO::ReadStream** stream, uint32_t* size = nullptr);
    ZUtils::Result writeNamedElement(ZIO::DataStream* data, const char* name, uint32_t type, uint64_t* pos = nullptr);
    // Frees the element whose payload is at `pos` and drops its name, if it has one.
    ZUtils::Result removeElement(uint64_t pos);
    // Writes the root table (when it changed), a new free-space record and, last, the
    // header; then frees the space released since the previous commit.
    ZUtils::Result commit();
    ZUtils::Result commitIfWritable();
    // While on, writes that follow each other on the medium are gathered and reach
    // it in one piece, before any read of the medium and at the latest when the
    // gathering ends (a flush writing many small elements turns it on).
    ZUtils::Result gatherWrites(bool on);

    bool isOpen() const { return mMedium.get() != nullptr; }
    bool writable() const { return mMode == kWritableMode; }
    uint64_t limit() const { return mLimit; }
    const FreeSpace& freeSpace() const { return mFree; }
    const std::vector<RootEntry>& rootTable() const { return mRootTable; }
    uint64_t infoPos() const { return mInfoPos; }
    uint64_t rootTablePos() const { return mRootTablePos; }

private:
    // True when the payload of the medium's header element is all zero.
    bool headerNeverWritten();
    ZUtils::Result readElementHeader(uint64_t pos, VolumeFormat::ElementHeader* header);
    // Reads and checks the element header that `in` stands at (it then stands at the
    // payload).
    ZUtils::Result readElementHead(ZIO::ReadStream* in, uint32_t size);
    ZUtils::Result readFreeSpaceRecord();
    void recover();
    ZUtils::Result readRootTable();
    // Writes bytes at a medium offset. Writes that follow each other on the medium
    // are gathered and reach it in one piece (see mGathered).
    ZUtils::Result writeBytes(uint64_t offset, const void* data, uint64_t size);
    ZUtils::Result writeThrough(uint64_t offset, const void* data, uint64_t size);
    // Puts the gathered writes on the medium; every read of the medium comes after it.
    ZUtils::Result writeGathered();
    // Puts the gathered writes on the medium up to the last multiple of the gathering's
    // alignment among them (all of them when there is none) and keeps the rest gathered.
    ZUtils::Result writeGatheredAligned();
    // Releases the element at payload position `pos` after the next commit.
    ZUtils::Result retire(uint64_t pos);
    ZUtils::Result codeRootTable(ZIO::Codec* codec);
    ZUtils::Result codeFreeSpaceRecord(ZIO::Codec* codec, const IntervalSet<uint64_t>& gaps);
    ZUtils::Result codeHeader(ZIO::Codec* codec, uint64_t infoPos, uint32_t infoSize);
    ZUtils::Result writeFreeSpaceRecord(uint64_t* infoPos, uint32_t* infoSize);
    ZUtils::Result finishCommit();
    size_t findEntry(const char* name, bool* found) const;

    struct PendingFree {
        uint64_t position;
        uint64_t length;
        uint32_t typeWord;
    };

    // Header fields.
    uint32_t mMagic = VolumeFormat::kVolumeMagic;
    uint32_t mVersionMajor = VolumeFormat::kVersionMajor;
    uint32_t mVersionMinor = VolumeFormat::kVersionMinor;
    uint32_t mInfoSize = 0;
    uint64_t mInfoPos = 0;
    uint32_t mRootTableSize = 0;
    uint64_t mRootTablePos = 0;

    ZUtils::Ptr<ZIO::MediaObject> mMedium;
    // The medium's size, asked once at open and kept up to date by the writes (the
    // volume is the medium's only writer while it is open).
    uint64_t mMediumSize = 0;
    uint32_t mMode = 0;
    uint64_t mLimit = VolumeFormat::kFirstElement;
    FreeSpace mFree;
    // Space allocated since the last commit: nothing committed lies there.
    IntervalSet<uint64_t> mFresh;
    // Space released since the last commit, and the elements to flag freed after it.
    IntervalSet<uint64_t> mPending;
    std::vector<PendingFree> mPendingMarks;
    std::vector<RootEntry> mRootTable;
    bool mRootTableDirty = false;
    // Bytes written since the last medium write, for the medium range starting at
    // mGatheredAt: a flush writes many small elements one after the other, which
    // then take one medium write instead of two each. Bytes between two gathered
    // writes are zeros only where the medium had nothing yet (mGatherBase: the
    // medium's size when the gathering began).
    bool mGathering = false;
    std::vector<uint8_t> mGathered;
    uint64_t mGatheredAt = 0;
    uint64_t mGatherBase = 0;
};

} // namespace ZStore
