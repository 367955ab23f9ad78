// Counts and sizes read from stored data: the bound every stored form shares, and the
// helpers that code a count exactly as a hand-written persist does.
#include <gtest/gtest.h>

#include <string>

#include "zio/BinaryCodec.h"
#include "zio/StoredCount.h"
#include "zio/XMLCodec.h"
#include "ziotest/CodecRoundTrip.h"
#include "ztest/LogRecorder.h"

namespace {

// Checks the helpers for stored counts against a count coded by hand, once for each codec class
// given as the parameter. handWrittenGroup() produces the reference bytes: the writing test
// compares the helper's output with them, and the bound test feeds them to the helper to read.
// Writing accepts any size tried here, while reading refuses one above kMaxStoredCount but still
// hands it back.
class StoredCount : public ::testing::TestWithParam<ZUtils::UUID> {};

// What a hand-written persist writes for a counted group: the group, then "size".
std::string handWrittenGroup(const ZUtils::UUID& codecClass, size_t size)
{
    // The codec takes the address of the value, here the function's own copy. The first failure
    // skips the remaining steps and becomes the result.
    return ZIOTest::writeFields(codecClass, [&](ZIO::Codec* codec) {
        ZUtils::Result result = codec->beginGroup("items");
        if (ZUtils::succeeded(result))
            result = codec->codeSizeT("size", &size);
        return ZUtils::succeeded(result) ? codec->endGroup("items") : result;
    });
}

TEST_P(StoredCount, TheHelpersWriteWhatAHandWrittenPersistWrites)
{
    // The last size is one above the bound, which reading would refuse.
    for (size_t size : {size_t(0), size_t(3), ZIO::kMaxStoredCount + 1}) {
        SCOPED_TRACE(size);
        std::string written = ZIOTest::writeFields(GetParam(), [&](ZIO::Codec* codec) {
            // The helper takes the count by reference, because reading fills it in.
            size_t count = size;
            ZUtils::Result result = ZIO::beginCountedGroup(codec, "items", count);
            return ZUtils::succeeded(result) ? codec->endGroup("items") : result;
        });
        // Without this, two writes that both failed and gave nothing would pass as equal.
        ASSERT_NE(written, "");
        EXPECT_EQ(written, handWrittenGroup(GetParam(), size)) << "writing is never refused";
    }
}

TEST_P(StoredCount, ACountReadBackIsBoundedAndTheRefusalIsRaisedOnce)
{
    struct Case {
        size_t stored;
        ZUtils::Result expected;
    } cases[] = {{0, ZUtils::kSuccess},
                 {ZIO::kMaxStoredCount, ZUtils::kSuccess},
                 {ZIO::kMaxStoredCount + 1, ZUtils::kInvalidData},
                 {0xFFFFFFFF, ZUtils::kInvalidData}}; // the largest size a stream holds
    // The bound itself is still accepted; one more is the first value refused.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        std::string bytes = handWrittenGroup(GetParam(), c.stored);
        // A new recorder for each case, so that the messages of an earlier refusal are not counted
        // again.
        ZTest::LogRecorder log;
        size_t read = 0;
        EXPECT_EQ(ZIOTest::readFields(GetParam(), bytes,
                                      [&](ZIO::Codec* codec) { return ZIO::beginCountedGroup(codec, "items", read); }),
                  c.expected);
        EXPECT_EQ(read, c.stored) << "the count read is handed back either way";
        // Exactly one message for a refusal: a second would mean that the error was raised again
        // on its way out.
        EXPECT_EQ(log.count("Stored count out of range"), c.expected == ZUtils::kSuccess ? 0u : 1u);
    }
}

TEST_P(StoredCount, NamedCountsOfBothWidthsAreBounded)
{
    // One group: the XML codec writes one root element.
    std::string bytes = ZIOTest::writeFields(GetParam(), [](ZIO::Codec* codec) {
        // Both values are one above the bound, so each has to be refused by itself.
        size_t wide = ZIO::kMaxStoredCount + 1;
        uint32_t narrow = uint32_t(ZIO::kMaxStoredCount) + 1;
        ZUtils::Result result = codec->beginGroup("counts");
        if (ZUtils::succeeded(result))
            result = codec->codeSizeT("wide", &wide);
        if (ZUtils::succeeded(result))
            result = codec->codeUInt32("narrow", &narrow);
        return ZUtils::succeeded(result) ? codec->endGroup("counts") : result;
    });
    ZUtils::ErrorSuppression quiet(ZUtils::kInvalidData);
    size_t wide = 0;
    uint32_t narrow = 0;
    // Stops at "wide", the first field, so this read says nothing about "narrow".
    EXPECT_EQ(ZIOTest::readFields(GetParam(), bytes,
                                  [&](ZIO::Codec* codec) {
                                      ZUtils::Result result = codec->beginGroup("counts");
                                      return ZUtils::succeeded(result) ? ZIO::codeStoredCount(codec, "wide", wide)
                                                                       : result;
                                  }),
              ZUtils::kInvalidData);
    EXPECT_EQ(ZIOTest::readFields(GetParam(), bytes,
                                  [&](ZIO::Codec* codec) {
                                      ZUtils::Result result = codec->beginGroup("counts");
                                      // Read with the plain codec call, which applies no bound.
                                      // The helper would fail here and "narrow" would never be
                                      // reached.
                                      if (ZUtils::succeeded(result))
                                          result = codec->codeSizeT("wide", &wide);
                                      return ZUtils::succeeded(result) ? ZIO::codeStoredCount(codec, "narrow", narrow)
                                                                       : result;
                                  }),
              ZUtils::kInvalidData);
    // As with the group's count, the refused value is still handed back.
    EXPECT_EQ(narrow, uint32_t(ZIO::kMaxStoredCount) + 1);
}

// Runs each parameterised test above once per codec; another codec joins them by adding its class
// here.
INSTANTIATE_TEST_SUITE_P(Codecs, StoredCount, ::testing::Values(ZIO::CBinaryCodec::kCLSID, ZIO::CXMLCodec::kCLSID),
                         ZIOTest::codecCaseName);

TEST(StoredCountCheck, ALibraryMayReportTheRefusalWithItsOwnCode)
{
    const ZUtils::Result malformed = ZUtils::resultCode(0x80040E01);
    ZUtils::ErrorSuppression quiet(malformed);
    // The check needs only a number, no codec. The caller's code comes back for a refusal alone; a
    // count equal to the bound still gives success.
    EXPECT_EQ(ZIO::checkStoredCount(ZIO::kMaxStoredCount, malformed), ZUtils::kSuccess);
    EXPECT_EQ(ZIO::checkStoredCount(ZIO::kMaxStoredCount + 1, malformed), malformed);
}

} // namespace
