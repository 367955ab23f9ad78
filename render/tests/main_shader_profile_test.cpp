// The main shader profile: among the open databases, the first stored shader profile
// that no profile renderable draws its sub-scene with.
#include <gtest/gtest.h>

#include <string>

#include "zrender/ProfileRenderable.h"
#include "zrender/RenderHelper.h"
#include "zrender/ShaderProfile.h"
#include "zstore/Database.h"
#include "zstore/DatabaseManager.h"
#include "ztest/TestSupport.h"

namespace {

using ZUtils::Ptr;

// Asks one helper twice, first with no database open and then with a file database that holds two
// profiles. The creation order matters: shadow is stored before main, so a search that simply took
// the first profile would return shadow and fail the last check.
TEST(MainShaderProfile, TheFirstProfileThatIsNoSubProfileIsTheMainOne)
{
    ZRender::CRenderHelper helper;
    ASSERT_TRUE(helper);
    Ptr<ZRender::ShaderProfile> found;
    // Finding nothing still answers kSuccess, so a caller has to test the pointer as well as the
    // result.
    ASSERT_EQ(helper->findRootShaderProfile(found.put()), ZUtils::kSuccess);
    EXPECT_FALSE(found) << "no database is open";

    ZTest::TempFolder folder;
    const std::string uri = "file://" + folder.file("profiles.z2");
    ZStore::CDatabase database(uri.c_str(), ZStore::ReadWrite);
    ASSERT_TRUE(database);
    Ptr<ZRender::ShaderProfile> shadow, main;
    ASSERT_EQ(database->createObject(0, "shadow", ZRender::CShaderProfile::kCLSID, ZRender::ShaderProfile::kIID,
                                     shadow.putVoid()),
              ZUtils::kSuccess);
    ASSERT_EQ(database->createObject(0, "main", ZRender::CShaderProfile::kCLSID, ZRender::ShaderProfile::kIID,
                                     main.putVoid()),
              ZUtils::kSuccess);
    Ptr<ZRender::ProfileRenderable> shadowPass;
    ASSERT_EQ(database->createObject(0, "shadowPass", ZRender::CProfileRenderable::kCLSID,
                                     ZRender::ProfileRenderable::kIID, shadowPass.putVoid()),
              ZUtils::kSuccess);
    // This link alone sets shadow apart from main; until it is made, both are plain stored
    // profiles and shadow would be found first.
    ASSERT_EQ(shadowPass->setSubRender(nullptr, shadow.get(), 0, 0), ZUtils::kSuccess);

    ASSERT_EQ(helper->findRootShaderProfile(found.put()), ZUtils::kSuccess);
    EXPECT_EQ(found.get(), main.get());
}

} // namespace
