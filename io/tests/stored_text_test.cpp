// Texts in their stored form: a text group codes exactly what a hand-written persist
// codes, for both text types, and reading refuses a size out of range without touching
// the text.
#include <gtest/gtest.h>
#include <string.h>

#include <string>

#include "zio/BinaryCodec.h"
#include "zio/StoredText.h"
#include "zio/XMLCodec.h"
#include "ziotest/CodecRoundTrip.h"
#include "ztest/LogRecorder.h"

namespace {

// Checks codeTextGroup() for std::string and ZUtils::String against a text group coded by hand,
// once per codec class. handWrittenText() supplies the reference bytes, which the helper must
// reproduce when writing and turn back into the same text when reading. Given a size but no text,
// it makes a group that announces more than it holds, which the refusal test reads.
class StoredText : public ::testing::TestWithParam<ZUtils::UUID> {};

// What a hand-written persist writes for a text group: the group, "size" and, for a
// text that is not empty, "value" with its terminator (none without a text).
std::string handWrittenText(const ZUtils::UUID& codecClass, size_t size, const char* text)
{
    return ZIOTest::writeFields(codecClass, [&](ZIO::Codec* codec) {
        ZUtils::Result result = codec->beginGroup("name");
        if (ZUtils::succeeded(result))
            result = codec->codeSizeT("size", &size);
        // The size leaves out the terminator and the value includes it: "a" is stored with size 1
        // and a value of 2 bytes. An empty text has no value at all.
        if (ZUtils::succeeded(result) && size != 0 && text)
            result = codec->codeString("value", static_cast<uint32_t>(size + 1), const_cast<char*>(text));
        return ZUtils::succeeded(result) ? codec->endGroup("name") : result;
    });
}

TEST_P(StoredText, BothTextTypesWriteAndReadWhatAHandWrittenPersistDoes)
{
    // The last text has 12 characters but 13 bytes, as the accented letter takes two in UTF-8; the
    // size counts bytes.
    for (const char* text : {"", "a", "caf\xC3\xA9 au lait"}) {
        SCOPED_TRACE(text);
        const std::string expected = handWrittenText(GetParam(), strlen(text), text);
        ASSERT_NE(expected, "");

        std::string plain = text;
        EXPECT_EQ(ZIOTest::writeFields(GetParam(),
                                       [&](ZIO::Codec* codec) { return ZIO::codeTextGroup(codec, "name", plain); }),
                  expected);
        ZUtils::String engine(text);
        EXPECT_EQ(ZIOTest::writeFields(GetParam(),
                                       [&](ZIO::Codec* codec) { return ZIO::codeTextGroup(codec, "name", engine); }),
                  expected);

        // Holds something beforehand, so that reading the empty text has to clear it although the
        // group has no "value".
        std::string plainRead = "earlier";
        EXPECT_EQ(ZIOTest::readFields(GetParam(), expected,
                                      [&](ZIO::Codec* codec) { return ZIO::codeTextGroup(codec, "name", plainRead); }),
                  ZUtils::kSuccess);
        EXPECT_EQ(plainRead, text);
        ZUtils::String engineRead("earlier");
        EXPECT_EQ(ZIOTest::readFields(GetParam(), expected,
                                      [&](ZIO::Codec* codec) { return ZIO::codeTextGroup(codec, "name", engineRead); }),
                  ZUtils::kSuccess);
        EXPECT_STREQ(engineRead.utf8(), text);
    }
}

TEST_P(StoredText, ASizeOutOfRangeIsRefusedWithTheCodeAskedForAndTheTextStays)
{
    // One above the bound and with no value behind it, so the refusal has to come from the size
    // alone.
    const std::string bytes = handWrittenText(GetParam(), ZIO::kMaxStoredCount + 1, nullptr);
    const ZUtils::Result malformed = ZUtils::resultCode(0x80040E01);
    // The first code is the usual one for bad data, the second one of a caller's own; either must
    // come back unchanged.
    for (ZUtils::Result failure : {ZUtils::kInvalidData, malformed}) {
        ZTest::LogRecorder log;
        std::string plain = "kept";
        // The text must not be resized or cleared before the size has been checked.
        EXPECT_EQ(
            ZIOTest::readFields(GetParam(), bytes,
                                [&](ZIO::Codec* codec) { return ZIO::codeTextGroup(codec, "name", plain, failure); }),
            failure);
        EXPECT_EQ(plain, "kept");
        ZUtils::String engine("kept");
        EXPECT_EQ(
            ZIOTest::readFields(GetParam(), bytes,
                                [&](ZIO::Codec* codec) { return ZIO::codeTextGroup(codec, "name", engine, failure); }),
            failure);
        EXPECT_STREQ(engine.utf8(), "kept");
        // One message for each of the two reads; the recorder is new for each code.
        EXPECT_EQ(log.count("Stored count out of range"), 2u);
    }
}

// The names must differ within the suite. This function calls everything but the binary codec
// "XML", so a third codec needs a name of its own here.
INSTANTIATE_TEST_SUITE_P(Codecs, StoredText, ::testing::Values(ZIO::CBinaryCodec::kCLSID, ZIO::CXMLCodec::kCLSID),
                         [](const auto& info) { return info.param == ZIO::CBinaryCodec::kCLSID ? "Binary" : "XML"; });

} // namespace
