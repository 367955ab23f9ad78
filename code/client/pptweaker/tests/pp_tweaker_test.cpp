// The post-processing tweaker: its descriptions and property page, its values written
// and read through to the live parameter setter and star field found by name, and the
// tweaker with nothing open to forward to.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "misc/PPParameterSetter.h"
#include "pptweaker/PPTweaker.h"
#include "stars/StarField.h"
#include "zio/Persistent.h"
#include "zsdescriptions/Descriptions.h"
#include "zsdescriptionstest/StudioHost.h"
#include "zstore/Database.h"
#include "zstore/DatabaseManager.h"
#include "zstoretest/MemoryDatabase.h"
#include "ztest/TestSupport.h"

namespace {

using ZUtils::Ptr;
using ZUtils::UUID;

// The stored objects load through the background work queue.
[[maybe_unused]] const bool gQueue = (ZTest::shutDownWorkQueueAtEnd(), true);

// The tests create both descriptions through these ids alone, so each must match a registered
// class; otherwise the creation yields null and the first test stops at its assertion.
const UUID kTweakerDescClass = UUID::literal("{157D8450-54E4-11DE-8FA8-00044B03032B}");
const UUID kTweakerClassDescClass = UUID::literal("{271CC720-54E4-11DE-8FA8-00044B03032B}");

// Rows of the tweaker's page.
enum Row : uint32_t {
    // The values index the page's controls and, in the first test, the table of expected rows.
    // They run from 0 to 10, so a row inserted in the middle shifts every later one and must be
    // added at the same place in both lists.
    kLuminance,
    kSunEmissive,
    kBrightPass,
    kBloomRadius,
    kBloomMix,
    kGlareAttenuation,
    kGlareRadius,
    kGlareIterations,
    kGlareMix,
    kStarBrightness,
    kBlurDownsample
};

class PPTweakerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The host's state is cleared before and after each test, so a test does not depend on
        // what an earlier one left there.
        StudioHost::reset();
        database = ZStoreTest::openMemoryDatabase();
        ASSERT_TRUE(database);
    }
    void TearDown() override
    {
        // The live objects are found by name in the open databases. A database left connected here
        // could let the test that expects no targets find a setter or star field.
        ZStore::CDatabaseManager databases;
        databases->disconnect(database.get());
        StudioHost::reset();
    }
    // Only the test that needs live targets calls this. The assertions require a function
    // returning void, which is why the objects come back through the fixture's members.
    void openSetterAndStars()
    {
        // The object names matter as much as the classes, since the tweaker finds its setter and
        // its star field by name.
        ASSERT_EQ(database->createObject(0, "PPParameterSetter", HV::kPPParameterSetterClass,
                                         HV::PPParameterSetter::kIID, setter.putVoid()),
                  ZUtils::kSuccess);
        ASSERT_EQ(database->createObject(0, "StarField", HV::CStarField::kCLSID, HV::StarField::kIID, stars.putVoid()),
                  ZUtils::kSuccess);
    }
    // Builds the controls from a fresh description, bound to the object behind the entry. The
    // result is null when the description cannot be created, so callers assert on it before use.
    Ptr<StudioHost::InterfaceGroup> page(StudioHost::Entry* entry)
    {
        auto description = ZTest::create<ZStudio::InterfaceDesc>(kTweakerDescClass);
        return description ? StudioHost::buildGroup(description.get(), entry) : nullptr;
    }

    // Members are destroyed in reverse order, so the fixture lets go of the tweaker, the stars and
    // the setter before it drops its reference to the database.
    Ptr<ZStore::Database> database;
    Ptr<HV::PPParameterSetter> setter;
    Ptr<HV::StarField> stars;
    // Made while the fixture is constructed, before SetUp opens the database. The tweaker
    // therefore has to look for its targets when it is called, not when it is created.
    Ptr<HV::PPTweaker> tweaker = ZTest::create<HV::PPTweaker>(HV::kPPTweakerClass);
};

