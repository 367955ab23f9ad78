// Clips: bytes cut into packets of the ideal size, written and read through streams,
// overwritten in place, truncated, imported, stored in a database and read back.
#include <gtest/gtest.h>

#include <time.h>

#include <string>
#include <vector>

#include "ClipImpl.h"
#include "StoreTestSupport.h"
#include "zio/Streams.h"
#include "zstore/Clip.h"
#include "zstore/DatabaseManager.h"
#include "zstore/Index.h"
#include "zstoretest/CreateStored.h"

namespace StoreTest {
namespace {

std::vector<uint8_t> bytes(size_t n, uint32_t seed = 1)
{
    std::vector<uint8_t> data(n);
    for (size_t i = 0; i < n; ++i)
        data[i] = static_cast<uint8_t>((i * 31 + seed * 7 + (i >> 8)) & 0xFF);
    return data;
}

ZStore::ClipImpl* implOf(ZStore::Clip* clip)
{
    ZUtils::Ptr<ZIO::Persistent> persistent;
    if (ZUtils::failed(persistent.query(clip)))
        return nullptr;
    return static_cast<ZStore::ClipImpl*>(persistent.get());
}

std::vector<std::pair<uint32_t, uint32_t>> packetsOf(ZStore::Clip* clip)
{
    std::vector<std::pair<uint32_t, uint32_t>> all;
    for (const auto& [offset, entry] : implOf(clip)->packets())
        all.emplace_back(offset, entry.size);
    return all;
}

// Writes through one stream in pieces of `piece` bytes; the stream is released
// (and so flushed) before returning.
void writeThroughStream(ZIO::MediaObject* clip, uint64_t offset, const std::vector<uint8_t>& data, size_t piece)
{
    ZUtils::Ptr<ZIO::WriteStream> out;
    ASSERT_EQ(clip->openWrite(offset, out.put()), ZUtils::kSuccess);
    for (size_t at = 0; at < data.size(); at += piece) {
        uint32_t n = static_cast<uint32_t>(std::min(piece, data.size() - at));
        uint32_t written = 0;
        ASSERT_EQ(out->write(data.data() + at, n, &written, true), ZUtils::kSuccess);
        ASSERT_EQ(written, n);
    }
}

std::vector<uint8_t> readThroughStream(ZIO::MediaObject* clip, uint64_t offset = 0, uint64_t length = 0,
                                       uint32_t piece = 50000)
{
    std::vector<uint8_t> all;
    ZUtils::Ptr<ZIO::ReadStream> in;
    EXPECT_EQ(clip->openRead(offset, length, in.put()), ZUtils::kSuccess);
    if (!in)
        return all;
    std::vector<uint8_t> buffer(piece);
    uint32_t count = 0;
    while (in->read(buffer.data(), piece, &count, true) == ZUtils::kSuccess && count)
        all.insert(all.end(), buffer.begin(), buffer.begin() + count);
    return all;
}

ZUtils::Ptr<ZStore::Clip> newClip(ZStore::Database* database, const char* name)
{
    return ZStoreTest::createStored<ZStore::Clip>(database, name, ZStore::CClip::kCLSID);
}

struct PacketCase {
    size_t total;
    size_t piece;
    const char* type;
    std::vector<uint32_t> sizes;
};

TEST(Clip, WritesAreCutIntoPacketsAndReadBackWhole)
{
    const PacketCase cases[] = {
        {300000, 300000, "", {131072, 168928}},
        {400000, 400000, "image/png", {131072, 131072, 137856}},
        {100, 100, "", {100}},
        // Small writes gather in the stream's buffer; audio keeps each flush whole.
        {500000, 4096, "audio/wav", {131072, 131072, 131072, 106784}},
    };
    for (const PacketCase& c : cases) {
        SCOPED_TRACE(c.total);
        ZStore::CClip clip;
        ASSERT_TRUE(clip);
        clip->setMimeType(c.type);
        const auto data = bytes(c.total);
        const uint64_t before = static_cast<uint64_t>(time(nullptr));
        writeThroughStream(clip.get(), 0, data, c.piece);
        EXPECT_GE(clip->lastModified(), before);
        EXPECT_EQ(clip->size(), c.total);
        std::vector<uint32_t> sizes;
        uint32_t expectedOffset = 0;
        for (auto [offset, size] : packetsOf(clip.get())) {
            EXPECT_EQ(offset, expectedOffset);
            expectedOffset += size;
            sizes.push_back(size);
        }
        EXPECT_EQ(sizes, c.sizes);
        EXPECT_EQ(readThroughStream(clip.get()), data);
        if (std::string(c.type) == "audio/wav") {
            EXPECT_EQ(clip->getIdealPacketSize(), 106784u) << "the size of the last flushed piece";
        }
    }
}

TEST(Clip, OverwritesInPlaceAndNeverOverlapsPackets)
{
    ZStore::CClip clip;
    auto data = bytes(1000);
    writeThroughStream(clip.get(), 0, data, 1000);
    const auto patch = bytes(10, 9);
    writeThroughStream(clip.get(), 10, patch, 10);
    std::copy(patch.begin(), patch.end(), data.begin() + 10);
    EXPECT_EQ(packetsOf(clip.get()), (std::vector<std::pair<uint32_t, uint32_t>>{{0, 1000}}));
    EXPECT_EQ(readThroughStream(clip.get()), data);

    // Appending past the end and writing across a packet boundary.
    const auto tail = bytes(500, 3);
    writeThroughStream(clip.get(), 900, tail, 500);
    std::copy(tail.begin(), tail.begin() + 100, data.begin() + 900);
    data.insert(data.end(), tail.begin() + 100, tail.end());
    EXPECT_EQ(clip->size(), 1400u);
    EXPECT_EQ(readThroughStream(clip.get()), data);

    // Ranged reads and reads at the end.
    EXPECT_EQ(readThroughStream(clip.get(), 950, 100, 7),
              std::vector<uint8_t>(data.begin() + 950, data.begin() + 1050));
    ZUtils::Ptr<ZIO::ReadStream> atEnd;
    ASSERT_EQ(clip->openRead(1399, 0, atEnd.put()), ZUtils::kSuccess);
    uint8_t byte[4];
    uint32_t count = 9;
    ASSERT_EQ(atEnd->read(byte, 4, &count, true), ZUtils::kSuccess);
    EXPECT_EQ(count, 1u);
    ASSERT_EQ(atEnd->read(byte, 4, &count, true), ZUtils::kSuccess);
    EXPECT_EQ(count, 0u);
}

// A stream's buffer that its bytes fill becomes the new packet whole when the bytes
// land in a gap; wherever they meet a packet, they are written over it as before.
TEST(Clip, AStreamsBytesInAGapBecomeAPacketOfTheirOwn)
{
    struct GapCase {
        uint32_t offset;
        uint32_t size;
        size_t piece;
        std::vector<std::pair<uint32_t, uint32_t>> packets;
    };
    const GapCase cases[] = {
        {100, 100, 100, {{0, 100}, {100, 100}, {200, 100}}},
        {100, 100, 50, {{0, 100}, {100, 100}, {200, 100}}},
        {120, 60, 60, {{0, 100}, {120, 60}, {200, 100}}},
        {300, 40, 40, {{0, 100}, {200, 100}, {300, 40}}},
        {150, 100, 100, {{0, 100}, {150, 50}, {200, 100}}},
        {50, 100, 100, {{0, 100}, {100, 50}, {200, 100}}},
        {200, 10, 10, {{0, 100}, {200, 100}}},
    };
    for (const GapCase& c : cases) {
        SCOPED_TRACE(c.offset);
        ZStore::CClip clip;
        auto expected = bytes(100, 1);
        writeThroughStream(clip.get(), 0, expected, 100);
        const auto later = bytes(100, 2);
        writeThroughStream(clip.get(), 200, later, 100);
        expected.resize(200, 0);
        expected.insert(expected.end(), later.begin(), later.end());
        const auto written = bytes(c.size, 3);
        writeThroughStream(clip.get(), c.offset, written, c.piece);
        if (expected.size() < c.offset + c.size)
            expected.resize(c.offset + c.size);
        std::copy(written.begin(), written.end(), expected.begin() + c.offset);
        EXPECT_EQ(packetsOf(clip.get()), c.packets);
        // Reads go from packet to packet; the bytes of the gaps left are not read.
        for (auto [offset, size] : c.packets)
            EXPECT_EQ(readThroughStream(clip.get(), offset, size),
                      std::vector<uint8_t>(expected.begin() + offset, expected.begin() + offset + size));
    }
}

TEST(Clip, AWriteBelowTheFirstPacketReplacesWhatItCovers)
{
    ZStore::CClip clip;
    const auto late = bytes(100, 2);
    writeThroughStream(clip.get(), 1000, late, 100);
    ZUtils::Ptr<ZIO::ReadStream> refused;
    EXPECT_EQ(clip->openRead(0, 0, refused.put()), ZUtils::kFailure) << "below the first packet";

    const auto early = bytes(1050, 5);
    writeThroughStream(clip.get(), 0, early, 1050);
    auto packets = packetsOf(clip.get());
    for (size_t i = 1; i < packets.size(); ++i)
        EXPECT_EQ(packets[i].first, packets[i - 1].first + packets[i - 1].second);
    auto expected = early;
    expected.insert(expected.end(), late.begin() + 50, late.end());
    EXPECT_EQ(readThroughStream(clip.get()), expected);
}

TEST(Clip, RefusalsAndListeners)
{
    ZStore::CClip clip;
    ZUtils::Ptr<ZIO::ReadStream> in;
    EXPECT_EQ(clip->openRead(0, 0, in.put()), ZUtils::kFailure) << "empty clip";
    EXPECT_FALSE(in);
    EXPECT_EQ(clip->openRead(0x100000000ull, 0, in.put()), ZUtils::kFailure);
    ZUtils::Ptr<ZIO::WriteStream> out;
    EXPECT_EQ(clip->openWrite(0x100000000ull, out.put()), ZUtils::kFailure);
    EXPECT_EQ(clip->create(true), ZUtils::kFailure);
    EXPECT_EQ(clip->list(nullptr), ZUtils::kNotImplemented);
    EXPECT_TRUE(clip->exists());
    EXPECT_STREQ(clip->uri(), "") << "a clip without a name";

    class Unregistering final : public ZUtils::Implement<ZIO::WriteListener> {
    public:
        void writeDone(ZIO::WriteStream* stream) override
        {
            ++calls;
            if (calls == 3)
                stream->setWriteListener(nullptr);
        }
        int calls = 0;
    };
    ASSERT_EQ(clip->openWrite(0, out.put()), ZUtils::kSuccess);
    auto listener = make<Unregistering>();
    EXPECT_EQ(out->setWriteListener(listener.get()), ZUtils::kSuccess);
    EXPECT_EQ(listener->calls, 3);

    class Holding final : public ZUtils::Implement<ZIO::WriteListener> {
    public:
        void writeDone(ZIO::WriteStream* stream) override
        {
            second = stream->setWriteListener(this);
            stream->setWriteListener(nullptr);
        }
        ZUtils::Result second = 0;
    };
    auto holding = make<Holding>();
    EXPECT_EQ(out->setWriteListener(holding.get()), ZUtils::kSuccess);
    EXPECT_EQ(holding->second, ZStore::kListenerAlreadyRegistered);
}

TEST(Clip, ImportsAnotherMediaObject)
{
    ZStore::CClip source;
    source->setMimeType("image/png");
    source->setPath("/tmp/sky.png");
    const auto data = bytes(200000, 4);
    writeThroughStream(source.get(), 0, data, 200000);

    ZStore::CClip copy;
    writeThroughStream(copy.get(), 0, bytes(10), 10);
    ASSERT_EQ(copy->importFrom(source.get()), ZUtils::kSuccess);
    EXPECT_STREQ(copy->mimeType(), "image/png");
    EXPECT_STREQ(copy->path(), "/tmp/sky.png");
    EXPECT_EQ(readThroughStream(copy.get()), data);
    EXPECT_EQ(copy->importFrom(nullptr), ZUtils::kFailure);
}

TEST(ClipInDatabase, TruncationDeletesPacketObjectsAndTheNameGivesTheURI)
{
    auto database = openMemoryDatabase();
    auto clip = newClip(database.get(), "music/intro");
    ZUtils::Ptr<ZStore::Clip> unnamed = newClip(database.get(), nullptr);
    EXPECT_STREQ(unnamed->uri(), "");
    EXPECT_STREQ(clip->uri(), "clip:music/intro");
    EXPECT_STREQ(clip->path(), "clip:music/intro");

    const auto data = bytes(262144);
    writeThroughStream(clip.get(), 0, data, 262144);
    auto* impl = implOf(clip.get());
    ASSERT_EQ(impl->packets().size(), 2u);
    const uint32_t secondOid = impl->packets().rbegin()->second.oid;
    EXPECT_NE(secondOid, 0u);

    ASSERT_EQ(clip->truncate(100000), ZUtils::kSuccess);
    EXPECT_EQ(clip->size(), 100000u);
    EXPECT_EQ(packetsOf(clip.get()), (std::vector<std::pair<uint32_t, uint32_t>>{{0, 100000}}));
    ZUtils::Ptr<ZIO::Persistent> gone;
    EXPECT_TRUE(ZUtils::failed(database->getObject(secondOid, ZIO::Persistent::kIID, gone.putVoid())));

    // Stored packets can be dropped and come back from the database on reading.
    ASSERT_EQ(clip->loadPackets(false), ZUtils::kSuccess);
    EXPECT_EQ(readThroughStream(clip.get()), std::vector<uint8_t>(data.begin(), data.begin() + 100000));
    EXPECT_EQ(clip->loadPackets(true), ZUtils::kSuccess);

    // Removing deletes the clip's own object and its packets.
    const uint32_t clipOid = storableOf(clip.get())->getOid();
    const uint32_t firstOid = impl->packets().begin()->second.oid;
    ASSERT_EQ(clip->remove(), ZUtils::kSuccess);
    EXPECT_EQ(clip->size(), 0u);
    for (uint32_t oid : {clipOid, firstOid}) {
        ZUtils::Ptr<ZIO::Persistent> removed;
        EXPECT_TRUE(ZUtils::failed(database->getObject(oid, ZIO::Persistent::kIID, removed.putVoid()))) << oid;
    }
}

// Codes `from` with the codec's object coding (the current version), or with
// `version` directly, and reads it back into `into`.
void roundTrip(ZIO::Persistent* from, ZIO::Persistent* into, uint32_t version = 0)
{
    if (!version) {
        copyThroughCodec("clip", from, into);
        return;
    }
    rewriteThroughCodec([&](ZIO::Codec* codec) { return from->persist(codec, version); },
                        [&](ZIO::Codec* codec) { return into->persist(codec, version); });
}

TEST(Clip, AClipOutsideADatabaseStoresItsPacketsInline)
{
    ZStore::CClip clip;
    clip->setMimeType("text/plain");
    clip->setPath("/tmp/notes.txt");
    clip->setIdealPacketSize(5000);
    const auto data = bytes(12000, 8);
    writeThroughStream(clip.get(), 0, data, 12000);
    ZStore::CClip copy;
    ASSERT_NO_FATAL_FAILURE(roundTrip(implOf(clip.get()), implOf(copy.get())));
    EXPECT_STREQ(copy->mimeType(), "text/plain");
    EXPECT_STREQ(copy->path(), "/tmp/notes.txt");
    EXPECT_EQ(copy->lastModified(), clip->lastModified());
    EXPECT_EQ(copy->getIdealPacketSize(), 5000u);
    EXPECT_EQ(packetsOf(copy.get()), packetsOf(clip.get()));
    EXPECT_EQ(readThroughStream(copy.get()), data);

    // The older form keeps the packet map by identifier only, and no ideal size.
    ZStore::CClip older;
    ASSERT_NO_FATAL_FAILURE(roundTrip(implOf(clip.get()), implOf(older.get()), 1));
    EXPECT_STREQ(older->mimeType(), "text/plain");
    EXPECT_STREQ(older->path(), "/tmp/notes.txt");
    EXPECT_EQ(older->getIdealPacketSize(), 131072u);
    EXPECT_EQ(packetsOf(older.get()), packetsOf(clip.get()));

    EXPECT_EQ(implOf(clip.get())->persist(nullptr, 3), ZUtils::kFailure) << "unknown version";
}

// Makes the database file at `uri` hold the clip `name` with the bytes (written through
// its stream in pieces of 4096) and, when given, the type; flushed and closed.
void writeClipFile(const std::string& uri, const char* name, const std::vector<uint8_t>& data,
                   const char* type = nullptr)
{
    writeDatabase(uri, [&](ZStore::Database* database) {
        auto clip = newClip(database, name);
        ASSERT_TRUE(clip);
        if (type)
            clip->setMimeType(type);
        writeThroughStream(clip.get(), 0, data, 4096);
    });
}

// The main road: a clip stored in a ".z2" file opened by URI, written, flushed, and
// read back whole after the file was closed and opened again.
TEST(ClipInDatabase, StoredInAFileAndReadBackAfterReopening)
{
    TempFolder folder;
    const std::string uri = "file://" + folder.file("media.z2");
    const auto data = bytes(400000, 6);
    ASSERT_NO_FATAL_FAILURE(writeClipFile(uri, "sky.png", data, "image/png"));
    ZStore::CDatabase database(uri.c_str(), ZStore::ReadOnly);
    ASSERT_TRUE(database);
    ZUtils::Ptr<ZStore::Clip> clip = storedNamed<ZStore::Clip>(database.get(), "sky.png");
    ASSERT_TRUE(clip);
    EXPECT_STREQ(clip->mimeType(), "image/png");
    EXPECT_EQ(clip->size(), data.size());
    EXPECT_GT(clip->lastModified(), 0u);
    EXPECT_EQ(readThroughStream(clip.get()), data);
}

// Reads that take the rest of a stored packet get its bytes straight from the file
// without loading it (a read that goes on past a packet takes the next packet's head
// with it); whatever the offset and the size of the pieces, the bytes are those
// written, and a packet changed in memory reads as changed, before and after the flush
// that writes it to the file behind the bytes read ahead.
TEST(ClipInDatabase, LargeReadsTakeStoredPacketsStraightFromTheFile)
{
    TempFolder folder;
    const std::string uri = "file://" + folder.file("direct.z2");
    const auto data = bytes(600001, 9); // four whole packets and a short one
    ASSERT_NO_FATAL_FAILURE(writeClipFile(uri, "track.raw", data));
    ZStore::CDatabase database(uri.c_str(), ZStore::ReadWrite);
    ASSERT_TRUE(database);
    ZUtils::Ptr<ZStore::Clip> clip = storedNamed<ZStore::Clip>(database.get(), "track.raw");
    ASSERT_TRUE(clip);
    ASSERT_EQ(packetsOf(clip.get()).size(), 5u);
    auto from = [&](uint32_t offset) { return std::vector<uint8_t>(data.begin() + offset, data.end()); };

    for (uint32_t offset : {0u, 1000u, 131072u, 599000u})
        EXPECT_EQ(readThroughStream(clip.get(), offset, 0, 1u << 20), from(offset)) << offset;
    for (const auto& [offset, entry] : implOf(clip.get())->packets())
        EXPECT_FALSE(database->isLoaded(entry.oid)) << "packet at " << offset << " loaded";

    for (uint32_t piece : {131072u, 200000u, 7u << 10})
        EXPECT_EQ(readThroughStream(clip.get(), 1000, 0, piece), from(1000)) << piece;

    auto changed = data;
    const std::vector<uint8_t> patch(100, 0xAB);
    std::copy(patch.begin(), patch.end(), changed.begin() + 300000);
    writeThroughStream(clip.get(), 300000, patch, 100);
    EXPECT_EQ(readThroughStream(clip.get(), 0, 0, 1u << 20), changed);
    ASSERT_EQ(database->flush(), ZUtils::kSuccess);
    for (uint32_t piece : {1u << 20, 131072u + 1000u})
        EXPECT_EQ(readThroughStream(clip.get(), 0, 0, piece), changed) << piece;
}

// Packets of two clips written in turns lie in the file with the other clip's packets
// between them; read one after the other, short and longer gaps are passed over and
// every packet still comes straight from the file.
TEST(ClipInDatabase, PacketsWithOtherObjectsBetweenThemComeStraightFromTheFile)
{
    for (uint32_t otherPacket : {3000u, 20000u}) {
        SCOPED_TRACE(otherPacket);
        TempFolder folder;
        const std::string uri = "file://" + folder.file("turns.z2");
        const auto data = bytes(5 * 131072, 4);
        const auto other = bytes(5 * otherPacket, 5);
        ASSERT_NO_FATAL_FAILURE(writeDatabase(uri, [&](ZStore::Database* database) {
            auto clip = newClip(database, "main");
            auto between = newClip(database, "between");
            ASSERT_TRUE(clip && between);
            ASSERT_EQ(between->setIdealPacketSize(otherPacket), ZUtils::kSuccess);
            for (uint32_t i = 0; i < 5; ++i) {
                writeThroughStream(clip.get(), uint64_t(i) * 131072,
                                   std::vector<uint8_t>(data.begin() + i * 131072, data.begin() + (i + 1) * 131072),
                                   131072);
                writeThroughStream(
                    between.get(), uint64_t(i) * otherPacket,
                    std::vector<uint8_t>(other.begin() + i * otherPacket, other.begin() + (i + 1) * otherPacket),
                    otherPacket);
            }
        }));
        ZStore::CDatabase database(uri.c_str(), ZStore::ReadOnly);
        ASSERT_TRUE(database);
        ZUtils::Ptr<ZStore::Clip> clip = storedNamed<ZStore::Clip>(database.get(), "main");
        ASSERT_TRUE(clip);
        ASSERT_EQ(packetsOf(clip.get()).size(), 5u);
        EXPECT_EQ(readThroughStream(clip.get(), 0, 0, 1u << 20), data);
        for (const auto& [offset, entry] : implOf(clip.get())->packets())
            EXPECT_FALSE(database->isLoaded(entry.oid)) << "packet at " << offset << " loaded";
    }
}

// A small clip keeps its bytes inline, in its own stored object, up to 4096 bytes in
// all; its packets beyond are stored objects. Both read back after reopening, and
// releasing the packets leaves the inline ones in place.
TEST(ClipInDatabase, SmallClipsKeepTheirBytesInline)
{
    TempFolder folder;
    const std::string uri = "file://" + folder.file("small.z2");
    const auto small = bytes(1000, 7);
    const auto grown = bytes(5000, 8);
    ASSERT_NO_FATAL_FAILURE(writeDatabase(uri, [&](ZStore::Database* database) {
        auto clip = newClip(database, "small");
        writeThroughStream(clip.get(), 0, small, 1000);
        auto* impl = implOf(clip.get());
        ASSERT_EQ(impl->packets().size(), 1u);
        EXPECT_EQ(impl->packets().begin()->second.oid, 0u);
        EXPECT_EQ(clip->loadPackets(false), ZUtils::kSuccess);
        EXPECT_EQ(readThroughStream(clip.get()), small);

        auto other = newClip(database, "grown");
        writeThroughStream(other.get(), 0, std::vector<uint8_t>(grown.begin(), grown.begin() + 3000), 3000);
        writeThroughStream(other.get(), 3000, std::vector<uint8_t>(grown.begin() + 3000, grown.end()), 2000);
        EXPECT_EQ(packetsOf(other.get()), (std::vector<std::pair<uint32_t, uint32_t>>{{0, 3000}, {3000, 2000}}));
        EXPECT_EQ(implOf(other.get())->packets().begin()->second.oid, 0u);
        EXPECT_NE(implOf(other.get())->packets().rbegin()->second.oid, 0u) << "beyond 4096 bytes in all";
    }));
    ZStore::CDatabase database(uri.c_str(), ZStore::ReadOnly);
    ASSERT_TRUE(database);
    const std::vector<std::pair<const char*, std::vector<uint8_t>>> clips = {{"small", small}, {"grown", grown}};
    for (const auto& [name, expected] : clips) {
        ZUtils::Ptr<ZStore::Clip> clip = storedNamed<ZStore::Clip>(database.get(), name);
        ASSERT_TRUE(clip) << name;
        EXPECT_EQ(clip->size(), expected.size()) << name;
        EXPECT_EQ(readThroughStream(clip.get()), expected) << name;
        EXPECT_EQ(clip->loadPackets(false), ZUtils::kSuccess) << name;
        EXPECT_EQ(readThroughStream(clip.get()), expected) << name;
    }
}

} // namespace
} // namespace StoreTest
