// Stored forms of the renderables whose counted groups claim a million entries with
// none or a few behind them: reading ends at the first entry that fails, with one
// failure, not a million.
#include <gtest/gtest.h>

#include <string>

#include "zio/Persistent.h"
#include "ziotest/DamagedCount.h"
#include "zscenerenderables/BlendMesh.h"
#include "zscenerenderables/Font.h"
#include "zscenerenderables/SkinHolder.h"
#include "ztest/TestSupport.h"

namespace {

using ZUtils::Ptr;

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
        ZIOTest::expectDamagedCountEndsGroup(object.get(), c.group);
    }
}

} // namespace