TEST_F(PPTweakerTest, DescribesTheTweakerAndBuildsItsPageOfElevenValues)
{
    auto classDesc = ZTest::create<ZStudio::ClassDesc>(kTweakerClassDescClass);
    auto description = ZTest::create<ZStudio::InterfaceDesc>(kTweakerDescClass);
    ASSERT_TRUE(classDesc && description);
    UUID id{};
    // The same variable receives each id in turn, so every check must directly follow the call
    // that fills it.
    classDesc->getUUID(&id);
    EXPECT_EQ(id, HV::kPPTweakerClass);
    EXPECT_STREQ(classDesc->getName(), "Post processing tweaker");
    EXPECT_STREQ(classDesc->getDescription(), "A tool for tweaking parameters that affect post-processing");
    classDesc->getInterfaceId(0, &id);
    EXPECT_EQ(id, HV::PPTweaker::kIID);
    EXPECT_TRUE(classDesc->getFlagA());
    EXPECT_FALSE(classDesc->getFlagB());
    description->getUUID(&id);
    EXPECT_EQ(id, HV::PPTweaker::kIID);
    EXPECT_STREQ(description->getName(), "Post processing tweaker");
    EXPECT_TRUE(description->getFlagB());
    EXPECT_FALSE(description->getFlagC());

    auto entry = StudioHost::entryOf(tweaker.get());
    auto group = page(entry.get());
    ASSERT_TRUE(group);
    EXPECT_EQ(group->interfaceId, HV::PPTweaker::kIID);
    // Builds the calls expected for a row without a range. For "BloomMix" the name ends in
    // "PPTweakerBloomMix", the tip is "The bloom mix", and the help has "Bloom mix" as its heading
    // and the tip with a full stop added as its text.
    auto plain = [](const char* name, const char* label, const char* tip) {
        const std::string help = std::string("<H3>") + label + "</H3><P>" + tip + ".</P>";
        return std::vector<std::string>{std::string("name:halvoran:misc:PPTweaker") + name, std::string("tip:") + tip,
                                        "help:" + help, std::string("label:") + label, "option:1"};
    };
    // Both the order of the rows and the order of the strings within a row are compared. The two
    // rows written out in full have option 0 and a range: 0 to 5 for the glare iterations and 1 to
    // 3 for the blur downsample. Their heading follows the text in the tip, and no full stop is
    // added.
    const std::vector<std::vector<std::string>> expected = {
        plain("DesiredLuminance", "Desired luminance", "The desired luminance"),
        plain("SunEmissive", "Sun emissive", "Sun emissive"),
        plain("BrightPassThreshold", "Bright pass threshold", "The bright pass threshold"),
        plain("BloomRadius", "Bloom radius", "The bloom radius"),
        plain("BloomMix", "Bloom mix", "The bloom mix"),
        plain("GlareAttenuation", "Glare attenuation", "The glare attenuation"),
        plain("GlareRadius", "Glare radius", "The glare radius"),
        {"name:halvoran:misc:PPTweakerGlareIterations", "tip:Number of glare iterations<H3>Glare iterations</H3>",
         "help:<P>Number of glare iterations</P>", "label:Glare iterations", "option:0", "minimum:0", "maximum:5",
         "default:1"},
        plain("GlareMix", "Glare mix", "The glare mix"),
        plain("StarBrightness", "Star brightness", "Star brightness"),
        {"name:halvoran:misc:PPTweakerBlurDownsample", "tip:Blur downsample<H3>Blur downsample</H3>",
         "help:<P>Blur downsample</P>", "label:Blur downsample", "option:0", "minimum:1", "maximum:3", "default:1"},
    };
    // This has to stop the test on a mismatch, because the loop below indexes the group's rows by
    // the size of the expected table.
    ASSERT_EQ(group->controls.size(), expected.size());
    for (uint32_t row = 0; row < expected.size(); ++row) {
        // Adds the row number to a failure message; the comparison alone would not say which row
        // differed.
        SCOPED_TRACE(row);
        EXPECT_EQ(StudioHost::callsOf(group->descOf(row).get()), expected[row]);
        ASSERT_TRUE(group->value(row));
    }
}

