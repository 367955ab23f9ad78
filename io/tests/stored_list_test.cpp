// Lists in a stored form: what each reading rule keeps when an element fails, and what
// writing writes.
#include <gtest/gtest.h>

#include <stddef.h>
#include <stdint.h>

#include <string>
#include <vector>

#include "zio/BinaryCodec.h"
#include "zio/Media.h"
#include "zio/StoredList.h"
#include "zio/StoredText.h"
#include "zio/URIManager.h"
#include "zio/XMLCodec.h"
#include "ziotest/CodecRoundTrip.h"
#include "ztest/TestSupport.h"

namespace {

// A list group announcing `announced` elements with `values` behind it, written as a
// hand-written persist would (through the binary codec unless told).
std::string storedList(size_t announced, std::vector<uint32_t> values,
                       const ZUtils::UUID& codecClass = ZIO::CBinaryCodec::kCLSID)
{
    return ZIOTest::writeFields(codecClass, [&](ZIO::Codec* codec) {
        ZUtils::Result result = codec->beginGroup("list");
        if (ZUtils::succeeded(result))
            result = codec->codeSizeT("size", &announced);
        for (uint32_t& value : values)
            if (ZUtils::succeeded(result))
                result = codec->codeUInt32("element", &value);
        return ZUtils::succeeded(result) ? codec->endGroup("list") : result;
    });
}

// The two reading rules side by side: records by value pass over any failed record but
// stop at damaged data; elements read in place pass over an unknown class only.
TEST(StoredList, ReadingKeepsTheElementsBeforeTheFirstFailureByTheListsRule)
{
    struct Read {
        std::vector<uint32_t> kept;
        size_t calls;
    };
    struct Case {
        const char* name;
        size_t announced;
        ZUtils::Result eightGives; // what reading the element 8 answers
        Read inPlace;              // codeListGroup
        Read byValue;              // codeStoredList
    } cases[] = {
        // A damaged count: the stream ends after two elements, and the read with it, at once.
        {"announcing a million", 1000000, ZUtils::kSuccess, {{7, 9}, 3}, {{7, 9}, 3}},
        {"a class not installed", 3, ZUtils::kClassNotAvailable, {{7, 9}, 3}, {{7, 9}, 3}},
        {"a failed element", 3, ZUtils::kInvalidData, {{7}, 2}, {{7, 9}, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string bytes =
            storedList(c.announced, c.announced == 3 ? std::vector<uint32_t>{7, 8, 9} : std::vector<uint32_t>{7, 9});
        ASSERT_NE(bytes, "");
        size_t calls = 0;
        auto codeElement = [&](ZIO::Codec* in, uint32_t& value) {
            ++calls;
            ZUtils::Result result = in->codeUInt32("element", &value);
            return ZUtils::succeeded(result) && value == 8 ? c.eightGives : result;
        };
        std::vector<uint32_t> list = {1, 2, 3, 4};
        ZIOTest::readFields(ZIO::CBinaryCodec::kCLSID, bytes,
                            [&](ZIO::Codec* codec) { return ZIO::codeListGroup(codec, "list", list, codeElement); });
        EXPECT_EQ(list, c.inPlace.kept);
        EXPECT_EQ(calls, c.inPlace.calls);

        list = {1, 2, 3, 4};
        calls = 0;
        ZIOTest::readFields(ZIO::CBinaryCodec::kCLSID, bytes, [&](ZIO::Codec* codec) {
            return ZIO::codeStoredList(codec, "list", list, [&](uint32_t& value) { return codeElement(codec, value); });
        });
        EXPECT_EQ(list, c.byValue.kept);
        EXPECT_EQ(calls, c.byValue.calls);
    }
}

// A list read in place that announces the largest count a stream may hold (16M) in a
// stream of a few bytes takes no more room than the stream holds, through either codec,
// and still keeps the elements that are there; so does a stored text of that size.
TEST(StoredList, ListsReadInPlaceAndTextsTakeNoMoreRoomThanTheStreamHolds)
{
    for (const ZUtils::UUID& codecClass : {ZIO::CBinaryCodec::kCLSID, ZIO::CXMLCodec::kCLSID}) {
        SCOPED_TRACE(codecClass == ZIO::CBinaryCodec::kCLSID ? "binary" : "XML");
        const std::vector<uint32_t> values = {7, 9};
        const std::string bytes = storedList(ZIO::kMaxStoredCount, values, codecClass);
        ASSERT_NE(bytes, "");
        const auto codeElement = [](ZIO::Codec* in, uint32_t& value) { return in->codeUInt32("element", &value); };
        std::vector<uint32_t> inPlace, records;
        size_t textRoom = 0;
        ZIOTest::readFields(codecClass, bytes, [&](ZIO::Codec* codec) {
            textRoom = ZIO::storedTextBuffer(codec, ZIO::kMaxStoredCount).size();
            return ZIO::codeListGroup(codec, "list", inPlace, codeElement);
        });
        ZIOTest::readFields(codecClass, bytes, [&](ZIO::Codec* codec) {
            return ZIO::codeRecordsInPlace(codec, "list", records,
                                           [&](uint32_t& value) { return codeElement(codec, value); });
        });
        EXPECT_EQ(inPlace, values);
        EXPECT_EQ(records, values);
        EXPECT_LE(inPlace.capacity(), bytes.size());
        EXPECT_LE(records.capacity(), bytes.size());
        EXPECT_LE(textRoom, bytes.size() + 1);
    }
}

// The same list read from a file, through the file scheme's cached stream, which the
// binary codec reads in place: the room stays within the file's size.
TEST(StoredList, AListReadFromAFileTakesNoMoreRoomThanTheFileHolds)
{
    const std::vector<uint32_t> values = {7, 9};
    const std::string bytes = storedList(ZIO::kMaxStoredCount, values);
    ASSERT_NE(bytes, "");
    ZTest::TempFolder folder;
    ZTest::writeText(folder / "list.bin", bytes);
    ZIO::CURIManager uris;
    ZUtils::Ptr<ZIO::MediaObject> media;
    ASSERT_EQ(uris->resolve((folder / "list.bin").c_str(), media.put()), ZUtils::kSuccess);
    ZUtils::Ptr<ZIO::ReadStream> in;
    ASSERT_EQ(media->openRead(0, 0, in.put()), ZUtils::kSuccess);
    ZIO::CBinaryCodec codec;
    ASSERT_EQ(codec->beginRead(in.get()), ZUtils::kSuccess);
    std::vector<uint32_t> records;
    ZIO::codeRecordsInPlace(codec.get(), "list", records,
                            [&](uint32_t& value) { return codec->codeUInt32("element", &value); });
    EXPECT_EQ(records, values);
    EXPECT_LE(records.capacity(), bytes.size());
}

TEST(StoredList, BothRulesWriteWhatAHandWrittenPersistWrites)
{
    std::vector<uint32_t> list = {7, 8, 9};
    auto codeElement = [](ZIO::Codec* out, uint32_t& value) { return out->codeUInt32("element", &value); };
    EXPECT_EQ(
        ZIOTest::writeFields(ZIO::CBinaryCodec::kCLSID,
                             [&](ZIO::Codec* codec) { return ZIO::codeListGroup(codec, "list", list, codeElement); }),
        storedList(3, {7, 8, 9}));
    EXPECT_EQ(ZIOTest::writeFields(ZIO::CBinaryCodec::kCLSID,
                                   [&](ZIO::Codec* codec) {
                                       return ZIO::codeStoredList(codec, "list", list, [&](uint32_t& value) {
                                           return codeElement(codec, value);
                                       });
                                   }),
              storedList(3, {7, 8, 9}));
}

} // namespace
