// ZStore::ClipImpl: a stored clip, its bytes kept inline or in stored packets.
//
// What is where: the database, size, URI and path; streams for reading and writing;
// create, remove and the ready notice; MIME type, path and packet size; the packet map
// (finding, dropping, adding, writing at an offset, truncating); import and loading
// of the packets; the stored form (current version, then the version 1 reader).
#include "ClipImpl.h"

#include <string.h>
#include <time.h>

#include <iterator>
#include <new>

#include "ClipStreams.h"
#include "StoreLog.h"
#include "TextField.h"
#include "zio/StoredVersion.h"
#include "zstore/Index.h"
#include "zstore/Storable.h"
#include "zutils/Allocator.h"

namespace ZStore {

namespace {

// The first offset that the 32-bit keys of the packet map cannot hold. Compare against it in 64
// bits, before narrowing.
constexpr uint64_t kOffsetLimit = 0x100000000ull;
constexpr uint32_t kImportChunk = 16384;
// The reference mask of the packet identifiers: deleting a clip with this mask
// deletes its stored packets too.
constexpr uint32_t kPacketReference = 1;

} // namespace

// Null for a clip that no database holds. The callers then keep new packets inline and have no
// stored packets to fetch or delete.
ZUtils::Ptr<Database> ClipImpl::database()
{
    ZUtils::Ptr<Database> found;
    ZUtils::Ptr<Storable> storable;
    if (ZUtils::succeeded(storable.query(static_cast<Clip*>(this))))
        storable->getDatabase(found.put());
    return found;
}

void ClipImpl::markModified()
{
    ZUtils::Ptr<Storable> storable;
    if (ZUtils::succeeded(storable.query(static_cast<Clip*>(this))))
        storable->setModified(true);
}

// The map is ordered by offset and its packets do not overlap, so the end of the last one is the
// size. Gaps count: packets of 100 bytes at 0 and 20 bytes at 500 give 520.
uint64_t ClipImpl::size()
{
    if (mPackets.empty())
        return 0;
    const auto& last = *mPackets.rbegin();
    return static_cast<uint64_t>(last.first) + last.second.size;
}

// Looks up the clip's bound name in the database's name index once and keeps the result. A clip
// without a name gives an empty text and is looked up again at the next call.
const char* ClipImpl::uri()
{
    ZUtils::Ptr<Storable> storable;
    if (mUri.empty() && ZUtils::succeeded(storable.query(static_cast<Clip*>(this)))) {
        ZUtils::Ptr<Database> db;
        ZUtils::Ptr<Index> names;
        if (ZUtils::succeeded(storable->getDatabase(db.put())) && db &&
            ZUtils::succeeded(db->getNameIndex(names.put())) && names) {
            const char* name = names->getName(storable->getOid());
            if (name && *name) {
                mUri = ZUtils::String("clip:");
                mUri += ZUtils::String(name);
            }
        }
    }
    return mUri.utf8();
}

const char* ClipImpl::path()
{
    return mSourcePath.empty() ? uri() : mSourcePath.utf8();
}

ZUtils::Result ClipImpl::openRead(uint64_t offset, uint64_t length, ZIO::ReadStream** stream)
{
    *stream = nullptr;
    if (offset >= kOffsetLimit)
        return ZUtils::raiseError(ZUtils::kFailure, "Clip read offset too large", storeCategory().id());
    const uint32_t start = static_cast<uint32_t>(offset);
    const uint64_t total = size();
    uint32_t allowance = static_cast<uint32_t>(length);
    // A length of 0 asks for everything from the offset on, which is nothing when the offset is at
    // or past the end.
    if (allowance == 0)
        allowance = start < total ? static_cast<uint32_t>(total - start) : 0;
    ClipReadStream* reader = new (ZUtils::CAllocator::theAllocator()) ClipReadStream(this, start, allowance);
    if (!reader)
        return ZUtils::kFailure;
    // No stream is handed out without a packet to start from; the release drops the reference that
    // came with new.
    if (!reader->atPacket()) {
        reader->release();
        return ZUtils::kFailure;
    }
    *stream = reader;
    return ZUtils::kSuccess;
}

// The offset may lie past the end of the clip. The bytes between then belong to no packet, and
// size() counts them.
ZUtils::Result ClipImpl::openWrite(uint64_t offset, ZIO::WriteStream** stream)
{
    *stream = nullptr;
    if (offset >= kOffsetLimit)
        return ZUtils::raiseError(ZUtils::kFailure, "Clip write offset too large", storeCategory().id());
    ClipWriteStream* writer =
        new (ZUtils::CAllocator::theAllocator()) ClipWriteStream(this, static_cast<uint32_t>(offset));
    if (!writer)
        return ZUtils::kFailure;
    *stream = writer;
    return ZUtils::kSuccess;
}

ZUtils::Result ClipImpl::create(bool failIfExists)
{
    // The clip exists as soon as this object does, so a request to fail on an existing one has to
    // fail.
    if (failIfExists)
        return ZUtils::kFailure;
    return truncate(0);
}

ZUtils::Result ClipImpl::remove()
{
    // Emptying first also covers a clip outside a database, for which nothing further happens.
    truncate(0);
    ZUtils::Ptr<Storable> storable;
    if (ZUtils::succeeded(storable.query(static_cast<Clip*>(this)))) {
        ZUtils::Ptr<Database> db;
        if (ZUtils::succeeded(storable->getDatabase(db.put())) && db)
            db->deleteObject(storable->getOid(), kPacketReference);
    }
    return ZUtils::kSuccess;
}

ZUtils::Result ClipImpl::notifyReady(ZIO::MediaObjectListener* listener)
{
    if (listener)
        listener->mediaReady(this);
    return ZUtils::kSuccess;
}

ZUtils::Result ClipImpl::setMimeType(const char* type)
{
    mType = ZUtils::String(type);
    markModified();
    return ZUtils::kSuccess;
}

ZUtils::Result ClipImpl::setPath(const char* path)
{
    mSourcePath = ZUtils::String(path);
    markModified();
    return ZUtils::kSuccess;
}

// Finds the packet with the greatest start at or below the offset, which need not reach as far as
// the offset: the caller compares its end. With packets at 0 and 100, offset 100 or 150 gives the
// second and 99 the first. The end iterator means that the clip is empty or its first packet
// starts later.
ClipImpl::PacketMap::iterator ClipImpl::findEntry(uint32_t offset)
{
    auto after = mPackets.upper_bound(offset);
    if (after == mPackets.begin())
        return mPackets.end();
    return std::prev(after);
}

// Fetches a stored packet at its first use and keeps it in the entry. Callers test for null, which
// is what they get when the packet cannot be fetched.
PacketImpl* ClipImpl::packetOf(PacketEntry& entry, Database* db)
{
    if (!entry.packet && entry.oid && db)
        db->getObject(entry.oid, ZIO::Persistent::kIID, entry.packet.putVoid());
    return PacketImpl::from(entry.packet.get());
}

ClipImpl::PacketMap::iterator ClipImpl::dropEntry(PacketMap::iterator entry, Database* db)
{
    // The id is read before erase destroys the entry. Erasing first also gives up the clip's
    // reference before the database is told to delete the packet. The returned iterator lets a
    // loop go on after the removal.
    const uint32_t oid = entry->second.oid;
    auto next = mPackets.erase(entry);
    if (oid && db)
        db->deleteObject(oid, 0);
    return next;
}

bool ClipImpl::isAudio() const
{
    const char* type = mType.utf8();
    const char* slash = strchr(type, '/');
    // The whole part before the slash is compared: "audio/x" and plain "audio" match,
    // "audiobook/x" does not, as its major type has 9 letters.
    const size_t major = slash ? static_cast<size_t>(slash - type) : strlen(type);
    return major == 5 && strncmp(type, "audio", 5) == 0;
}

uint32_t ClipImpl::inlineBytes() const
{
    uint32_t total = 0;
    for (const auto& [offset, entry] : mPackets) {
        if (!entry.oid)
            total += entry.size;
    }
    return total;
}

// Makes one packet at the offset, either by copying `data` or by adopting `taken`, whose ownership
// passes to this method even when it fails. The caller has made room first: emplace would leave an
// entry already at that offset in place and drop the new one.
ZUtils::Result ClipImpl::addPacket(Database* db, uint32_t offset, const uint8_t* data, uint32_t n, uint8_t* taken)
{
    // A taken buffer that no packet comes to hold is freed here.
    auto dropTaken = [taken] {
        if (taken)
            ZUtils::CAllocator::theAllocator()->free(taken);
    };
    // An object id of 0 marks an inline packet throughout this class. Below, n is tested alone
    // before the sum, so that a huge n cannot wrap the addition and pass as small.
    PacketEntry entry;
    // The bytes of a small clip stay in the clip's own stored object: a stored
    // object of its own per packet would cost more than the bytes themselves.
    if (db && (n > kInlineLimit || inlineBytes() + n > kInlineLimit)) {
        if (ZUtils::Result result =
                db->createObject(0, nullptr, PacketImpl::kCLSID, ZIO::Persistent::kIID, entry.packet.putVoid());
            ZUtils::failed(result)) {
            dropTaken();
            return result;
        }
        ZUtils::Ptr<Storable> storable;
        if (ZUtils::succeeded(storable.query(entry.packet.get())))
            entry.oid = storable->getOid();
    } else {
        PacketImpl* inlinePacket = new (ZUtils::CAllocator::theAllocator()) PacketImpl(nullptr);
        if (!inlinePacket) {
            dropTaken();
            return ZUtils::kFailure;
        }
        // Takes over the reference that came with new instead of adding a second.
        entry.packet.attach(inlinePacket);
    }
    PacketImpl* packet = PacketImpl::from(entry.packet.get());
    // Space is allocated only for bytes to be copied; an adopted buffer brings its own.
    if (!packet || (!taken && !packet->allocate(n))) {
        dropTaken();
        // Nothing of a packet that cannot be filled stays behind.
        if (entry.oid)
            db->deleteObject(entry.oid, 0);
        return ZUtils::kFailure;
    }
    if (taken)
        packet->adopt(taken, n);
    else
        packet->write(0, data, n);
    entry.size = n;
    mPackets.emplace(offset, std::move(entry));
    markModified();
    return ZUtils::kSuccess;
}

// Works in three steps: overwrite in place what the packets at both edges hold, drop the packets
// wholly inside, and fill the gap left between with new ones. With packets 0-100, 100-200 and
// 200-300, a write to 50-250 overwrites 50-100 and 200-250, drops the middle packet and adds a new
// one for 100-200.
ZUtils::Result ClipImpl::writeAt(uint32_t offset, const void* data, uint32_t n, uint32_t* written)
{
    *written = 0;
    if (n == 0)
        return ZUtils::kSuccess;
    // The clip holds less than 4 GiB: a write reaching beyond is cut there.
    if (static_cast<uint64_t>(offset) + n >= kOffsetLimit)
        n = static_cast<uint32_t>(kOffsetLimit - 1 - offset);
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    // Cannot wrap, because the cut above keeps the end below 4 GiB.
    const uint32_t end = offset + n;
    ZUtils::Ptr<Database> db = database();

    uint32_t gapStart = offset;
    auto entry = findEntry(offset);
    if (entry == mPackets.end()) {
        // Below the first packet (or an empty clip): the walk starts at the first
        // entry, so that packets inside the range are replaced, not overlapped.
        entry = mPackets.begin();
    } else if (entry->first < offset) {
        const uint32_t packetEnd = entry->first + entry->second.size;
        // When the write also ends inside this packet, gapStart becomes `end` and no new packet is
        // made.
        if (offset < packetEnd) {
            const uint32_t stop = end < packetEnd ? end : packetEnd;
            if (PacketImpl* packet = packetOf(entry->second, db.get()))
                packet->write(offset - entry->first, bytes, stop - offset);
            gapStart = stop;
        }
        // A packet starting exactly at the offset does not come this way: the loop below
        // overwrites or drops it.
        ++entry;
    }
    uint32_t gapEnd = end;
    while (entry != mPackets.end() && entry->first < end) {
        // A packet that ends exactly at `end` is overwritten, not replaced, so it keeps its stored
        // object. Everything from its start on is then settled, and the gap closes there.
        if (static_cast<uint64_t>(entry->first) + entry->second.size >= end) {
            if (PacketImpl* packet = packetOf(entry->second, db.get()))
                packet->write(0, bytes + (entry->first - offset), end - entry->first);
            gapEnd = entry->first;
            break;
        }
        entry = dropEntry(entry, db.get());
    }

    while (gapStart < gapEnd) {
        const uint32_t remainder = gapEnd - gapStart;
        uint32_t packetSize = remainder;
        // Audio takes the gap as one packet, and its length becomes the ideal size. Other types
        // are cut to the ideal size only while at least half of that would be left over, to avoid
        // a tiny last packet. With an ideal of 100, 250 bytes become 100, 100 and 50, but 149 stay
        // in one packet. An ideal of 0 means no cutting.
        if (isAudio()) {
            mIdealPacketSize = remainder;
        } else if (mIdealPacketSize && remainder >= mIdealPacketSize &&
                   2ull * (remainder - mIdealPacketSize) >= mIdealPacketSize) {
            packetSize = mIdealPacketSize;
        }
        if (ZUtils::Result result = addPacket(db.get(), gapStart, bytes + (gapStart - offset), packetSize);
            ZUtils::failed(result))
            return result;
        gapStart += packetSize;
    }
    *written = n;
    return ZUtils::kSuccess;
}

// Stores a buffer without copying it, when the bytes would form exactly one new packet. False
// leaves the buffer with the caller and `result` untouched, and the caller can go through writeAt;
// true means that the buffer is gone, whatever `result` says.
bool ClipImpl::writeTaken(uint32_t offset, uint8_t* data, uint32_t n, ZUtils::Result* result)
{
    if (n == 0 || static_cast<uint64_t>(offset) + n >= kOffsetLimit)
        return false;
    // writeAt would cut a remainder this long into packets of the ideal size.
    if (!isAudio() && mIdealPacketSize && n >= mIdealPacketSize && 2ull * (n - mIdealPacketSize) >= mIdealPacketSize)
        return false;
    // Any packet in [offset, offset + n), or one at offset itself, is written over there.
    auto before = findEntry(offset);
    // With a packet at 0-100, offset 100 is free and 99 is not. Equal starts are tested apart
    // because an empty packet occupies no bytes but still holds the key.
    if (before != mPackets.end() && (before->first == offset || before->first + before->second.size > offset))
        return false;
    auto after = mPackets.upper_bound(offset);
    if (after != mPackets.end() && after->first < offset + n)
        return false;
    // Set after the last refusal, so that a call returning false changes nothing.
    if (isAudio())
        mIdealPacketSize = n;
    ZUtils::Ptr<Database> db = database();
    *result = addPacket(db.get(), offset, nullptr, n, data);
    return true;
}

// Shortens the clip and does not lengthen it. With packets 0-100 and 100-200, a size of 150 cuts
// the second to 50 bytes, and a size of 100 drops it.
ZUtils::Result ClipImpl::truncate(uint32_t size)
{
    ZUtils::Ptr<Database> db = database();
    auto entry = mPackets.begin();
    while (entry != mPackets.end() && static_cast<uint64_t>(entry->first) + entry->second.size <= size)
        ++entry;
    if (entry != mPackets.end() && entry->first < size) {
        const uint32_t kept = size - entry->first;
        if (PacketImpl* packet = packetOf(entry->second, db.get()))
            packet->setSize(kept);
        entry->second.size = kept;
        ++entry;
    }
    while (entry != mPackets.end())
        entry = dropEntry(entry, db.get());
    markModified();
    return ZUtils::kSuccess;
}

ZUtils::Result ClipImpl::importFrom(ZIO::MediaObject* source)
{
    if (!source || !source->exists())
        return ZUtils::kFailure;
    // The old bytes go before the source is opened, so a source that fails to open leaves the clip
    // empty.
    truncate(0);
    // Has to be set before the first write, since writeAt chooses packet sizes by this type.
    mType = ZUtils::String(source->mimeType());
    mSourcePath = ZUtils::String(source->path());
    ZUtils::Ptr<ZIO::ReadStream> in;
    if (ZUtils::Result result = source->openRead(0, 0, in.put()); ZUtils::failed(result))
        return result;
    ZUtils::Ptr<ZIO::WriteStream> out;
    if (ZUtils::Result result = openWrite(0, out.put()); ZUtils::failed(result))
        return result;
    uint8_t chunk[kImportChunk];
    for (;;) {
        uint32_t count = 0;
        ZUtils::Result result = in->read(chunk, sizeof chunk, &count, true);
        uint32_t written = 0;
        if (ZUtils::succeeded(result) && count)
            result = out->write(chunk, count, &written, true);
        if (ZUtils::failed(result)) {
            // The writer flushes its buffer when destroyed, so it is released before the
            // truncation; afterwards it would put bytes back into the emptied clip.
            out = nullptr;
            truncate(0);
            return result;
        }
        if (count == 0)
            break;
    }
    // Bytes still in the writer's buffer arrive when `out` goes out of scope at the return, and
    // that flush marks the clip once more.
    markModified();
    return ZUtils::kSuccess;
}

// Brings all packets into memory, or releases those that can be fetched again. Loading stops at
// the first packet that cannot be had and keeps those already loaded.
ZUtils::Result ClipImpl::loadPackets(bool load)
{
    ZUtils::Ptr<Database> db = database();
    for (auto& [offset, entry] : mPackets) {
        if (load) {
            if (entry.packet)
                continue;
            if (!entry.oid || !packetOf(entry, db.get()))
                return ZUtils::kFailure;
        } else {
            // In a database an inline packet has nothing stored to come back from:
            // it stays; outside one there is nothing to release at all.
            if (!entry.oid && db)
                continue;
            if (!entry.oid)
                return ZUtils::kFailure;
            // The id stays in the entry, so packetOf can fetch the packet again. An open reader
            // has its own reference and is not disturbed.
            entry.packet = nullptr;
        }
    }
    return ZUtils::kSuccess;
}

ZUtils::Result ClipImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    if (version > kVersion)
        return ZUtils::kFailure;
    // The readers add entries with emplace, which would let old packets win over stored ones with
    // the same offset.
    if (codec->isReading())
        mPackets.clear();
    return version == 1 ? persistVersion1(codec) : persistCurrent(codec);
}