TEST_F(PPTweakerTest, ThePageWritesThroughToTheLiveSetterAndStarField)
{
    openSetterAndStars();
    auto entry = StudioHost::entryOf(tweaker.get());
    auto group = page(entry.get());
    ASSERT_TRUE(group);
    // 3 is the top of this row's range of 1 to 3, so it must arrive unchanged. The 4 below
    // likewise lies within 0 to 5.
    EXPECT_EQ(group->value(kBlurDownsample)->setValue(StudioHost::uintVariant(3).get()), ZUtils::kSuccess);
    EXPECT_EQ(setter->getBlurDownsample(), 3);
    EXPECT_EQ(group->value(kGlareIterations)->setValue(StudioHost::uintVariant(4).get()), ZUtils::kSuccess);
    EXPECT_EQ(setter->getGlareIterations(), 4u);
    // The bloom radius is an integer in the setter although its row is a plain one with no range,
    // so 9 passes through as it is.
    EXPECT_EQ(group->value(kBloomRadius)->setValue(StudioHost::uintVariant(9).get()), ZUtils::kSuccess);
    EXPECT_EQ(setter->getBloomRadius(), 9);
    EXPECT_EQ(group->value(kLuminance)->setValue(StudioHost::floatVariant(0.25f).get()), ZUtils::kSuccess);
    EXPECT_FLOAT_EQ(setter->getDesiredLuminance(), 0.25f);
    // This row goes to the star field instead of the parameter setter, so it covers the second
    // target.
    EXPECT_EQ(group->value(kStarBrightness)->setValue(StudioHost::floatVariant(1.75f).get()), ZUtils::kSuccess);
    EXPECT_FLOAT_EQ(stars->getStarBrightness(), 1.75f);

    // The values read what the live objects hold.
    setter->setGlareMix(0.4f);
    Ptr<ZStudio::Variant> read;
    // The value was changed on the setter, not through the page, so reading 0.4 shows that the
    // control fetches it at the time of the read.
    group->value(kGlareMix)->getValue(read.put());
    EXPECT_FLOAT_EQ(StudioHost::floatOf(read.get()), 0.4f);
    // The sun emissive does nothing and reads 0 (the page sees its write adjusted).
    EXPECT_TRUE(ZUtils::succeeded(group->value(kSunEmissive)->setValue(StudioHost::floatVariant(5.0f).get())));
    group->value(kSunEmissive)->getValue(read.put());
    EXPECT_EQ(StudioHost::floatOf(read.get()), 0.0f);
}

// The fixture's database is open here but holds neither a setter nor a star field, as
// openSetterAndStars is not called.
TEST_F(PPTweakerTest, WithNothingOpenItRefusesWritesAndReadsZero)
{
    // 2 lies within the row's range of 1 to 3, so the failure comes from the absent target and not
    // from the value.
    EXPECT_EQ(tweaker->setBlurDownsample(2), ZUtils::kFailure);
    EXPECT_EQ(tweaker->setStarBrightness(1.0f), ZUtils::kFailure);
    // The getters return the number itself and have no way to report an error. A caller cannot
    // tell this 0 from a real setting of 0 iterations.
    EXPECT_EQ(tweaker->getGlareIterations(), 0u);
    EXPECT_EQ(tweaker->getStarBrightness(), 0.0f);
    // Sun emissive forwards to no object, so its write succeeds even without a target.
    EXPECT_EQ(tweaker->setSunEmissive(2.0f), ZUtils::kSuccess);

    Ptr<ZIO::Persistent> persistent;
    ASSERT_EQ(persistent.query(tweaker.get()), ZUtils::kSuccess);
    ZIO::PersistentInfo info{};
    ASSERT_EQ(persistent->getPersistentInfo(&info), ZUtils::kSuccess);
    // The stored form must name the tweaker's own class, the id from which the object can be
    // created again.
    EXPECT_EQ(info.clsid, HV::kPPTweakerClass);
    EXPECT_EQ(info.version, 1u);
}

} // namespace
