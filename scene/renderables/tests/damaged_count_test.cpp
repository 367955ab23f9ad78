// Stored forms of the renderables whose counted groups claim a million entries with
// none or a few behind them: reading ends at the first entry that fails, with one
// failure, not a million.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "zio/Persistent.h"
#include "zio/XMLCodec.h"
#include "ziotest/CodecRoundTrip.h"
#include "zscenerenderables/BlendMesh.h"
#include "zscenerenderables/Font.h"
#include "zscenerenderables/SkinHolder.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"

namespace {

using ZUtils::Ptr;

// The bytes with the count of the first group named `group` set to a million.
std::string withDamagedCount(const std::string& bytes, const std::string& group)
{
    return std::regex_replace(bytes, std::regex("(<" + group + "><size_t name=\"size\">)[0-9]+<"), "$011000000<",
                              std::regex_constants::format_first_only);
}

TEST(DamagedCount, EndsTheRenderablesGroupAtTheFirstEntryThatFails)
{
    const struct {
        const char* what;
        ZUtils::UUID clsid;
        const char* group;
    } cases[] = {
        {"a blend mesh's weights", ZScene::CBlendMesh::kCLSID, "weights"},
        {"a skin holder's update order", ZScene::CSkinHolder::kCLSID, "UpdateOrder"},
        {"a skin holder's distances", ZScene::CSkinHolder::kCLSID, "distances_"},
        {"a font's glyphs", ZScene::CFont::kCLSID, "glyphs"},
        {"a font's kerning", ZScene::CFont::kCLSID, "kerning"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Ptr<ZIO::Persistent> object;
        ASSERT_EQ(object.create(c.clsid), ZUtils::kSuccess);
        std::string written;
        ASSERT_TRUE(ZIOTest::roundTrip(object.get(), ZIO::CXMLCodec::kCLSID, &written));
        const std::string damaged = withDamagedCount(written, c.group);
        ASSERT_NE(damaged, written) << written;
        ZTest::LogRecorder log;
        ZIOTest::readBack(damaged, ZIO::CXMLCodec::kCLSID);
        EXPECT_LE(log.count("Format error"), 2u);
    }
}

} // namespace
