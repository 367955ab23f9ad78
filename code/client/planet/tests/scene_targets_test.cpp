// The scene render textures and target of the supersampling setting in force, found
// by name in an open memory database.
#include <gtest/gtest.h>

#include "SceneTargets.h"
#include "planet/FixedSymbols.h"
#include "planettest/StoredObject.h"
#include "zstoretest/MemoryDatabase.h"

namespace {

using ZUtils::Ptr;

// The order is the meaning: a variable's position is the setting's index in the record and the
// number at the end of the object names, so "2x2" at position 2 goes with "scene-color-2".
constexpr uint32_t kVariables[] = {HV::kSceneBuffersHalfVariable, HV::kSceneBuffersNoneVariable,
                                   HV::kSceneBuffers2x2Variable, HV::kSceneBuffers3x3Variable,
                                   HV::kSceneBuffersFifthVariable};

class SceneTargetsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Only the objects ending in "-2" exist for every test; a test that needs others creates
        // them itself. A fatal failure here keeps the test body from running.
        ASSERT_EQ(database->createObject(0, "scene-color-2", ZRender::CRenderTexture::kCLSID,
                                         ZRender::RenderTexture::kIID, colour.putVoid()),
                  ZUtils::kSuccess);
        ASSERT_EQ(database->createObject(0, "scene-depth-2", ZRender::CRenderTexture::kCLSID,
                                         ZRender::RenderTexture::kIID, depth.putVoid()),
                  ZUtils::kSuccess);
        ASSERT_EQ(database->createObject(0, "scene-target-2", ZRender::CRenderTarget::kCLSID,
                                         ZRender::RenderTarget::kIID, target.putVoid()),
                  ZUtils::kSuccess);
        for (uint32_t variable : kVariables)
            ASSERT_EQ(profile->addVariable(variable, "", false), ZUtils::kSuccess);
    }
    // Only the setting's variable set (none for -1).
    void select(int setting)
    {
        // All five are written each time, so the setting chosen before is cleared. With -1 no
        // position matches and all end up false.
        for (int i = 0; i < 5; ++i)
            profile->setVariable(kVariables[i], i == setting);
    }

    // Declared first and so destroyed last, after the objects made in it. It has to stay open
    // during the tests, as updateSceneTargets is not given a database and finds the objects by
    // name.
    Ptr<ZStore::Database> database = ZStoreTest::openMemoryDatabase();
    Ptr<ZRender::RenderTexture> colour, depth;
    Ptr<ZRender::RenderTarget> target;
    ZRender::CShaderProfile profile;
    // Kept from call to call within a test: a change is told by comparing the setting with the
    // index stored here.
    HV::SceneTargets record;
};

TEST_F(SceneTargetsTest, LooksTheTargetsUpWhenTheSettingChanges)
{
    select(2);
    EXPECT_EQ(HV::updateSceneTargets(profile.get(), record), ZUtils::kSuccess);
    EXPECT_TRUE(record.changed);
    EXPECT_EQ(record.index, 2);
    EXPECT_EQ(record.colour.get(), colour.get());
    EXPECT_EQ(record.depth.get(), depth.get());
    EXPECT_EQ(record.target.get(), target.get());

    // The same setting again: no change is reported, and the objects found before stay in the
    // record.
    EXPECT_EQ(HV::updateSceneTargets(profile.get(), record), ZUtils::kSuccess);
    EXPECT_FALSE(record.changed);
    EXPECT_EQ(record.colour.get(), colour.get());

    // The first set variable wins; the "-0" objects do not exist.
    profile->setVariable(kVariables[0], true);
    // Variables 0 and 2 are both set now. The record lets go of the "-2" objects although nothing
    // replaces them, as there are no "-1" objects to fall back on either.
    HV::updateSceneTargets(profile.get(), record);
    EXPECT_TRUE(record.changed);
    EXPECT_EQ(record.index, 0);
    EXPECT_FALSE(record.colour);
    EXPECT_FALSE(record.depth);
    EXPECT_FALSE(record.target);
}

TEST_F(SceneTargetsTest, NoSettingIsIndexMinusOne)
{
    select(-1);
    HV::updateSceneTargets(profile.get(), record);
    EXPECT_FALSE(record.changed) << "-1 is what the record starts with";
    EXPECT_EQ(record.index, -1);
    // Going from a setting to none is a change and empties the record; staying at none is not.
    select(2);
    HV::updateSceneTargets(profile.get(), record);
    select(-1);
    HV::updateSceneTargets(profile.get(), record);
    EXPECT_TRUE(record.changed);
    EXPECT_EQ(record.index, -1);
    EXPECT_FALSE(record.colour);
    HV::updateSceneTargets(profile.get(), record);
    EXPECT_FALSE(record.changed);
}

// A profile with the buffers of the window's size and of "2x2" only: every other
// setting draws with the window's, and each setting asks its samples of the target.
TEST_F(SceneTargetsTest, SettingsWithoutBuffersOfTheirOwnUseTheWindowsAndChooseTheSamples)
{
    // No depth texture of the window's size is made, so the depth is left unchecked here.
    Ptr<ZRender::RenderTexture> windowColour;
    Ptr<ZRender::RenderTarget> windowTarget;
    ASSERT_EQ(database->createObject(0, "scene-color-1", ZRender::CRenderTexture::kCLSID, ZRender::RenderTexture::kIID,
                                     windowColour.putVoid()),
              ZUtils::kSuccess);
    ASSERT_EQ(database->createObject(0, "scene-target-1", ZRender::CRenderTarget::kCLSID, ZRender::RenderTarget::kIID,
                                     windowTarget.putVoid()),
              ZUtils::kSuccess);
    struct Case {
        int setting;
        bool ownBuffers;
        uint32_t samples;
    };
    // No setting follows itself, so each step has to report a change. Setting 3 raises the
    // window's target to 16 samples and setting 4 has to bring the same target back to 1, which
    // shows that the count is set each time and not only raised.
    const Case cases[] = {{0, false, 1}, {2, true, 8}, {1, false, 1}, {3, false, 16}, {4, false, 1}, {1, false, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        select(c.setting);
        HV::updateSceneTargets(profile.get(), record);
        EXPECT_TRUE(record.changed);
        EXPECT_EQ(record.index, c.setting);
        ZRender::RenderTarget* expected = c.ownBuffers ? target.get() : windowTarget.get();
        EXPECT_EQ(record.target.get(), expected);
        EXPECT_EQ(record.colour.get(), c.ownBuffers ? colour.get() : windowColour.get());
        // Read from the target object itself, since the samples are asked of it and not kept in
        // the record's checks above.
        EXPECT_EQ(expected->getSampleCount(), c.samples);
    }
}

} // namespace
