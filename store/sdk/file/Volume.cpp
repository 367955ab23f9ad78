// ZStore::Volume: the element store behind a file database (see Volume.h for the
// commit rules).
//
// What is where:
//   helpers              StreamWriter, a binary codec over a new data stream
//   Opening, closing     open, whether a header was ever written, close
//   Reading              the header, element heads and ranges, element streams,
//                        the free-space record, recovery by walking the elements,
//                        the table of named elements
//   Writing elements     raw writes, allocation and release of space, new, retired
//                        and replaced elements
//   Named elements       lookup, open, write and remove by name or position
//   Coding records       the table of named elements, the free-space record, the header
//   Committing           writing the free-space record, commit, finishCommit, commitIfWritable
#include "Volume.h"

#include <inttypes.h>
#include <string.h>

#include <algorithm>

#include "StoreLog.h"
#include "StreamBytes.h"
#include "zio/BinaryCodec.h"
#include "zio/StoredCount.h"
#include "zstore/StoreResults.h"
#include "zutils/String.h"

namespace ZStore {

using namespace VolumeFormat;

namespace {

constexpr uint32_t kMaxTries = 4;
// The most bytes gathered before they are written to the medium.
constexpr uint64_t kGatherLimit = 1 << 20;
// A full gathering goes to the medium up to a multiple of this many bytes, the rest
// staying gathered: the writes then start and end on such a boundary, so that the
// system keeps the file's cached pages in large blocks, which reads copy out much
// faster than the small ones that writes ending anywhere leave behind.
constexpr uint64_t kGatherAlignment = 256 << 10;

// A binary codec writing into a new, empty data stream.
struct StreamWriter {
    ZIO::CDataStream data;
    ZIO::CBinaryCodec codec;

