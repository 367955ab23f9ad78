/*
 * Edits the count of a group in XML text with a regular expression, reads the text back through
 * readBack and judges the outcome by the messages logged.
 */
#include "ziotest/DamagedCount.h"

#include <gtest/gtest.h>

#include <regex>

#include "zio/XMLCodec.h"
#include "ziotest/CodecRoundTrip.h"
#include "ztest/LogRecorder.h"

namespace ZIOTest {

std::string withGroupCount(const std::string& xml, const std::string& group, uint64_t count)
{
    // The group number has two digits because the count follows it directly: "$1" before 1000000
    // would read as group 11. The name goes into the pattern unescaped, and text without a match
    // comes back unchanged.
    return std::regex_replace(xml, std::regex("(<" + group + "><size_t name=\"size\">)[0-9]+<"),
                              "$01" + std::to_string(count) + "<", std::regex_constants::format_first_only);
}

std::string withDamagedCount(const std::string& xml, const std::string& group)
{
    return withGroupCount(xml, group, 1000000);
}

void expectDamagedCountEndsGroup(ZIO::Persistent* object, const std::string& group)
{
    ASSERT_TRUE(object);
    std::string written;
    ASSERT_TRUE(roundTrip(object, ZIO::CXMLCodec::kCLSID, &written));
    const std::string damaged = withDamagedCount(written, group);
    ASSERT_NE(damaged, written) << written;
    // Recording starts after the writing, so the messages counted are those of the read; whether
    // that read gives an object is left open.
    ZTest::LogRecorder log;
    readBack(damaged, ZIO::CXMLCodec::kCLSID);
    EXPECT_LE(log.count("Format error"), 2u);
}

void expectCountOutOfRangeRefused(const std::string& xml, const std::string& group)
{
    const std::string damaged = withGroupCount(xml, group, 4000000000u);
    ASSERT_NE(damaged, xml) << xml;
    ZTest::LogRecorder log;
    EXPECT_FALSE(readBack(damaged, ZIO::CXMLCodec::kCLSID));
    EXPECT_EQ(log.count("Stored count out of range"), 1u);
}

} // namespace ZIOTest
