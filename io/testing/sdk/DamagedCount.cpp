#include "ziotest/DamagedCount.h"

#include <gtest/gtest.h>

#include <regex>

#include "zio/XMLCodec.h"
#include "ziotest/CodecRoundTrip.h"
#include "ztest/LogRecorder.h"

namespace ZIOTest {

std::string withDamagedCount(const std::string& xml, const std::string& group)
{
    return std::regex_replace(xml, std::regex("(<" + group + "><size_t name=\"size\">)[0-9]+<"), "$011000000<",
                              std::regex_constants::format_first_only);
}

void expectDamagedCountEndsGroup(ZIO::Persistent* object, const std::string& group)
{
    ASSERT_TRUE(object);
    std::string written;
    ASSERT_TRUE(roundTrip(object, ZIO::CXMLCodec::kCLSID, &written));
    const std::string damaged = withDamagedCount(written, group);
    ASSERT_NE(damaged, written) << written;
    ZTest::LogRecorder log;
    readBack(damaged, ZIO::CXMLCodec::kCLSID);
    EXPECT_LE(log.count("Format error"), 2u);
}

} // namespace ZIOTest