    ZUtils::Result begin()
    {
        if (!data || !codec)
            return ZUtils::raiseError(ZUtils::kFailure, nullptr, storeCategory().id());
        data->setCapacity(0);
        ZUtils::Ptr<ZIO::WriteStream> out;
        ZUtils::Result result = out.query(data.get());
        if (ZUtils::failed(result))
            return result;
        return codec->beginWrite(out.get());
    }
    ZUtils::Result finish()
    {
        ZUtils::Result result = codec->syncLevel();
        data->close();
        return result;
    }
};

} // namespace

ZUtils::Result Volume::open(ZIO::MediaObject* medium, uint32_t mode)
{
    if (mMedium)
        return ZUtils::raiseErrorf(ZUtils::kFailure, storeCategory().id(), "Volume %p is already open", this);
    if (!medium)
        return ZUtils::raiseError(ZUtils::kInvalidData, nullptr, storeCategory().id());
    mMedium = medium;
    mMode = mode;
    const bool exists = medium->exists();
    mMediumSize = exists ? medium->size() : 0;
    // The header is written last of all by a commit, its element header first: a
    // medium whose header payload is all zero never saw a commit (the first one was
    // cut short) and holds no volume.
    const bool uncommitted = mMediumSize != 0 && headerNeverWritten();
    if (mMediumSize != 0 && !uncommitted) {
        ZUtils::Result result = readHeader();
        if (ZUtils::failed(result))
            close();
        return result;
    }
    if (mode == kWritableMode) {
        if (!exists || uncommitted) {
            mMediumSize = 0;
            ZUtils::Result result = medium->create(false);
            if (ZUtils::failed(result)) {
                close();
                return result;
            }
        }
        return ZUtils::kSuccess;
    }
    ZUtils::String uri(medium->uri());
    close();
    return ZUtils::raiseErrorf(kNothingFound, storeCategory().id(), "Trying to open database: %s", uri.utf8());
}

bool Volume::headerNeverWritten()
{
    uint8_t bytes[kVolumeHeaderLength - kElementHeaderSize];
    ZUtils::Ptr<ZIO::ReadStream> in;
    uint32_t got = 0;
    if (ZUtils::failed(mMedium->openRead(kElementHeaderSize, sizeof bytes, in.put())) ||
        ZUtils::failed(readUpTo(in.get(), bytes, sizeof bytes, &got)) || got == 0)
        return false;
    return std::all_of(bytes, bytes + got, [](uint8_t byte) { return byte == 0; });
}

void Volume::close()
{
    // What was written reaches the medium even when it is not committed, as if it
    // had been written at once.
    if (mMedium)
        writeGathered();
    mGathered.clear();
    mGathering = false;
    mMedium = nullptr;
    mRootTable.clear();
    mFree.clear();
    mFresh.clear();
    mPending.clear();
    mPendingMarks.clear();
}

ZUtils::Result Volume::readHeader()
{
    ZUtils::Result result = writeGathered();
    if (ZUtils::failed(result))
        return result;
    ZUtils::Ptr<ZIO::ReadStream> in;
    result = mMedium->openRead(kElementHeaderSize, kVolumeHeaderLength - kElementHeaderSize, in.put());
    if (ZUtils::failed(result))
        return result;
    ZUtils::Ptr<ZIO::Codec> codec;
    result = beginBinaryRead(in.get(), codec);
    if (ZUtils::succeeded(result))
        result = codec->codeUInt32("magic", &mMagic);
    if (ZUtils::succeeded(result))
        result = codec->codeUInt32("versionMajor", &mVersionMajor);
    if (ZUtils::succeeded(result))
        result = codec->codeUInt32("versionMinor", &mVersionMinor);
    if (ZUtils::succeeded(result))
        result = codec->codeUInt32("infoSize", &mInfoSize);
    if (ZUtils::succeeded(result))
        result = codec->codeUInt64("infoPos", &mInfoPos);
    if (ZUtils::succeeded(result))
        result = codec->codeUInt32("rootTableSize", &mRootTableSize);
    if (ZUtils::succeeded(result))
        result = codec->codeUInt64("rootTablePos", &mRootTablePos);
    if (ZUtils::failed(result))
        return result;
    if (mMagic != kVolumeMagic)
        return ZUtils::raiseError(kMalformedData, "Reading database header", storeCategory().id());
    if (mVersionMajor != kVersionMajor || mVersionMinor != kVersionMinor)
        return ZUtils::raiseErrorf(kMalformedData, storeCategory().id(),
                                   "Volume %p version is %d.%03d, expecting %d.%03d.", this, int(mVersionMajor),
                                   int(mVersionMinor), int(kVersionMajor), int(kVersionMinor));
    if (mInfoPos == 0 || mInfoSize == 0)
        return ZUtils::raiseErrorf(kMalformedData, storeCategory().id(), "Volume %p corrupt header.", this);
    result = readFreeSpaceRecord();
    if (ZUtils::failed(result))
        return result;
    return readRootTable();
}

ZUtils::Result Volume::readElementHeader(uint64_t pos, ElementHeader* header)
{
    if (pos < kElementHeaderSize)
        return ZUtils::raiseError(ZUtils::kFailure, "Can't read element header", storeCategory().id());
    // A header among the gathered bytes is read from them, one before them from the
    // medium as it is: only one that straddles them needs the gathered bytes written
    // first. Replacing an element (an index page at a flush) reads its header; doing
    // so through the medium would cost a write and a read each time.
    const uint64_t at = pos - kElementHeaderSize;
    const uint64_t gatheredEnd = mGatheredAt + mGathered.size();
    if (!mGathered.empty() && at >= mGatheredAt && pos <= gatheredEnd) {
        *header = ElementHeader::load(mGathered.data() + (at - mGatheredAt));
        return ZUtils::kSuccess;
    }
    ZUtils::Result result = ZUtils::kSuccess;
    if (!mGathered.empty() && pos > mGatheredAt && at < gatheredEnd)
        result = writeGathered();
    if (ZUtils::failed(result))
        return result;
    ZUtils::Ptr<ZIO::ReadStream> in;
    result = mMedium->openRead(at, kElementHeaderSize, in.put());
    uint8_t bytes[kElementHeaderSize];
    uint32_t got = 0;
    if (ZUtils::succeeded(result))
        result = readUpTo(in.get(), bytes, kElementHeaderSize, &got);
    if (ZUtils::failed(result))
        return result;
    if (got < kElementHeaderSize)
        return ZUtils::raiseError(ZUtils::kFailure, "Can't read element header", storeCategory().id());
    *header = ElementHeader::load(bytes);
    return ZUtils::kSuccess;
}

ZUtils::Result Volume::openElement(uint64_t pos, uint32_t size, ZIO::ReadStream** stream)
{
    *stream = nullptr;
    ZUtils::Result result = checkElementRange(pos, size);
    if (ZUtils::succeeded(result))
        result = writeGathered();
    if (ZUtils::failed(result))
        return result;
    ZUtils::Ptr<ZIO::ReadStream> in;
    result = mMedium->openRead(pos - kElementHeaderSize, uint64_t(size) + kElementHeaderSize, in.put());
    if (ZUtils::succeeded(result))
        result = readElementHead(in.get(), size);
    if (ZUtils::succeeded(result))
        *stream = in.detach();
    return result;
}

ZUtils::Result Volume::checkElementRange(uint64_t pos, uint32_t size) const
{
    if (!mMedium)
        return ZUtils::raiseError(ZUtils::kFailure, nullptr, storeCategory().id());
    // The payload must lie inside the medium before anything is read or sized by it.
    if (pos < kElementHeaderSize || pos > mMediumSize || size > mMediumSize - pos)
        return ZUtils::raiseError(ZUtils::kFailure, "Can't read element header", storeCategory().id());
    return ZUtils::kSuccess;
}

ZUtils::Result Volume::openSequential(uint64_t offset, ZIO::ReadStream** stream)
{
    *stream = nullptr;
    if (!mMedium || offset >= mMediumSize)
        return ZUtils::raiseError(ZUtils::kFailure, nullptr, storeCategory().id());
    if (ZUtils::Result result = writeGathered(); ZUtils::failed(result))
        return result;
    return mMedium->openRead(offset, mMediumSize - offset, stream);
}

ZUtils::Result Volume::readElementHead(ZIO::ReadStream* in, uint32_t size)
{
    uint8_t bytes[kElementHeaderSize];
    uint32_t got = 0;
    ZUtils::Result result = readUpTo(in, bytes, kElementHeaderSize, &got);
    if (ZUtils::failed(result))
        return result;
    if (got < kElementHeaderSize)
        return ZUtils::raiseError(ZUtils::kFailure, "Can't read element header", storeCategory().id());
    return checkElementHead(bytes, size);
}

ZUtils::Result Volume::checkElementHead(const uint8_t* bytes, uint32_t size)
{
    ElementHeader header = ElementHeader::load(bytes);
    if (!header.valid())
        return ZUtils::raiseErrorf(kMalformedData, storeCategory().id(), "Corrupt file element, invalid type %d",
                                   int32_t(header.typeWord));
    if (uint32_t(header.length - kElementHeaderSize) < size)
        return ZUtils::raiseErrorf(kMalformedData, storeCategory().id(), "Corrupt file element, expected %d not %d",
                                   int(size), int(header.length - kElementHeaderSize));
    return ZUtils::kSuccess;
}

ZUtils::Result Volume::readFreeSpaceRecord()
{
    ZUtils::Ptr<ZIO::ReadStream> in;
    ZUtils::Result result = openElement(mInfoPos, mInfoSize, in.put());
    if (ZUtils::failed(result)) {
        recover();
        return ZUtils::kSuccess;
    }
    ZUtils::Ptr<ZIO::Codec> codec;
    uint64_t limit = 0;
    result = beginBinaryRead(in.get(), codec);
    if (ZUtils::succeeded(result))
        result = codec->codeUInt64("pLimit", &limit);
    if (ZUtils::failed(result))
        return result;
    mLimit = std::max(limit, kFirstElement);
    mFree.clear();
    // Each pair takes more than one byte of the record, which bounds the walk.
    for (uint32_t pairs = 0; pairs <= mInfoSize; ++pairs) {
        uint64_t low = 0, high = 0;
        result = codec->codeUInt64("low", &low);
        if (ZUtils::succeeded(result))
            result = codec->codeUInt64("high", &high);
        if (ZUtils::failed(result))
            return result;
        if (low == 0 && high == 0)
            break;
        // Free space lies between the header and the append position; a gap outside
        // it would let new elements overlap appended ones.
        mFree.add(std::max(low, kFirstElement), std::min(high, mLimit));
    }
    return ZUtils::kSuccess;
}

void Volume::recover()
{
    Z_LOG_INFO(kStoreCategoryName, "Attempt to recover volume '%s'", mMedium->uri());
    mFree.clear();
    uint64_t size = mMediumSize;
    uint64_t pos = kFirstElement;
    while (size > kElementHeaderSize && pos < size - kElementHeaderSize) {
        ZUtils::Ptr<ZIO::ReadStream> in;
        uint8_t bytes[kElementHeaderSize];
        uint32_t got = 0;
        ZUtils::Result result = mMedium->openRead(pos, kElementHeaderSize, in.put());
        if (ZUtils::succeeded(result))
            result = readUpTo(in.get(), bytes, kElementHeaderSize, &got);
        if (ZUtils::failed(result) || got < kElementHeaderSize) {
            Z_LOG_ERROR(kStoreCategoryName, "Recovery failed to read element head");
            break;
        }
        ElementHeader header = ElementHeader::load(bytes);
        if (!header.valid()) {
            Z_LOG_ERROR(kStoreCategoryName, "Recovery, element type corrupt %d", int32_t(header.typeWord));
            break;
        }
        // A length below the header's own cannot advance the walk.
        if (header.length < kElementHeaderSize) {
            Z_LOG_ERROR(kStoreCategoryName, "Recovery, element length corrupt %d", int(header.length));
            break;
        }
        if (header.typeWord & kFreedFlag)
            mFree.add(pos, pos + header.length);
        pos += header.length;
    }
    // Nothing is appended inside the walked area, nor inside the last element's extent.
    mLimit = std::max(pos, size);
}

ZUtils::Result Volume::readRootTable()
{
    mRootTable.clear();
    if (mRootTablePos == 0)
        return ZUtils::kSuccess;
    ZUtils::Ptr<ZIO::ReadStream> in;
    ZUtils::Result result = openElement(mRootTablePos, mRootTableSize, in.put());
    if (ZUtils::failed(result)) {
        Z_LOG_ERROR(kStoreCategoryName, "Root table element corrupt!");
        return ZUtils::kSuccess;
    }
    ZUtils::Ptr<ZIO::Codec> codec;
    uint32_t count = 0;
    result = beginBinaryRead(in.get(), codec);
    if (ZUtils::succeeded(result))
        result = codec->codeUInt32("size", &count);
    if (ZUtils::succeeded(result))
        result = ZIO::checkStoredCount(count, kMalformedData);
    // The entries are read one by one; a count beyond what the element holds ends
    // with a decoding error rather than sizing anything.
    for (uint32_t i = 0; ZUtils::succeeded(result) && i < count; ++i) {
        RootEntry entry;
        result = codec->codeObject("key", nullptr, Text::kIID, entry.key.putVoid(), 0);
        if (ZUtils::succeeded(result) && !entry.key)
            result = ZUtils::raiseError(kMalformedData, nullptr, storeCategory().id());
        if (ZUtils::succeeded(result))
            result = codec->codeUInt64("pos", &entry.pos);
        if (ZUtils::succeeded(result))
            result = codec->codeUInt32("size", &entry.size);
        if (ZUtils::succeeded(result)) {
            bool found = false;
            size_t at = findEntry(entry.name(), &found);
            mRootTable.insert(mRootTable.begin() + at, std::move(entry));
        }
    }
    if (ZUtils::failed(result))
        mRootTable.clear();
    return result;
}

ZUtils::Result Volume::writeBytes(uint64_t offset, const void* data, uint64_t size)
{
    if (!mGathered.empty()) {
        const uint64_t end = mGatheredAt + mGathered.size();
        const auto* bytes = static_cast<const uint8_t*>(data);
        if (offset >= mGatheredAt && offset + size <= end) {
            memcpy(mGathered.data() + (offset - mGatheredAt), bytes, size);
            return ZUtils::kSuccess;
        }
        // Only a short gap (an element's padding) past the medium's old end is bridged.
        const bool follows =
            offset >= end && offset - end < kElementHeaderSize && (offset == end || end >= mGatherBase);
        if (follows && offset + size - mGatheredAt > kGatherLimit && size < kGatherLimit)
            if (ZUtils::Result result = writeGatheredAligned(); ZUtils::failed(result))
                return result;
        if (follows && !mGathered.empty() && offset + size - mGatheredAt <= kGatherLimit) {
            mGathered.resize(offset - mGatheredAt, 0);
            mGathered.insert(mGathered.end(), bytes, bytes + size);
            mMediumSize = std::max(mMediumSize, offset + size);
            return ZUtils::kSuccess;
        }
        if (ZUtils::Result result = writeGathered(); ZUtils::failed(result))
            return result;
    }
    if (!mGathering || size >= kGatherLimit)
        return writeThrough(offset, data, size);
    const auto* bytes = static_cast<const uint8_t*>(data);
    mGatherBase = mMediumSize;
    mGatheredAt = offset;
    mGathered.assign(bytes, bytes + size);
    mMediumSize = std::max(mMediumSize, offset + size);
    return ZUtils::kSuccess;
}

ZUtils::Result Volume::gatherWrites(bool on)
{
    mGathering = on;
    return on ? ZUtils::kSuccess : writeGathered();
}

ZUtils::Result Volume::writeGathered()
{
    if (mGathered.empty())
        return ZUtils::kSuccess;
    std::vector<uint8_t> bytes;
    bytes.swap(mGathered);
    ZUtils::Result result = writeThrough(mGatheredAt, bytes.data(), bytes.size());
    // The buffer is kept for the next gathering.
    bytes.clear();
    mGathered.swap(bytes);
    return result;
}

ZUtils::Result Volume::writeGatheredAligned()
{
    const uint64_t cut = (mGatheredAt + mGathered.size()) / kGatherAlignment * kGatherAlignment;
    if (cut <= mGatheredAt)
        return writeGathered();
    const size_t written = static_cast<size_t>(cut - mGatheredAt);
    ZUtils::Result result = writeThrough(mGatheredAt, mGathered.data(), written);
    if (ZUtils::failed(result)) {
        // As a failed writeGathered: what was gathered is gone.
        mGathered.clear();
        return result;
    }
    mGathered.erase(mGathered.begin(), mGathered.begin() + static_cast<ptrdiff_t>(written));
    mGatheredAt = cut;
    return ZUtils::kSuccess;
}

ZUtils::Result Volume::writeThrough(uint64_t offset, const void* data, uint64_t size)
{
    ZUtils::Ptr<ZIO::WriteStream> out;
    ZUtils::Result result = mMedium->openWrite(offset, out.put());
    if (ZUtils::succeeded(result))
        result = writeAll(out.get(), data, size);
    // A failed write may have written a part: the medium then tells its size.
    mMediumSize = ZUtils::succeeded(result) ? std::max(mMediumSize, offset + size) : mMedium->size();
    return result;
}

ZUtils::Result Volume::writeElement(ZIO::DataStream* data, uint64_t* pos, uint64_t length, uint32_t type)
{
    if (!mMedium || mMode != kWritableMode)
        return ZUtils::kFailure;
    uint32_t size = data->available();
    if (length > UINT32_MAX || length < uint64_t(size) + kElementHeaderSize)
        return ZUtils::raiseError(ZUtils::kInvalidData, nullptr, storeCategory().id());
    uint8_t header[kElementHeaderSize];
    ElementHeader{kElementMarker | type, uint32_t(length)}.store(header);
    ZUtils::Result result = writeBytes(*pos, header, kElementHeaderSize);
    if (ZUtils::succeeded(result) && size)
        result = writeBytes(*pos + kElementHeaderSize, data->data(), size);
    if (ZUtils::failed(result))
        return result;
    *pos += kElementHeaderSize;
    return ZUtils::kSuccess;
}

uint64_t Volume::allocate(uint64_t* length)
{
    uint64_t n = elementLength(*length);
    uint64_t position = 0;
    if (!mFree.take(&n, kMinimumGap, &position)) {
        position = mLimit;
        mLimit += n;
    }
    mFresh.add(position, position + n);
    *length = n;
    return position;
}

void Volume::release(uint64_t position, uint64_t length)
{
    mPending.add(position, position + length);
}

ZUtils::Result Volume::markFreed(uint64_t position, uint64_t length, uint32_t typeWord)
{
    if (!mMedium || mMode != kWritableMode || length > UINT32_MAX)
        return ZUtils::kFailure;
    uint8_t header[kElementHeaderSize];
    ElementHeader{typeWord | kFreedFlag, uint32_t(length)}.store(header);
    return writeBytes(position, header, kElementHeaderSize);
}

ZUtils::Result Volume::writeNewElement(ZIO::DataStream* data, uint64_t* pos, uint32_t type)
{
    if (!mMedium || mMode != kWritableMode)
        return ZUtils::kFailure;
    uint64_t length = data->available();
    *pos = allocate(&length);
    return writeElement(data, pos, length, type);
}

ZUtils::Result Volume::retire(uint64_t pos)
{
    ElementHeader header;
    ZUtils::Result result = readElementHeader(pos, &header);
    if (ZUtils::failed(result))
        return result;
    if (!header.valid() || header.length < kElementHeaderSize)
        return ZUtils::raiseErrorf(kMalformedData, storeCategory().id(), "Corrupt file element, invalid type %d",
                                   int32_t(header.typeWord));
    release(pos - kElementHeaderSize, header.length);
    mPendingMarks.push_back({pos - kElementHeaderSize, header.length, header.typeWord});
    return ZUtils::kSuccess;
}

ZUtils::Result Volume::replaceElement(ZIO::DataStream* data, uint64_t* pos, uint32_t type)
{
    if (!mMedium || mMode != kWritableMode)
        return ZUtils::kFailure;
    uint64_t size = data->available();
    if (*pos == 0)
        return writeNewElement(data, pos, type);
    ElementHeader old;
    ZUtils::Result result = readElementHeader(*pos, &old);
    if (ZUtils::failed(result))
        return result;
    uint64_t element = *pos - kElementHeaderSize;
    // Only what no committed header reaches may be overwritten.
    if (mFresh.contains(element, element + old.length) && size + kElementHeaderSize <= old.length &&
        old.length - size - kElementHeaderSize <= kMinimumGap) {
        result = writeElement(data, &element, old.length, type);
        if (ZUtils::succeeded(result))
            *pos = element;
        return result;
    }
    result = retire(*pos);
    if (ZUtils::failed(result))
        return result;
    return writeNewElement(data, pos, type);
}

size_t Volume::findEntry(const char* name, bool* found) const
{
    auto at = std::lower_bound(mRootTable.begin(), mRootTable.end(), name,
                               [](const RootEntry& entry, const char* key) { return strcmp(entry.name(), key) < 0; });
    *found = at != mRootTable.end() && strcmp(at->name(), name) == 0;
    return size_t(at - mRootTable.begin());
}

void Volume::findNamed(const char* name, uint64_t* pos, uint32_t* size) const
{
    bool found = false;
    size_t at = findEntry(name, &found);
    *pos = found ? mRootTable[at].pos : 0;
    if (size)
        *size = found ? mRootTable[at].size : 0;
}

ZUtils::Result Volume::openNamedElement(const char* name, ZIO::ReadStream** stream, uint32_t* size)
{
    *stream = nullptr;
    uint64_t pos = 0;
    uint32_t payload = 0;
    findNamed(name, &pos, &payload);
    if (pos == 0)
        return kNothingFound;
    if (size)
        *size = payload;
    return openElement(pos, payload, stream);
}

ZUtils::Result Volume::writeNamedElement(ZIO::DataStream* data, const char* name, uint32_t type, uint64_t* pos)
{
    bool found = false;
    size_t at = findEntry(name, &found);
    uint64_t position = found ? mRootTable[at].pos : 0;
    uint32_t size = data->available();
    ZUtils::Result result = replaceElement(data, &position, type | kNamedFlag);
    if (ZUtils::failed(result))
        return result;
    if (!found) {
        RootEntry entry;
        CText key;
        if (!key)
            return ZUtils::raiseError(ZUtils::kFailure, nullptr, storeCategory().id());
        key->setText(name);
        entry.key = key;
        entry.pos = position;
        entry.size = size;
        mRootTable.insert(mRootTable.begin() + at, std::move(entry));
        mRootTableDirty = true;
    } else if (mRootTable[at].pos != position || mRootTable[at].size != size) {
        mRootTable[at].pos = position;
        mRootTable[at].size = size;
        mRootTableDirty = true;
    }
    if (pos)
        *pos = position;
    return ZUtils::kSuccess;
}

ZUtils::Result Volume::removeElement(uint64_t pos)
{
    if (pos == 0)
        return ZUtils::kSuccess;
    if (!mMedium || mMode != kWritableMode)
        return ZUtils::kFailure;
    ElementHeader header;
    ZUtils::Result result = readElementHeader(pos, &header);
    if (ZUtils::failed(result))
        return result;
    result = retire(pos);
    if (ZUtils::failed(result))
        return result;
    if (header.typeWord & kNamedFlag) {
        auto entry =
            std::find_if(mRootTable.begin(), mRootTable.end(), [pos](const RootEntry& e) { return e.pos == pos; });
        if (entry != mRootTable.end()) {
            mRootTable.erase(entry);
            mRootTableDirty = true;
        }
    }
    return ZUtils::kSuccess;
}

ZUtils::Result Volume::codeRootTable(ZIO::Codec* codec)
{
    uint32_t count = uint32_t(mRootTable.size());
    ZUtils::Result result = codec->codeUInt32("size", &count);
    for (RootEntry& entry : mRootTable) {
        Text* key = entry.key.get();
        if (ZUtils::succeeded(result))
            result = codec->codeObject("key", nullptr, Text::kIID, reinterpret_cast<void**>(&key), 0);
        if (ZUtils::succeeded(result))
            result = codec->codeUInt64("pos", &entry.pos);
        if (ZUtils::succeeded(result))
            result = codec->codeUInt32("size", &entry.size);
    }
    return result;
}

ZUtils::Result Volume::codeFreeSpaceRecord(ZIO::Codec* codec, const IntervalSet<uint64_t>& gaps)
{
    uint64_t limit = mLimit;
    ZUtils::Result result = codec->codeUInt64("pLimit", &limit);
    for (const auto& range : gaps.ranges()) {
        uint64_t low = range.first, high = range.second;
        if (ZUtils::succeeded(result))
            result = codec->codeUInt64("low", &low);
        if (ZUtils::succeeded(result))
            result = codec->codeUInt64("high", &high);
    }
    uint64_t zero = 0;
    if (ZUtils::succeeded(result))
        result = codec->codeUInt64("low", &zero);
    if (ZUtils::succeeded(result))
        result = codec->codeUInt64("high", &zero);
    return result;
}

ZUtils::Result Volume::codeHeader(ZIO::Codec* codec, uint64_t infoPos, uint32_t infoSize)
{
    uint32_t magic = kVolumeMagic, major = kVersionMajor, minor = kVersionMinor;
    ZUtils::Result result = codec->codeUInt32("magic", &magic);
    if (ZUtils::succeeded(result))
        result = codec->codeUInt32("versionMajor", &major);
    if (ZUtils::succeeded(result))
        result = codec->codeUInt32("versionMinor", &minor);
    if (ZUtils::succeeded(result))
        result = codec->codeUInt32("infoSize", &infoSize);
    if (ZUtils::succeeded(result))
        result = codec->codeUInt64("infoPos", &infoPos);
    if (ZUtils::succeeded(result))
        result = codec->codeUInt32("rootTableSize", &mRootTableSize);
    if (ZUtils::succeeded(result))
        result = codec->codeUInt64("rootTablePos", &mRootTablePos);
    return result;
}

ZUtils::Result Volume::writeFreeSpaceRecord(uint64_t* infoPos, uint32_t* infoSize)
{
    // The record lists the free space as it will be once this commit is written: the
    // free set after the record's own space is taken, plus everything released since
    // the last commit. Its own space is therefore never listed as free, and nothing
    // the record describes as free is reachable from the new header. The record is
    // coded once to learn its size, space is taken with some room to spare, and it is
    // coded again over the set that remains.
    uint64_t room = 64;
    for (uint32_t attempt = 0; attempt < kMaxTries; ++attempt, room *= 4) {
        IntervalSet<uint64_t> gaps = mFree;
        gaps.add(mPending);
        StreamWriter first;
        ZUtils::Result result = first.begin();
        if (ZUtils::succeeded(result))
            result = codeFreeSpaceRecord(first.codec.get(), gaps);
        if (ZUtils::succeeded(result))
            result = first.finish();
        if (ZUtils::failed(result))
            return result;

        uint64_t length = first.data->available() + room;
        uint64_t position = allocate(&length);
        gaps = mFree;
        gaps.add(mPending);
        StreamWriter record;
        result = record.begin();
        if (ZUtils::succeeded(result))
            result = codeFreeSpaceRecord(record.codec.get(), gaps);
        if (ZUtils::succeeded(result))
            result = record.finish();
        if (ZUtils::failed(result))
            return result;
        if (record.data->available() + kElementHeaderSize > length) {
            // Too small after all: the space is given back with this commit.
            release(position, length);
            continue;
        }
        result = writeElement(record.data.get(), &position, length, kFreeSpaceType);
        if (ZUtils::failed(result))
            return result;
        *infoPos = position;
        *infoSize = record.data->available();
        return ZUtils::kSuccess;
    }
    return ZUtils::raiseError(ZUtils::kFailure, nullptr, storeCategory().id());
}

ZUtils::Result Volume::commit()
{
    if (!mMedium || mMode != kWritableMode)
        return ZUtils::raiseError(ZUtils::kFailure, "Database is not writable", storeCategory().id());

    if (mRootTableDirty) {
        StreamWriter table;
        ZUtils::Result result = table.begin();
        if (ZUtils::succeeded(result))
            result = codeRootTable(table.codec.get());
        if (ZUtils::succeeded(result))
            result = table.finish();
        uint64_t pos = mRootTablePos;
        if (ZUtils::succeeded(result))
            result = replaceElement(table.data.get(), &pos, kRootTableType);
        if (ZUtils::failed(result))
            return result;
        mRootTablePos = pos;
        mRootTableSize = table.data->available();
    }

    // The previous free-space record is superseded by this commit.
    if (mInfoPos != 0 && ZUtils::failed(retire(mInfoPos)))
        Z_LOG_WARNING(kStoreCategoryName, "Volume %p: the previous free-space record is unreadable", this);

    uint64_t infoPos = 0;
    uint32_t infoSize = 0;
    ZUtils::Result result = writeFreeSpaceRecord(&infoPos, &infoSize);
    if (ZUtils::failed(result))
        return result;

    StreamWriter header;
    result = header.begin();
    if (ZUtils::succeeded(result))
        result = codeHeader(header.codec.get(), infoPos, infoSize);
    if (ZUtils::succeeded(result))
        result = header.finish();
    if (ZUtils::failed(result))
        return result;
    if (header.data->available() + kElementHeaderSize > kVolumeHeaderLength)
        return ZUtils::raiseError(ZUtils::kFailure, nullptr, storeCategory().id());

    // Everything the new header reaches is on the medium before the header is written,
    // and the header is on the medium before any space it frees is reused.
    result = writeGathered();
    if (ZUtils::succeeded(result))
        result = mMedium->flush();
    uint64_t zero = 0;
    if (ZUtils::succeeded(result))
        result = writeElement(header.data.get(), &zero, kVolumeHeaderLength, kVolumeHeaderType);
    if (ZUtils::succeeded(result))
        result = writeGathered();
    if (ZUtils::succeeded(result))
        result = mMedium->flush();
    if (ZUtils::failed(result))
        return result;
    mInfoPos = infoPos;
    mInfoSize = infoSize;
    return finishCommit();
}

ZUtils::Result Volume::finishCommit()
{
    // The released elements are flagged freed (for recovery) and their space joins the
    // free set; what this session wrote is committed now.
    ZUtils::Result result = ZUtils::kSuccess;
    for (const PendingFree& mark : mPendingMarks) {
        ZUtils::Result marked = markFreed(mark.position, mark.length, mark.typeWord);
        if (ZUtils::failed(marked) && ZUtils::succeeded(result))
            result = marked;
    }
    mPendingMarks.clear();
    if (ZUtils::Result written = writeGathered(); ZUtils::failed(written) && ZUtils::succeeded(result))
        result = written;
    mFree.add(mPending);
    mPending.clear();
    mFresh.clear();
    return result;
}

ZUtils::Result Volume::commitIfWritable()
{
    if (mMedium && mMode == kWritableMode)
        return commit();
    return ZUtils::kSuccess;
}

} // namespace ZStore
