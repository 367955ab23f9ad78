// The registry facade over the default configuration store.
#include <gtest/gtest.h>

#include <string.h>

#include "MiscTestSupport.h"
#include "misc/AppServices.h"

namespace {

// Checks the registry facade from both sides: values go in and out through HVRegistryConfig, while
// a separately opened default configuration shows what really reached the store. Every test works
// in this one section, which the fixture removes before and after, so a test starts without values
// left by an earlier or aborted run.
constexpr const char* kSection = "FacadeTest";

class RegistryFacade : public ::testing::Test {
protected:
    void SetUp() override { MiscTest::removeSection(kSection); }
    void TearDown() override { MiscTest::removeSection(kSection); }

    ZUtils::Ptr<HV::HVRegistryConfig> settings{HV::kHVRegistryConfigClass};
};

TEST_F(RegistryFacade, ReadsOfAMissingSectionFailAndLeaveTheValueAndTheStoreAlone)
{
    ASSERT_TRUE(settings);
    int32_t value = 77;
    char buffer[8] = "keep";
    EXPECT_FALSE(settings->getInt("Width", &value, kSection));
    EXPECT_FALSE(settings->getString("Name", buffer, sizeof buffer, kSection));
    EXPECT_EQ(value, 77);
    EXPECT_STREQ(buffer, "keep");

    ZUtils::CDefaultConfig config;
    ZUtils::Ptr<ZUtils::ConfigEntry> entry;
    // Opened with false so that the check does not create the very section it expects to be
    // absent.
    EXPECT_NE(config->openEntry(kSection, false, entry.put()), ZUtils::kSuccess) << "a read creates nothing";
}

TEST_F(RegistryFacade, WritesCreateTheSectionAndGoStraightToTheStore)
{
    ASSERT_TRUE(settings->setInt("Width", -1600, kSection));
    ASSERT_TRUE(settings->setString("Name", "http://host/hv2/", kSection));

    ZUtils::CDefaultConfig config;
    ZUtils::Ptr<ZUtils::ConfigEntry> entry;
    ASSERT_EQ(config->openEntry(kSection, false, entry.put()), ZUtils::kSuccess);
    uint32_t stored = 0;
    ASSERT_EQ(entry->getUInt("Width", &stored), ZUtils::kSuccess);
    // The store is read here through its unsigned getter: -1600 comes back as 4294965696, and the
    // cast restores the sign.
    EXPECT_EQ(static_cast<int32_t>(stored), -1600);

    int32_t value = 0;
    char buffer[64] = {};
    EXPECT_TRUE(settings->getInt("Width", &value, kSection));
    EXPECT_TRUE(settings->getString("Name", buffer, sizeof buffer, kSection));
    EXPECT_EQ(value, -1600);
    EXPECT_STREQ(buffer, "http://host/hv2/");

    // A value missing from an existing section, and a value of the other type.
    value = 5;
    EXPECT_FALSE(settings->getInt("Height", &value, kSection));
    // Name exists but holds text, so reading it as a number fails and value keeps its 5.
    EXPECT_FALSE(settings->getInt("Name", &value, kSection));
    EXPECT_EQ(value, 5);
}

TEST_F(RegistryFacade, ATextLongerThanTheBufferIsCutAndTerminated)
{
    ASSERT_TRUE(settings->setString("Name", "abcdefgh", kSection));
    char buffer[8];
    memset(buffer, 'x', sizeof buffer);
    // A size of 5 leaves room for four characters and the terminator at buffer[4]. The fill of x
    // makes a write to buffer[5], the first byte past that size, visible.
    EXPECT_TRUE(settings->getString("Name", buffer, 5, kSection));
    EXPECT_STREQ(buffer, "abcd");
    EXPECT_EQ(buffer[5], 'x') << "nothing is written past the given size";
}

} // namespace