// Reading and writing have separate loops that must code the same fields in the same order: key,
// packet, size and, for a packet id of 0 only, the packet itself.
ZUtils::Result ClipImpl::persistCurrent(ZIO::Codec* codec)
{
    const bool reading = codec->isReading();
    size_t count = mPackets.size();
    ZUtils::Result result = ZIO::beginCountedGroup(codec, "files", count);
    if (reading) {
        for (size_t i = 0; ZUtils::succeeded(result) && i < count; ++i) {
            size_t key = 0;
            size_t size = 0;
            PacketEntry entry;
            // A failure here is only remembered. The remaining fields are still read, so that the
            // codec stands at the next entry before this one is left out.
            const bool keyRead = ZUtils::succeeded(codec->codeSizeT("key", &key));
            result = codec->codeOid("packet", &entry.oid, kPacketReference);
            if (ZUtils::succeeded(result))
                result = codec->codeSizeT("size", &size);
            if (ZUtils::succeeded(result) && entry.oid == 0) {
                PacketImpl* packet = new (ZUtils::CAllocator::theAllocator()) PacketImpl(nullptr);
                if (!packet)
                    return ZUtils::kFailure;
                entry.packet.attach(packet);
                ZIO::Persistent* persistent = packet;
                result = codec->codeObject("packetP", nullptr, ZIO::Persistent::kIID,
                                           reinterpret_cast<void**>(&persistent), 0);
            }
            if (ZUtils::failed(result))
                break;
            // Values beyond 32 bits leave the entry out; narrowing them would place the packet at
            // a wrong offset.
            if (!keyRead || key >= kOffsetLimit || size >= kOffsetLimit)
                continue;
            entry.size = static_cast<uint32_t>(size);
            mPackets.emplace(static_cast<uint32_t>(key), std::move(entry));
        }
    } else {
        for (auto& [offset, entry] : mPackets) {
            size_t key = offset;
            size_t size = entry.size;
            result = codec->codeSizeT("key", &key);
            if (ZUtils::succeeded(result))
                result = codec->codeOid("packet", &entry.oid, kPacketReference);
            if (ZUtils::succeeded(result))
                result = codec->codeSizeT("size", &size);
            if (ZUtils::succeeded(result) && entry.oid == 0) {
                ZIO::Persistent* persistent = entry.packet.get();
                result = codec->codeObject("packetP", nullptr, ZIO::Persistent::kIID,
                                           reinterpret_cast<void**>(&persistent), 0);
            }
            if (ZUtils::failed(result))
                break;
        }
    }
    if (ZUtils::failed(result))
        return result;
    if (ZUtils::Result ended = codec->endGroup("files"); ZUtils::failed(ended))
        return ended;
    if (ZUtils::Result coded = codeTextField(codec, "type", mType); ZUtils::failed(coded))
        return coded;
    // The field called "uri" holds the source path. The clip's own URI is not stored, as uri()
    // derives it from the name index.
    if (ZUtils::Result coded = codeTextField(codec, "uri", mSourcePath); ZUtils::failed(coded))
        return coded;
    if (ZUtils::Result coded = codec->codeUInt64("lastModified", &mLastModified); ZUtils::failed(coded))
        return coded;
    size_t ideal = mIdealPacketSize;
    result = codec->codeSizeT("idealPacketSize", &ideal);
    // A stored size that does not fit 32 bits is replaced by the default.
    if (ZUtils::succeeded(result) && reading)
        mIdealPacketSize = ideal < kOffsetLimit ? static_cast<uint32_t>(ideal) : kDefaultIdealPacketSize;
    return result;
}

