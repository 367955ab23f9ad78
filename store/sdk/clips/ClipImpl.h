// "ZStore::CClip": binary media kept in a database, cut into packets keyed by the
// byte offset at which each begins. Stored packets are separate objects loaded as a
// reader reaches them; a clip outside a database keeps its packets inline, and so
// does a small clip in a database (up to kInlineLimit bytes).
#pragma once

#include <stdint.h>

#include <map>

#include "ClipPacket.h"
#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "zstore/Clip.h"
#include "zstore/Database.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"
#include "zutils/SetMember.h"
#include "zutils/String.h"

namespace ZStore {

class ClipImpl final : public ZUtils::ImplementAggregatable<Clip, ZIO::Persistent> {
public:
    static constexpr uint32_t kVersion = 2;
    static constexpr uint32_t kDefaultIdealPacketSize = 0x20000;
    // The most bytes a clip in a database keeps in inline packets (stored with the
    // clip's own object); larger clips store each packet as an object of its own.
    static constexpr uint32_t kInlineLimit = 4096;

    // One packet of the clip: its stored object (0 when inline), the loaded packet
    // (empty while a stored packet is not loaded) and the number of bytes it holds.
    struct PacketEntry {
        uint32_t oid = 0;
        ZUtils::Ptr<ZIO::Persistent> packet;
        uint32_t size = 0;
    };
    using PacketMap = std::map<uint32_t, PacketEntry>;

    explicit ClipImpl(ZUtils::Unknown* outer) : ImplementAggregatable(outer) {}

    // MediaObject
    uint64_t size() override;
    const char* mimeType() override { return mType.utf8(); }
    const char* encoding() override { return ""; }
    const char* uri() override;
    const char* path() override;
    uint64_t lastModified() override { return mLastModified; }
    ZUtils::Result openRead(uint64_t offset, uint64_t length, ZIO::ReadStream** stream) override;
    ZUtils::Result openWrite(uint64_t offset, ZIO::WriteStream** stream) override;
    ZUtils::Result list(ZUtils::EnumString**) override { return ZUtils::kNotImplemented; }
    ZUtils::Result create(bool failIfExists) override;
    bool exists() override { return true; }
    ZUtils::Result remove() override;
    ZUtils::Result flush() override { return ZUtils::kSuccess; }
    ZUtils::Result notifyReady(ZIO::MediaObjectListener* listener) override;

    // Clip
    ZUtils::Result setMimeType(const char* type) override;
    ZUtils::Result setPath(const char* path) override;
    uint32_t getIdealPacketSize() override { return mIdealPacketSize; }
    ZUtils::Result setIdealPacketSize(uint32_t size) override { return ZUtils::setMember(mIdealPacketSize, size); }
    ZUtils::Result truncate(uint32_t size) override;
    ZUtils::Result importFrom(ZIO::MediaObject* source) override;
    ZUtils::Result loadPackets(bool load) override;

    // Persistent: the packet map, type, source path, time and ideal packet size.
    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, CClip::kCLSID, kVersion);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }

    // What the clip's streams use.
    // The database holding the clip (null outside a database).
    ZUtils::Ptr<Database> database();
    // The entry holding `offset` (the greatest offset at or below it), or end().
    PacketMap::iterator findEntry(uint32_t offset);
    PacketMap::iterator noEntry() { return mPackets.end(); }
    // The entry's packet, loading a stored one through `database` when needed.
    PacketImpl* packetOf(PacketEntry& entry, Database* database);
    // Writes n bytes at offset o, replacing what lies there; the count written.
    ZUtils::Result writeAt(uint32_t offset, const void* data, uint32_t n, uint32_t* written);
    // Takes `data` (n bytes from the store's allocator) as the bytes of a new packet at
    // `offset`, as writeAt would make it, without copying them: true (the result in
    // `result`) when the bytes are written so, the buffer then the clip's even on
    // failure; false, nothing done and the buffer still the caller's, when writeAt
    // would replace bytes there or cut the bytes into several packets.
    bool writeTaken(uint32_t offset, uint8_t* data, uint32_t n, ZUtils::Result* result);
    void setLastModified(uint64_t seconds) { mLastModified = seconds; }
    void markModified();

    const PacketMap& packets() const { return mPackets; }

private:
    ZUtils::Result persistCurrent(ZIO::Codec* codec);
    ZUtils::Result persistVersion1(ZIO::Codec* codec);
    // A new packet of n bytes holding `data`, entered at `offset`; with `taken` (n
    // bytes from the store's allocator, freed on failure) the packet's bytes are that
    // buffer, without a copy.
    ZUtils::Result addPacket(Database* database, uint32_t offset, const uint8_t* data, uint32_t n,
                             uint8_t* taken = nullptr);
    // Removes an entry and deletes its stored packet object.
    PacketMap::iterator dropEntry(PacketMap::iterator entry, Database* database);
    bool isAudio() const;
    // The bytes held in inline packets.
    uint32_t inlineBytes() const;

    ZUtils::String mType;
    ZUtils::String mSourcePath;
    ZUtils::String mUri;
    uint64_t mLastModified = 0;
    PacketMap mPackets;
    uint32_t mIdealPacketSize = kDefaultIdealPacketSize;
};

} // namespace ZStore
