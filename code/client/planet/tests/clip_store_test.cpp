// Clip name formats and the clip store: which formats and names are taken, the names
// keys give, the store's settings, its planets and its stored form.
#include <gtest/gtest.h>

#include <string>

#include "ClipLoaderImpl.h"
#include "ClipNameFormat.h"
#include "ClipStoreImpl.h"
#include "planet/Planet.h"
#include "zio/BinaryCodec.h"
#include "ziotest/CodecRoundTrip.h"
#include "ztest/TestSupport.h"

namespace {

using HV::ChunkKey;
using HV::ClipNameFormat;

// A format must hold exactly four plain integer conversions, one for each field of a chunk key,
// and %% counts as plain text. In a printf-style fill, a fifth conversion or a * width would read
// an argument that is not there, and %s or %n would treat a number as a pointer.
TEST(ClipNameFormat, OnlyFourIntegerConversionsAreTaken)
{
    const struct {
        const char* format;
        bool valid;
    } cases[] = {
        {"%d_l%02d_x%04d_y%04d", true},
        {"%u/%i/%d/%d.png", true},
        {"%%%d%d%d%d", true},
        {"%d_%d_%d", false},
        {"%d_%d_%d_%d_%d", false},
        {"%s_%d_%d_%d", false},
        {"%d_%d_%d_%n", false},
        {"%ld_%d_%d_%d", false},
        {"%-4d_%d_%d_%d", false},
        {"%*d_%d_%d_%d", false},
        {"%x_%d_%d_%d", false},
        {"%d_%d_%d_%d%", false},
        {"%d_%d_%d_%099d", false},
        {"", false},
        {nullptr, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ClipNameFormat::isValid(c.format), c.valid) << (c.format ? c.format : "(null)");
}

TEST(ClipNameFormat, KeysFillTheConversionsInOrderWithMinimumWidths)
{
    // The key's fields fill the conversions from left to right: {3, 5, 12, 7} gives 3, then 05,
    // 0012 and 0007. A width only pads, so 12345 keeps its five digits under %04d. The conversion
    // decides the sign: 0xFFFFFFFF reads as -1 with %d and as 4294967295 with %u.
    const struct {
        const char* format;
        ChunkKey key;
        const char* name; // "" when refused
    } cases[] = {
        {"%d_l%02d_x%04d_y%04d.png", {3, 5, 12, 7}, "3_l05_x0012_y0007.png"},
        {"%d_l%02d_x%04d_y%04d", {0, 0, 0, 0}, "0_l00_x0000_y0000"},
        {"%d_l%02d_x%04d_y%04d", {1, 12, 12345, 2}, "1_l12_x12345_y0002"},
        {"%d/%d/%d_%d.png", {1, 2, 3, 4}, "1/2/3_4.png"},
        {"%d_%d_%d_%u", {0xFFFFFFFFu, 1, 2, 0xFFFFFFFFu}, "-1_1_2_4294967295"},
        {"%d_%d_%3d_%d", {1, 2, 3, 4}, ""}, // padded with blanks: not a safe name
        {"../%d_%d_%d_%d.png", {1, 2, 3, 4}, ""},
        {"/%d_%d_%d_%d.png", {1, 2, 3, 4}, ""},
        {"%d//%d_%d_%d.png", {1, 2, 3, 4}, ""},
        {"%d_%d_%d_%d.png?x", {1, 2, 3, 4}, ""},
        {"%d_%d_%d_%d.png#x", {1, 2, 3, 4}, ""},
        {"c:%d_%d_%d_%d", {1, 2, 3, 4}, ""},
        {"a\\%d_%d_%d_%d", {1, 2, 3, 4}, ""},
        {"%%%d_%d_%d_%d", {1, 2, 3, 4}, ""},
    };
    // The refusals depend on the finished name, not only on the conversions: %% followed by four
    // %d passes isValid, yet the last case is refused because its name would hold a percent sign.
    for (const auto& c : cases) {
        // Starting from a non-empty name shows that a refusal clears the output instead of leaving
        // the old text in it.
        std::string name = "old";
        EXPECT_EQ(ClipNameFormat::fill(c.format, c.key, name), *c.name != '\0') << c.format;
        EXPECT_EQ(name, c.name) << c.format;
    }
}

TEST(ClipStore, AnInvalidFormatIsRefusedAndTheOldOneKept)
{
    auto store = ZTest::make<HV::ClipStoreImpl>();
    // A new store has an empty format, handed out as an empty string and not as null.
    EXPECT_STREQ(store->getNameFormat(), "");
    EXPECT_EQ(store->setNameFormat("%d_%d_%d_%d.png"), ZUtils::kSuccess);
    EXPECT_EQ(store->setNameFormat("%d_%d_%d_%d_%d.png"), ZUtils::kInvalidData);
    EXPECT_EQ(store->setNameFormat(nullptr), ZUtils::kInvalidData);
    EXPECT_STREQ(store->getNameFormat(), "%d_%d_%d_%d.png");
    ChunkKey key{1, 2, 3, 4};
    // No clip was made for this key, so the answer cannot depend on one being there; it does show
    // that the store still works with the kept format.
    EXPECT_TRUE(store->hasClip(&key));
}

TEST(ClipStore, TheFirstPlanetStays)
{
    auto store = ZTest::make<HV::ClipStoreImpl>();
    ZUtils::Ptr<HV::Planet> first(HV::kPlanetClass);
    ZUtils::Ptr<HV::Planet> second(HV::kPlanetClass);
    ASSERT_TRUE(first && second);
    ZUtils::Ptr<HV::Planet> held;
    // Having no planet is not a failure: the call succeeds and hands out null, so callers must
    // test the pointer and not the result.
    EXPECT_EQ(store->getPlanet(held.put()), ZUtils::kSuccess);
    EXPECT_FALSE(held);
    store->setPlanet(first.get());
    // The first planet is still alive here, so this second one does not replace it.
    store->setPlanet(second.get());
    store->getPlanet(held.put());
    EXPECT_EQ(held.get(), first.get());
}

// The planets hold the store, not the store its planets: each planet is freed when
// let go, leaves the store, and the next planet given takes its place.
TEST(ClipStore, AFreedPlanetLeavesTheStoreToTheNextOneGiven)
{
    auto store = ZTest::make<HV::ClipStoreImpl>();
    ZUtils::Ptr<HV::Planet> first(HV::kPlanetClass);
    ZUtils::Ptr<HV::Planet> second(HV::kPlanetClass);
    ASSERT_TRUE(first && second);
    ASSERT_EQ(first->addClipStore(store.get()), ZUtils::kSuccess);
    // The second planet lists the store too, but while the first one lives the store goes on
    // handing out the first.
    ASSERT_EQ(second->addClipStore(store.get()), ZUtils::kSuccess);
    ZUtils::Ptr<HV::Planet> held;
    store->getPlanet(held.put());
    EXPECT_EQ(held.get(), first.get());
    // getPlanet hands out a counted reference. It has to go before first does, or the planet would
    // outlive first.reset() and never leave the store.
    held.reset();
    first.reset();
    // Nothing is called on the store between the reset and this line, so freeing the first planet
    // is enough to bring up the second, which was added earlier.
    store->getPlanet(held.put());
    EXPECT_EQ(held.get(), second.get());
    held.reset();
    second.reset();
    store->getPlanet(held.put());
    EXPECT_FALSE(held);
}

TEST(ClipStore, ALoaderKeepsThePlanetUntilItIsReleased)
{
    auto store = ZTest::make<HV::ClipStoreImpl>();
    store->setNameFormat("%d_l%02d_x%04d_y%04d.png");
    ZUtils::Ptr<HV::Planet> planet(HV::kPlanetClass);
    ASSERT_TRUE(planet);
    ASSERT_EQ(planet->addClipStore(store.get()), ZUtils::kSuccess);
    // The loader is given the address of this pointer, which is declared before the item and so is
    // destroyed after it.
    ZUtils::Ptr<ZStore::Clip> holder;
    ChunkKey key{0, 0, 0, 0};
    ZUtils::Ptr<ZUtils::WorkItem> item;
    ASSERT_EQ(store->createLoader(&key, &holder, item.put()), ZUtils::kSuccess);
    ASSERT_TRUE(item);
    // A plain pointer for comparing only. It holds no reference, so after planet.reset() the
    // loader alone keeps the planet alive.
    HV::Planet* const listing = planet.get();
    planet.reset();
    ZUtils::Ptr<HV::Planet> held;
    store->getPlanet(held.put());
    EXPECT_EQ(held.get(), listing) << "the loader holds the planet";
    // The test's own reference must go first; otherwise the planet would survive the loader's
    // release and the last check would fail.
    held.reset();
    item.reset();
    store->getPlanet(held.put());
    EXPECT_FALSE(held) << "freed with the loader";
}

TEST(ClipStore, LoadersNameTheKeysClip)
{
    auto store = ZTest::make<HV::ClipStoreImpl>();
    store->setNameFormat("%d_l%02d_x%04d_y%04d.png");
    ZUtils::Ptr<ZStore::Clip> holder;
    ChunkKey key{3, 5, 12, 7};
    ZUtils::Ptr<ZUtils::WorkItem> item;
    ASSERT_EQ(store->createLoader(&key, &holder, item.put()), ZUtils::kSuccess);
    ASSERT_TRUE(item);
    // The cast is unchecked and relies on createLoader making a ClipLoaderImpl behind the WorkItem
    // interface.
    EXPECT_EQ(static_cast<HV::ClipLoaderImpl*>(item.get())->getClipName(), "3_l05_x0012_y0007.png");
}

// The same persist call serves both directions: the codec it is given decides whether the fields
// are written or read. The version is passed by the caller on each side, so a test can write with
// one version and read with another.
class ClipStoreStoredForm : public ::testing::Test {
protected:
    static constexpr const ZUtils::UUID& kCodec = ZIO::CBinaryCodec::kCLSID;

    // The fields of a store written with the version.
    static std::string write(HV::ClipStoreImpl* store, uint32_t version)
    {
        return ZIOTest::writeFields(kCodec, [&](ZIO::Codec* codec) { return store->persist(codec, version); });
    }
    static ZUtils::Result read(HV::ClipStoreImpl* store, const std::string& bytes, uint32_t version)
    {
        return ZIOTest::readFields(kCodec, bytes, [&](ZIO::Codec* codec) { return store->persist(codec, version); });
    }
};

TEST_F(ClipStoreStoredForm, NameAndFormatComeBackAndNewerVersionsAreRefused)
{
    auto store = ZTest::make<HV::ClipStoreImpl>();
    store->setNameFormat("%d_l%02d_x%04d_y%04d.png");
    // Version 4 adds the planet link.
    EXPECT_GT(write(store.get(), 4).size(), write(store.get(), 3).size());
    for (uint32_t version : {3u, 4u}) {
        SCOPED_TRACE(version);
        std::string bytes = write(store.get(), version);
        ASSERT_FALSE(bytes.empty());
        // A fresh copy for each version, so a format read with version 3 cannot make the version 4
        // pass succeed.
        auto copy = ZTest::make<HV::ClipStoreImpl>();
        EXPECT_EQ(read(copy.get(), bytes, version), ZUtils::kSuccess);
        EXPECT_STREQ(copy->getNameFormat(), "%d_l%02d_x%04d_y%04d.png");
    }
    auto copy = ZTest::make<HV::ClipStoreImpl>();
    // The bytes are a sound version 4 form and only the version given to the reader is newer. The
    // refusal must leave the copy's format empty.
    EXPECT_EQ(read(copy.get(), write(store.get(), 4), 5), ZUtils::kFailure);
    EXPECT_STREQ(copy->getNameFormat(), "");
}

// The planet link is written, but a store read back holds no planet until one that
// lists it gives itself.
TEST_F(ClipStoreStoredForm, AStoredPlanetLinkIsWrittenButNotKept)
{
    auto store = ZTest::make<HV::ClipStoreImpl>();
    ZUtils::Ptr<HV::Planet> planet(HV::kPlanetClass);
    ASSERT_TRUE(planet);
    // The same store without a planet gives the size to compare with; the growth after setPlanet
    // is the written link.
    const std::string alone = write(store.get(), 4);
    store->setPlanet(planet.get());
    const std::string linked = write(store.get(), 4);
    EXPECT_GT(linked.size(), alone.size());
    auto copy = ZTest::make<HV::ClipStoreImpl>();
    ASSERT_EQ(read(copy.get(), linked, 4), ZUtils::kSuccess);
    // The link is not turned into a planet after loading either: onLoaded succeeds and getPlanet
    // still gives null.
    EXPECT_EQ(copy->onLoaded(), ZUtils::kSuccess);
    ZUtils::Ptr<HV::Planet> held;
    EXPECT_EQ(copy->getPlanet(held.put()), ZUtils::kSuccess);
    EXPECT_FALSE(held);
    copy->setPlanet(planet.get());
    copy->getPlanet(held.put());
    EXPECT_EQ(held.get(), planet.get());
    held.reset();
    // The planet is still alive, so this time it leaves the store by request and not by being
    // freed.
    EXPECT_EQ(copy->forgetPlanet(planet.get()), ZUtils::kSuccess);
    copy->getPlanet(held.put());
    EXPECT_FALSE(held);
}

TEST_F(ClipStoreStoredForm, AnEmptyFormatComesBackEmptyAndAStoredBadFormatIsRefused)
{
    auto empty = ZTest::make<HV::ClipStoreImpl>();
    auto copy = ZTest::make<HV::ClipStoreImpl>();
    // isValid refuses an empty format, but it is the state of a new store, so reading has to
    // accept it.
    EXPECT_EQ(read(copy.get(), write(empty.get(), 4), 4), ZUtils::kSuccess);
    EXPECT_STREQ(copy->getNameFormat(), "");

    auto store = ZTest::make<HV::ClipStoreImpl>();
    store->setNameFormat("%d_%d_%d_%d.png");
    std::string bytes = write(store.get(), 4);
    const size_t at = bytes.find("%d_%d_%d_%d.png");
    ASSERT_NE(at, std::string::npos);
    // The replacement has the same 15 characters, so a stored length and the fields after it still
    // fit and only the last conversion is bad.
    bytes.replace(at, 15, "%d_%d_%d_%s.png");
    EXPECT_EQ(read(copy.get(), bytes, 4), ZUtils::kInvalidData);
    EXPECT_STREQ(copy->getNameFormat(), "");
}

} // namespace
