// The attract data (one list of shots in the order they were added, each once) and the
// attract shot (its fields, the location count it refuses, its stored form).
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "AttractShotImpl.h"
#include "AttractTestSupport.h"
#include "zio/StoredText.h"
#include "zio/XMLCodec.h"
#include "ziotest/CodecRoundTrip.h"

namespace {

using namespace AttractTest;

// Exercises the shared attract data through its add, remove, index and random calls, and single
// attract shots through their setters and their stored form. The attract data is one object per
// process, so a test that adds shots has to take them out again before another test relies on an
// empty list. The storage tests send a shot through the XML codec, once as a full round trip and
// once from fields written by hand in the version 2 layout. titles() reads the list by index into
// plain strings, so that order and membership are compared in one expectation.
std::vector<std::string> titles(HV::AttractData* data)
{
    std::vector<std::string> out;
    for (uint32_t i = 0; i < data->getCount(); ++i) {
        Ptr<HV::AttractShot> shot;
        EXPECT_EQ(data->getShot(i, shot.put()), ZUtils::kSuccess);
        out.push_back(shot->getName());
    }
    return out;
}

TEST(AttractData, ListsEachShotOnceAndKeepsTheOrderOfTheRest)
{
    Ptr<HV::AttractData> data(HV::kAttractDataClass);
    ASSERT_TRUE(data);
    // Shots left behind by an earlier test in this process would shift the counts and indices
    // below, so the test stops here if there are some.
    ASSERT_EQ(data->getCount(), 0u);
    // For an empty list the random index is 0, which names no shot, so a caller still has to check
    // the result of getShot().
    EXPECT_EQ(data->getRandomIndex(), 0u);
    // A marker that is compared but not dereferenced: it shows that a refused getShot() leaves the
    // output as it was instead of setting it to null.
    HV::AttractShot* untouched = reinterpret_cast<HV::AttractShot*>(1);
    EXPECT_EQ(data->getShot(0, &untouched), ZUtils::kInvalidData);
    EXPECT_EQ(untouched, reinterpret_cast<HV::AttractShot*>(1));

    Ptr<HV::AttractShot> a = shotOf("a", 1);
    Ptr<HV::AttractShot> b = shotOf("b", 1);
    Ptr<HV::AttractShot> c = shotOf("c", 1);
    for (HV::AttractShot* shot : {a.get(), b.get(), c.get()})
        EXPECT_EQ(data->addShot(shot), ZUtils::kSuccess);
    // Adding a listed shot again fails and moves nothing: b stays at index 1.
    EXPECT_EQ(data->addShot(b.get()), ZUtils::kFailure);
    EXPECT_EQ(titles(data.get()), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(data->getShot(3, &untouched), ZUtils::kInvalidData);

    // With three indices equally likely, the chance that 200 draws miss a given one is (2/3)^200,
    // so a gap in the set means the draw cannot reach that index. An index of 3 or more would show
    // up as an extra element.
    std::set<uint32_t> drawn;
    for (int i = 0; i < 200; ++i)
        drawn.insert(data->getRandomIndex());
    EXPECT_EQ(drawn, (std::set<uint32_t>{0, 1, 2}));

    // Taking out b moves c from index 2 to index 1, so an index kept across a removal can name
    // another shot.
    EXPECT_EQ(data->removeShot(b.get()), ZUtils::kSuccess);
    EXPECT_EQ(data->removeShot(b.get()), ZUtils::kFailure);
    EXPECT_EQ(titles(data.get()), (std::vector<std::string>{"a", "c"}));
    // The last two go out as well, because the next creation from this class hands back the same
    // object, as the final check shows.
    data->removeShot(a.get());
    data->removeShot(c.get());
    EXPECT_EQ(data->getCount(), 0u);
    EXPECT_EQ(Ptr<HV::AttractData>(HV::kAttractDataClass).get(), data.get()) << "one attract data per process";
}

TEST(AttractShot, KeepsAtMostThreeLocationsAndTheirValuesWhenFewerAreInUse)
{
    Ptr<HV::AttractShot> shot(HV::CAttractShot::kCLSID);
    ASSERT_TRUE(shot);
    // The order of the cases matters: 4 is refused, 3 and then 0 are accepted, and 7 is refused
    // last. The count read afterwards is 0, so a refused count leaves the previous one in force
    // and is not cut down to 3.
    for (const auto& [count, result] : {std::pair{4u, ZUtils::kFailure}, std::pair{3u, ZUtils::kSuccess},
                                        std::pair{0u, ZUtils::kSuccess}, std::pair{7u, ZUtils::kFailure}})
        EXPECT_EQ(shot->setActiveLocationCount(count), result) << count;
    EXPECT_EQ(shot->getActiveLocationCount(), 0u);

    shot->setActiveLocationCount(3);
    // Location 2 is set while three locations are active and read back while one is. Lowering the
    // count takes a location out of use without clearing its value.
    shot->setLocation2(ZMath::Vec2<float>(-70.0f, 12.5f));
    shot->setActiveLocationCount(1);
    ZMath::Vec2<float> location;
    shot->getLocation2(location);
    EXPECT_EQ(location, ZMath::Vec2<float>(-70.0f, 12.5f));
}

TEST(AttractShot, TheClassByNameMakesTheSymbol)
{
    Ptr<HV::AttractShot> shot(HV::CAttractShot::kCLSID);
    const char* name = "AttractTestClassNotYetKnown";
    // lookup() finds a symbol without making one, and 0 means there is none. The name must
    // therefore not be used elsewhere in this test program before this point.
    EXPECT_EQ(ZUtils::CSymbolManager()->lookup(name), 0u);
    ASSERT_EQ(shot->setClickableClassName(name), ZUtils::kSuccess);
    EXPECT_NE(shot->getClickableClass(), 0u);
    EXPECT_EQ(shot->getClickableClass(), ZUtils::CSymbolManager()->lookup(name));
    EXPECT_STREQ(shot->getClickableClassName(), name);
}

TEST(AttractShot, TheStoredFieldsComeBackAndUnknownVersionsAreRefused)
{
    Ptr<HV::AttractShot> shot = shotOf("Over the Alps", symbol("Mountains"), planOf(42).get());
    // Two locations are active, yet location 3 gets a value too: the stored form has to keep
    // inactive locations as well.
    shot->setActiveLocationCount(2);
    shot->setLocation1(ZMath::Vec2<float>(10.0f, 46.5f));
    shot->setLocation3(ZMath::Vec2<float>(-1.0f, -2.0f));

    Ptr<ZIO::Persistent> stored;
    stored.query(shot.get());
    std::string xml;
    Ptr<ZIO::Persistent> copy = ZIOTest::roundTrip(stored.get(), ZIO::CXMLCodec::kCLSID, &xml);
    ASSERT_TRUE(copy) << xml;
    Ptr<HV::AttractShot> read;
    read.query(copy.get());
    EXPECT_STREQ(read->getName(), "Over the Alps");
    EXPECT_STREQ(read->getClickableClassName(), "Mountains");
    EXPECT_EQ(read->getActiveLocationCount(), 2u);
    ZMath::Vec2<float> location;
    read->getLocation1(location);
    EXPECT_EQ(location, ZMath::Vec2<float>(10.0f, 46.5f));
    read->getLocation3(location);
    EXPECT_EQ(location, ZMath::Vec2<float>(-1.0f, -2.0f));
    // The plan is checked for being there; its 42 seconds are not compared.
    Ptr<ZUtils::Unknown> plan;
    read->getPlan(plan.put());
    EXPECT_TRUE(plan);
    // Reading the copy back would not reveal a leftover field, so the written text itself is
    // searched.
    EXPECT_EQ(xml.find("enabled"), std::string::npos);

    // A refused version is refused before anything is coded.
    HV::AttractShotImpl refusing(nullptr);
    // The codec is null, so a version check placed after the first coding call would fail on it. 4
    // is one above the current version, 3.
    for (const uint32_t version : {0u, 4u})
        EXPECT_EQ(refusing.persist(nullptr, version), ZUtils::kFailure) << version;
}

TEST(AttractShot, AVersion2ShotLoadsWithoutItsFlagAndIsWrittenBackWithout)
{
    // Writes the fields of the layout that persist() is later asked to read as version 2, with the
    // enabled flag as the last one.
    const std::string version2 = ZIOTest::writeFields(ZIO::CXMLCodec::kCLSID, [](ZIO::Codec* codec) {
        ZUtils::String title("Sunrise");
        uint32_t clickableClass = symbol("Coasts");
        ZUtils::Unknown* noPlan = nullptr;
        size_t active = 1;
        ZMath::Vec2<float> first(5.0f, 50.0f);
        ZMath::Vec2<float> unused(0.0f, 0.0f);
        bool enabled = false;
        // Later steps run while the result is still a success, so the first failure is carried to
        // the end and the group is then not closed.
        ZUtils::Result result = codec->beginGroup("shot");
        if (ZUtils::succeeded(result))
            result = ZIO::codeTextGroup(codec, "title", title);
        if (ZUtils::succeeded(result))
            result = codec->codeSymbol("clickableClass", &clickableClass);
        if (ZUtils::succeeded(result))
            result =
                codec->codeObject("showPlan", nullptr, ZShowPlan::ShowPlan::kIID, reinterpret_cast<void**>(&noPlan), 4);
        if (ZUtils::succeeded(result))
            result = codec->codeSizeT("activeLocationCount", &active);
        for (const char* name : {"location1", "location2", "location3"}) {
            // name[8] is the character after the eight letters of "location": "location1" gives
            // '1' and takes first, the other two take unused.
            if (ZUtils::succeeded(result))
                result = codec->codeVec2f(name, name[8] == '1' ? &first : &unused);
        }
        if (ZUtils::succeeded(result))
            result = codec->codeBool("enabled", &enabled);
        return ZUtils::succeeded(result) ? codec->endGroup("shot") : result;
    });
    ASSERT_FALSE(version2.empty());
    // Guards the input: without the flag in this text, its absence from the text written later
    // would prove nothing.
    ASSERT_NE(version2.find("enabled"), std::string::npos);

    Ptr<HV::AttractShot> shot(HV::CAttractShot::kCLSID);
    Ptr<ZIO::Persistent> stored;
    stored.query(shot.get());
    // The group is opened and closed around persist(), matching the group in which the fields were
    // written.
    ASSERT_EQ(ZIOTest::readFields(ZIO::CXMLCodec::kCLSID, version2,
                                  [&](ZIO::Codec* codec) {
                                      ZUtils::Result result = codec->beginGroup("shot");
                                      if (ZUtils::succeeded(result))
                                          result = stored->persist(codec, 2);
                                      return ZUtils::succeeded(result) ? codec->endGroup("shot") : result;
                                  }),
              ZUtils::kSuccess);
    EXPECT_STREQ(shot->getName(), "Sunrise");
    EXPECT_STREQ(shot->getClickableClassName(), "Coasts");
    EXPECT_EQ(shot->getActiveLocationCount(), 1u);
    ZMath::Vec2<float> location;
    shot->getLocation1(location);
    EXPECT_EQ(location, ZMath::Vec2<float>(5.0f, 50.0f));

    ZIO::PersistentInfo info;
    stored->getPersistentInfo(&info);
    // The shot was loaded as version 2 but reports 3, so saving it again brings it to the current
    // layout.
    EXPECT_EQ(info.version, 3u);
    const std::string written = ZIOTest::writeFields(ZIO::CXMLCodec::kCLSID, [&](ZIO::Codec* codec) {
        ZUtils::Result result = codec->beginGroup("shot");
        if (ZUtils::succeeded(result))
            result = stored->persist(codec, info.version);
        return ZUtils::succeeded(result) ? codec->endGroup("shot") : result;
    });
    // Finding location3 shows that the writing got as far as the last location; otherwise the
    // missing flag could come from a text cut short.
    EXPECT_NE(written.find("location3"), std::string::npos);
    EXPECT_EQ(written.find("enabled"), std::string::npos);
}

} // namespace