namespace {

// A version 1 text: its length under `sizeName`, then the text and its terminator.
ZUtils::Result codeVersion1Text(ZIO::Codec* codec, const char* sizeName, const char* name, ZUtils::String& text)
{
    // The stored length leaves out the terminator, while the text is coded with it: "abc" gives 3,
    // then 4 characters.
    size_t length = text.size();
    ZUtils::Result result = ZIO::codeStoredCount(codec, sizeName, length);
    if (ZUtils::failed(result))
        return result;
    if (!codec->isReading())
        return codec->codeString(name, static_cast<uint32_t>(length + 1), const_cast<char*>(text.utf8()));
    char* buffer = static_cast<char*>(ZUtils::CAllocator::theAllocator()->allocate(static_cast<uint32_t>(length + 1)));
    if (!buffer)
        return ZUtils::kFailure;
    result = codec->codeString(name, static_cast<uint32_t>(length + 1), buffer);
    if (ZUtils::succeeded(result)) {
        // Ends the text at the stored length, whatever was read into the last place.
        buffer[length] = 0;
        text = ZUtils::String(buffer);
    }
    ZUtils::CAllocator::theAllocator()->free(buffer);
    return result;
}

} // namespace

// The older form has neither inline packets nor an ideal packet size, so that size keeps the value
// it had when such a clip is read.
ZUtils::Result ClipImpl::persistVersion1(ZIO::Codec* codec)
{
    const bool reading = codec->isReading();
    size_t count = mPackets.size();
    ZUtils::Result result = ZIO::codeStoredCount(codec, "count", count);
    if (ZUtils::failed(result))
        return result;
    // Advanced only when writing, where the count is the map's own size and the iterator is not
    // used past the end.
    auto written = mPackets.begin();
    for (size_t i = 0; i < count; ++i) {
        size_t offset = reading ? 0 : written->first;
        size_t size = reading ? 0 : written->second.size;
        uint32_t oid = reading ? 0 : written->second.oid;
        result = codec->codeSizeT("offset", &offset);
        if (ZUtils::succeeded(result))
            result = codec->codeOid("packet", &oid, kPacketReference);
        if (ZUtils::succeeded(result))
            result = codec->codeSizeT("size", &size);
        if (ZUtils::failed(result))
            return result;
        if (reading) {
            // Checked after all three fields have been read, so that an entry left out does not
            // shift the ones behind it.
            if (offset < kOffsetLimit && size < kOffsetLimit) {
                PacketEntry entry;
                entry.oid = oid;
                entry.size = static_cast<uint32_t>(size);
                mPackets.emplace(static_cast<uint32_t>(offset), std::move(entry));
            }
        } else {
            ++written;
        }
    }
    if (ZUtils::Result coded = codeVersion1Text(codec, "typeSize", "type", mType); ZUtils::failed(coded))
        return coded;
    if (ZUtils::Result coded = codeVersion1Text(codec, "uriSize", "uri", mSourcePath); ZUtils::failed(coded))
        return coded;
    return codec->codeUInt64("lastModified", &mLastModified);
}

} // namespace ZStore
