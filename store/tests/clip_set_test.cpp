// Clip sets: one member reads like that clip, several members are walked entry by
// entry, members must share a content type, and the set survives storing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClipSetImpl.h"
#include "ForwardingCodec.h"
#include "StoreTestSupport.h"
#include "zio/BinaryCodec.h"
#include "zio/MemoryStream.h"
#include "zstore/Clip.h"
#include "zstore/ClipSet.h"
#include "zstore/Database.h"

namespace StoreTest {
namespace {

// Checks a clip set as a container of clips that can itself be used as a clip. clipOf() makes
// members from the patterns of bytes(), in a memory database or on their own, and readAll() brings
// content back through a stream for comparison. Where entries are filled with setObject(),
// setCount() has to come first, since an index at or past the count is refused. The last two tests
// pass sets through a codec, one of them from a stream written by hand whose count is larger than
// its contents.
std::vector<uint8_t> bytes(size_t n, uint32_t seed)
{
    std::vector<uint8_t> data(n);
    // With seed 1 the bytes start 5, 18, 31, with seed 2 they start 10, 23, 36. As 13 is odd, the
    // pattern repeats only after 256 bytes, so swapped members or bytes shifted by less than that
    // show up in a comparison.
    for (size_t i = 0; i < n; ++i)
        data[i] = static_cast<uint8_t>((i * 13 + seed * 5) & 0xFF);
    return data;
}

// A clip of `type` holding `data`, in `database` or (when null) on its own.
ZUtils::Ptr<ZStore::Clip> clipOf(ZStore::Database* database, const char* type, const std::vector<uint8_t>& data)
{
    ZUtils::Ptr<ZStore::Clip> clip;
    if (database)
        EXPECT_EQ(database->createObject(0, nullptr, ZStore::CClip::kCLSID, ZStore::Clip::kIID, clip.putVoid()),
                  ZUtils::kSuccess);
    else
        clip = ZStore::CClip();
    if (!clip)
        return clip;
    clip->setMimeType(type);
    // Empty data opens no stream, which leaves the clip at length 0. The test of the set's type
    // depends on such a member.
    if (!data.empty()) {
        ZUtils::Ptr<ZIO::WriteStream> out;
        EXPECT_EQ(clip->openWrite(0, out.put()), ZUtils::kSuccess);
        uint32_t written = 0;
        EXPECT_EQ(out->write(data.data(), static_cast<uint32_t>(data.size()), &written, true), ZUtils::kSuccess);
    }
    return clip;
}

std::vector<uint8_t> readAll(ZIO::MediaObject* media)
{
    std::vector<uint8_t> all;
    ZUtils::Ptr<ZIO::ReadStream> in;
    EXPECT_EQ(media->openRead(0, 0, in.put()), ZUtils::kSuccess);
    if (!in)
        return all;
    std::vector<uint8_t> buffer(4096);
    uint32_t count = 0;
    // Only `count` bytes of the buffer are valid after a read. A member of 5000 bytes takes at
    // least two rounds with this buffer of 4096.
    while (in->read(buffer.data(), static_cast<uint32_t>(buffer.size()), &count, true) == ZUtils::kSuccess && count)
        all.insert(all.end(), buffer.begin(), buffer.begin() + count);
    return all;
}

TEST(ClipSet, OneMemberReadsLikeThatClipAndSeveralAreWalked)
{
    auto database = openMemoryDatabase();
    ZUtils::Ptr<ZStore::ClipSet> set;
    ASSERT_EQ(database->createObject(0, "song", ZStore::CClipSet::kCLSID, ZStore::ClipSet::kIID, set.putVoid()),
              ZUtils::kSuccess);
    ASSERT_TRUE(set);
    const auto first = bytes(5000, 1);
    const auto second = bytes(3000, 2);
    auto clipA = clipOf(database.get(), "audio/wav", first);
    auto clipB = clipOf(database.get(), "audio/wav", second);

    // Code that expects a clip can be handed the set.
    ZUtils::Ptr<ZStore::Clip> asClip;
    ASSERT_EQ(asClip.query(set.get()), ZUtils::kSuccess);

    ASSERT_EQ(set->setCount(1), ZUtils::kSuccess);
    ASSERT_EQ(set->setObject(0, clipA.get()), ZUtils::kSuccess);
    EXPECT_EQ(readAll(asClip.get()), first);
    EXPECT_EQ(asClip->size(), first.size());
    EXPECT_STREQ(asClip->mimeType(), "audio/wav");
    EXPECT_EQ(asClip->lastModified(), clipA->lastModified());
    EXPECT_EQ(asClip->loadPackets(true), ZUtils::kSuccess);

    // Raising the count keeps the entries already there: only entry 1 is filled here, yet the size
    // becomes 5000 + 3000 = 8000.
    ASSERT_EQ(set->setCount(2), ZUtils::kSuccess);
    ASSERT_EQ(set->setObject(1, clipB.get()), ZUtils::kSuccess);
    EXPECT_EQ(set->size(), first.size() + second.size());
    ZUtils::Ptr<ZIO::ReadStream> in;
    ZUtils::Ptr<ZIO::WriteStream> out;
    // With two members the set has no single content to stream, so opening fails in both
    // directions and there is no URI, though the size is still the sum.
    EXPECT_EQ(set->openRead(0, 0, in.put()), ZUtils::kFailure);
    EXPECT_EQ(set->openWrite(0, out.put()), ZUtils::kFailure);
    EXPECT_EQ(set->uri(), nullptr);
    EXPECT_TRUE(set->exists());

    std::vector<uint8_t> joined;
    for (uint32_t i = 0; i < set->getCount(); ++i) {
        ZUtils::Ptr<ZIO::MediaObject> member;
        ASSERT_EQ(set->getObject(i, member.put()), ZUtils::kSuccess);
        ASSERT_TRUE(member);
        const auto part = readAll(member.get());
        joined.insert(joined.end(), part.begin(), part.end());
    }
    auto expected = first;
    expected.insert(expected.end(), second.begin(), second.end());
    EXPECT_EQ(joined, expected);

    // The set's own setters are not offered.
    EXPECT_EQ(asClip->setMimeType("image/png"), ZUtils::kNotImplemented);
    EXPECT_EQ(asClip->truncate(0), ZUtils::kNotImplemented);
    EXPECT_EQ(asClip->getIdealPacketSize(), 0u);
}

TEST(ClipSet, EntriesAreFilledOnceWithClipsOfTheSetsType)
{
    ZStore::CClipSet set;
    ASSERT_TRUE(set);
    auto empty = clipOf(nullptr, "text/plain", {});
    auto wav = clipOf(nullptr, "audio/wav", bytes(100, 3));
    auto png = clipOf(nullptr, "image/png", bytes(100, 4));

    ASSERT_EQ(set->setCount(3), ZUtils::kSuccess);
    ZUtils::Ptr<ZIO::MediaObject> member;
    // Entries start out null, and getObject() reports success for them. A caller has to test the
    // pointer as well as the result.
    for (uint32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(set->getObject(i, member.put()), ZUtils::kSuccess);
        EXPECT_FALSE(member);
    }
    EXPECT_EQ(set->getObject(3, member.put()), ZStore::kIndexOutOfRange);
    EXPECT_EQ(set->setObject(3, wav.get()), ZStore::kIndexOutOfRange);

    // While the length is 0 any type is taken and becomes the set's.
    ASSERT_EQ(set->setObject(0, empty.get()), ZUtils::kSuccess);
    EXPECT_STREQ(set->mimeType(), "text/plain");
    // The text clip in entry 0 has no bytes, so the set's length is still 0 and audio/wav replaces
    // text/plain. After this call the length is 0 + 100 = 100 and the type is fixed, which is why
    // the PNG clip is refused next.
    ASSERT_EQ(set->setObject(1, wav.get()), ZUtils::kSuccess);
    EXPECT_STREQ(set->mimeType(), "audio/wav");
    EXPECT_EQ(set->size(), 100u);

    EXPECT_EQ(set->setObject(2, png.get()), ZUtils::kFailure) << "another content type";
    EXPECT_EQ(set->getObject(2, member.put()), ZUtils::kSuccess);
    EXPECT_FALSE(member) << "the refused clip is not entered";
    // Even the clip already in the entry is refused, and the size stays 100, so it is not counted
    // twice.
    EXPECT_EQ(set->setObject(1, wav.get()), ZUtils::kFailure) << "an entry is filled once";
    EXPECT_EQ(set->size(), 100u);

    // The count may shrink past a filled entry: entry 1 holds the WAV clip and is cut off here.
    EXPECT_EQ(set->setCount(1), ZUtils::kSuccess);
    EXPECT_EQ(set->getCount(), 1u);
}

TEST(ClipSet, StoredFormKeepsMembersInOrder)
{
    ZStore::CClipSet set;
    const auto first = bytes(700, 5);
    const auto second = bytes(300, 6);
    set->setCount(2);
    // The pointer returned by clipOf() is gone at the end of this statement, so the set has to
    // hold its own reference for the member to be there when it is written.
    ASSERT_EQ(set->setObject(0, clipOf(nullptr, "audio/wav", first).get()), ZUtils::kSuccess);
    ASSERT_EQ(set->setObject(1, clipOf(nullptr, "audio/wav", second).get()), ZUtils::kSuccess);

    ZUtils::Ptr<ZIO::Persistent> from;
    ASSERT_EQ(from.query(set.get()), ZUtils::kSuccess);
    ZUtils::Ptr<ZStore::ClipSet> copy;
    // A fatal failure inside the helper only returns from the helper; this macro makes it end the
    // test too.
    ASSERT_NO_FATAL_FAILURE(rewriteThroughCodec(
        [&](ZIO::Codec* codec) {
            // codeObject() takes the address of an object pointer, since the same call serves
            // writing and reading. The local copy provides one without exposing the pointer that
            // `from` owns.
            ZIO::Persistent* written = from.get();
            return codec->codeObject("set", nullptr, ZIO::Persistent::kIID, reinterpret_cast<void**>(&written), 0);
        },
        [&](ZIO::Codec* codec) {
            // `copy` is still empty here, so the codec makes the set from the stored data. Other
            // success codes are folded into kSuccess, and a failure is passed on unchanged.
            const ZUtils::Result read = codec->codeObject("set", nullptr, ZStore::ClipSet::kIID, copy.putVoid(), 0);
            return ZUtils::succeeded(read) ? ZUtils::kSuccess : read;
        }));
    ASSERT_TRUE(copy);

    EXPECT_EQ(copy->getCount(), 2u);
    EXPECT_STREQ(copy->mimeType(), "audio/wav");
    EXPECT_EQ(copy->size(), 1000u);
    ZUtils::Ptr<ZIO::MediaObject> member;
    ASSERT_EQ(copy->getObject(0, member.put()), ZUtils::kSuccess);
    EXPECT_EQ(readAll(member.get()), first);
    ASSERT_EQ(copy->getObject(1, member.put()), ZUtils::kSuccess);
    EXPECT_EQ(readAll(member.get()), second);

    // The codec is null, so the version must be turned down before the codec is used.
    EXPECT_EQ(from->persist(nullptr, 2), ZUtils::kFailure) << "unknown version";
}

// Counts the members a read asks the stream codec for.
class MemberCounter : public ZStore::ForwardingCodec {
public:
    explicit MemberCounter(ZIO::Codec* stream) { mStream = stream; }
    ZUtils::Result codeObject(const char* name, ZUtils::Unknown* outer, const ZUtils::UUID& iid, void** object,
                              uint32_t mask) override
    {
        // Counted before the call is forwarded, so a request that fails is included. Other names,
        // which are not members, are left out.
        members += std::string(name) == "element" ? 1 : 0;
        return ForwardingCodec::codeObject(name, outer, iid, object, mask);
    }
    size_t members = 0;
};

// A set whose stored count claims a million members with two behind it: reading ends at
// the first member that fails, keeping the two.
TEST(ClipSet, ReadingEndsAtTheFirstMemberThatFails)
{
    ZIO::CDataStream buffer;
    ZUtils::Ptr<ZIO::WriteStream> out;
    ZUtils::Ptr<ZIO::ReadStream> in;
    ASSERT_EQ(out.query(buffer.get()), ZUtils::kSuccess);
    ASSERT_EQ(in.query(buffer.get()), ZUtils::kSuccess);
    ZIO::CBinaryCodec writer;
    ASSERT_EQ(writer->beginWrite(out.get()), ZUtils::kSuccess);
    size_t claimed = 1000000;
    // Writes the start of a set's stored form by hand: the group, the count, then the elements.
    // The order has to match the one in which the set reads them.
    ASSERT_EQ(writer->beginGroup("clips"), ZUtils::kSuccess);
    ASSERT_EQ(writer->codeSizeT("size", &claimed), ZUtils::kSuccess);
    // Both members live until the stream is written: the codec knows written objects
    // by address.
    const ZUtils::Ptr<ZStore::Clip> clips[] = {clipOf(nullptr, "audio/wav", bytes(10, 1)),
                                               clipOf(nullptr, "audio/wav", bytes(10, 2))};
    for (const ZUtils::Ptr<ZStore::Clip>& clip : clips) {
        // The array is const, and codeObject() needs the address of a pointer it could write to,
        // hence the local copy.
        ZStore::Clip* member = clip.get();
        ASSERT_EQ(writer->codeObject("element", nullptr, ZStore::Clip::kIID, reinterpret_cast<void**>(&member), 0),
                  ZUtils::kSuccess);
    }
    ASSERT_EQ(writer->syncLevel(), ZUtils::kSuccess);
    buffer->close();

    ZIO::CBinaryCodec reader;
    ASSERT_EQ(reader->beginRead(in.get()), ZUtils::kSuccess);
    // The counter stands between the set and the reader, so each member the set asks for passes
    // through it.
    auto counter = ZUtils::make<MemberCounter>(reader.get());
    ZStore::CClipSet set;
    ZUtils::Ptr<ZIO::Persistent> stored;
    ASSERT_EQ(stored.query(set.get()), ZUtils::kSuccess);
    ZIO::PersistentInfo info{};
    ASSERT_EQ(stored->getPersistentInfo(&info), ZUtils::kSuccess);
    stored->persist(counter.get(), info.version); // the fields after the clips are not there
    EXPECT_EQ(set->getCount(), 2u);
    // Two members are read and the third request fails. A loop that went on to the claimed count
    // would have asked a million times.
    EXPECT_EQ(counter->members, 3u);
}

} // namespace
} // namespace StoreTest
