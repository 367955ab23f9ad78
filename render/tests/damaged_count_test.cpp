// Stored forms of the render objects whose counted groups claim a million entries with
// none or a few behind them: reading ends at the first entry that fails, with one
// failure, not a million (a small damaged stream once took minutes).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "UserStateTable.h"
#include "zio/Persistent.h"
#include "zio/XMLCodec.h"
#include "ziotest/CodecRoundTrip.h"
#include "ziotest/DamagedCount.h"
#include "zrender/StateBlock.h"
#include "zrender/VirtualRenderable.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"

namespace {

using ZUtils::Ptr;

Ptr<ZIO::Persistent> persistentOf(ZUtils::Unknown* object)
{
    Ptr<ZIO::Persistent> stored;
    EXPECT_EQ(stored.query(object), ZUtils::kSuccess);
    return stored;
}

TEST(DamagedCount, EndsTheGroupAtTheFirstEntryThatFails)
{
    struct Case {
        const char* what;
        std::function<Ptr<ZIO::Persistent>()> make;
        const char* group;
    };
    auto stateBlock = [] {
        ZRender::CStateBlock block;
        return persistentOf(block.get());
    };
    const Case cases[] = {
        {"a state block's user state types", stateBlock, "userStateTypes"},
        {"a state block's flags", stateBlock, "boolStates"},
        {"a state block's colours", stateBlock, "vec4fStates"},
        {"a state block's saved states", stateBlock, "savedStates"},
        {"a choice of renderables",
         [] {
             ZRender::CVirtualRenderable choice;
             return persistentOf(choice.get());
         },
         "renderables"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ZIOTest::expectDamagedCountEndsGroup(c.make().get(), c.group);
    }
}

// The user-state table inside a shader profile's stored form, read field by field.
TEST(DamagedCount, EndsTheUserStateTableAtTheFirstEntryThatFails)
{
    ZRender::UserStateTable table;
    table[{1, 0}].type = 1;
    const std::string written = ZIOTest::writeFields(
        ZIO::CXMLCodec::kCLSID, [&](ZIO::Codec* codec) { return ZRender::persistUserStates(codec, table); });
    const std::string damaged = ZIOTest::withDamagedCount(written, "userStates");
    ASSERT_NE(damaged, written) << written;
    ZTest::LogRecorder log;
    ZRender::UserStateTable read;
    ZIOTest::readFields(ZIO::CXMLCodec::kCLSID, damaged,
                        [&](ZIO::Codec* codec) { return ZRender::persistUserStates(codec, read); });
    EXPECT_LE(log.count("Format error"), 2u);
    EXPECT_LE(read.size(), 1u);
}

} // namespace
