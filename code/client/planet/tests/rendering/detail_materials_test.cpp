// Detail materials (type id, coverage, ordered bands and constraints, change count)
// and the detail settings that turn them into device states on the null device.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlanetDetailMaterialImpl.h"
#include "PlanetDetailSettingsImpl.h"
#include "planet/FixedSymbols.h"
#include "planettest/DetailStates.h"
#include "planettest/NoiseTextures.h"
#include "zdrawnull/NullRenderer.h"
#include "zio/BinaryCodec.h"
#include "zio/XMLCodec.h"
#include "ziotest/CodecRoundTrip.h"
#include "zrender/Texture.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"
#include "zutils/Implement.h"

namespace {

using ZUtils::Ptr;

// A texture that hands out one sampler of the device and counts how often it is asked.
// The rest is not read by the detail settings.
class DetailTextureDouble final : public PlanetTest::SamplerTexture {
public:
    // The sampler is created at the first request and kept, so later requests give the same one
    // whatever device they pass.
    ZUtils::Result getDrawTexture(ZDraw::Renderer* device, ZRender::RenderContext*, ZDraw::Sampler** out) override
    {
        ++asked;
        // The temporary pointer takes a reference of its own and detach passes it to the caller,
        // so the double keeps its sampler when the caller releases.
        if (!mSampler)
            device->createSampler(mSampler.put());
        *out = Ptr<ZDraw::Sampler>(mSampler).detach();
        return ZUtils::kSuccess;
    }
    // A borrowed pointer, null until the texture has first been asked for its sampler; tests read
    // it only after an apply.
    ZDraw::Sampler* sampler() const { return mSampler.get(); }
    int asked = 0;

private:
    Ptr<ZDraw::Sampler> mSampler;
};

// Three different values, so that a component mixed up on the way to a state or a stored field
// shows.
const float kExtent[3] = {1.0f, 2.0f, 3.0f};

// The colour repeats the low and high ends of the range, so a band found in a device state can be
// recognised by its colour too. Without a texture the band is a plain one.
ZUtils::Result addBand(HV::PlanetDetailMaterial* material, float low, float high, ZRender::Texture* texture = nullptr,
                       const float extent[3] = kExtent)
{
    const float range[3] = {low, high, 0.25f};
    return material->addBand(range, ZMath::Vec4f(low, high, 0.5f, 1.0f), texture, extent);
}

// Setting the type id can itself move the change count, so a test that counts changes first reads
// where the count stands.
Ptr<HV::PlanetDetailMaterial> detailMaterial(int32_t typeId)
{
    auto material = ZTest::make<HV::PlanetDetailMaterialImpl>();
    material->setTypeId(typeId);
    return Ptr<HV::PlanetDetailMaterial>(material.get());
}

// Gives the low end of each band in index order, which is enough to see how the material has
// ordered them.
std::vector<float> firstRanges(HV::PlanetDetailMaterial* material)
{
    std::vector<float> ranges;
    for (uint32_t b = 0; b < material->getBandCount(); ++b) {
        float range[3], extent[3];
        ZMath::Vec4f colour;
        Ptr<ZRender::Texture> texture;
        EXPECT_EQ(material->getBand(b, range, &colour, texture.put(), extent), ZUtils::kSuccess);
        ranges.push_back(range[0]);
    }
    return ranges;
}

TEST(PlanetDetailMaterial, ANewMaterialHasNoTypeFullCoverageAndNoChange)
{
    auto material = ZTest::make<HV::PlanetDetailMaterialImpl>();
    // -1 means no type; a material in this state can be stored, but the settings refuse it until
    // it has an id from 0 to 63.
    EXPECT_EQ(material->getTypeId(), -1);
    EXPECT_EQ(material->getTypeCoverage(), 1.0f);
    EXPECT_EQ(material->getBandCount(), 0u);
    EXPECT_EQ(material->getConstraintCount(), 0u);
    EXPECT_EQ(material->getChangeCount(), 0);
    // Setting a value it already has counts no change.
    material->setTypeId(-1);
    material->setTypeCoverage(1.0f);
    EXPECT_EQ(material->getChangeCount(), 0);
    material->setTypeCoverage(0.5f);
    EXPECT_EQ(material->getChangeCount(), 1);
}

TEST(PlanetDetailMaterial, BandsAreOrderedByRangeAndAtMostFourDistinctOnesAreHeld)
{
    auto material = detailMaterial(0);
    const int32_t start = material->getChangeCount();
    // Added as middle, lowest, highest, so that neither appending nor putting each new band in
    // front would give the expected order.
    ASSERT_EQ(addBand(material.get(), 0.5f, 0.5f), ZUtils::kSuccess);
    ASSERT_EQ(addBand(material.get(), 0.1f, 0.1f), ZUtils::kSuccess);
    ASSERT_EQ(addBand(material.get(), 0.9f, 0.9f), ZUtils::kSuccess);
    EXPECT_EQ(firstRanges(material.get()), (std::vector<float>{0.1f, 0.5f, 0.9f}));
    EXPECT_EQ(material->getChangeCount(), start + 3);

    // The same band again is refused; one that differs only in its texture object is not.
    EXPECT_EQ(addBand(material.get(), 0.1f, 0.1f), ZUtils::kFailure);
    auto texture = ZTest::make<DetailTextureDouble>();
    // This is the fourth band, so the refusal of 0.3 that follows comes from the limit and not
    // from an equal band.
    ASSERT_EQ(addBand(material.get(), 0.1f, 0.1f, texture.get()), ZUtils::kSuccess);
    EXPECT_EQ(addBand(material.get(), 0.3f, 0.3f), ZUtils::kFailure);
    EXPECT_EQ(material->getBandCount(), 4u);
    // Only the textured band adds to the count; the two refused bands leave it alone.
    EXPECT_EQ(material->getChangeCount(), start + 4);

    // Four bands have the indices 0 to 3, so 4 is the first one out of range.
    EXPECT_EQ(material->removeBand(4), ZUtils::kFailure);
    ASSERT_EQ(material->removeBand(0), ZUtils::kSuccess);
    // The band refused before now fits, because the removal freed a place.
    EXPECT_EQ(addBand(material.get(), 0.3f, 0.3f), ZUtils::kSuccess);
    // The removal and the new band count one change each: 4 + 2 = 6.
    EXPECT_EQ(material->getChangeCount(), start + 6);
}

TEST(PlanetDetailMaterial, ABandEqualToOneTheOrderingSearchDoesNotProbeIsRefused)
{
    // Bands whose ranges do not rise together: the search for (0.5, 0.5) probes the
    // middle band (0.9, 0.1) and then the first, never the equal last one.
    auto material = detailMaterial(0);
    ASSERT_EQ(addBand(material.get(), 0.1f, 0.1f), ZUtils::kSuccess);
    ASSERT_EQ(addBand(material.get(), 0.5f, 0.5f), ZUtils::kSuccess);
    // Its low end is above that of (0.5, 0.5) but its high end is below, so it does not follow
    // that band and lands in front of it, at index 1.
    ASSERT_EQ(addBand(material.get(), 0.9f, 0.1f), ZUtils::kSuccess);
    EXPECT_EQ(firstRanges(material.get()), (std::vector<float>{0.1f, 0.9f, 0.5f}));
    // The refusal shows that equality is checked against all held bands and not only those met
    // while looking for the insertion place.
    EXPECT_EQ(addBand(material.get(), 0.5f, 0.5f), ZUtils::kFailure);
    EXPECT_EQ(material->getBandCount(), 3u);
}

TEST(PlanetDetailMaterial, ConstraintsAreOnePerKindInKindOrder)
{
    auto material = detailMaterial(0);
    const float two[3] = {2, 2, 2}, one[3] = {1, 1, 1};
    // Kind 2 goes in first, so that index 0 holding kind 1 later proves ordering by kind.
    ASSERT_EQ(material->addConstraint(2, two), ZUtils::kSuccess);
    ASSERT_EQ(material->addConstraint(1, one), ZUtils::kSuccess);
    // The kind alone decides: other values do not make it a new constraint, and the values held
    // stay as they were, which the read of index 0 confirms.
    EXPECT_EQ(material->addConstraint(1, two), ZUtils::kFailure);
    int32_t kind = 0;
    float values[3] = {};
    ASSERT_EQ(material->getConstraint(0, &kind, values), ZUtils::kSuccess);
    EXPECT_EQ(kind, 1);
    EXPECT_EQ(values[0], 1.0f);
    ASSERT_EQ(material->getConstraint(1, &kind, values), ZUtils::kSuccess);
    EXPECT_EQ(kind, 2);
    EXPECT_EQ(material->getConstraint(2, &kind, values), ZUtils::kFailure);
    EXPECT_EQ(material->removeConstraint(2), ZUtils::kFailure);
    // Removal is by index and not by kind: index 0 is kind 1, so kind 2 is the one left.
    EXPECT_EQ(material->removeConstraint(0), ZUtils::kSuccess);
    EXPECT_EQ(material->getConstraintCount(), 1u);
}

TEST(PlanetDetailMaterial, TheStoredFormKeepsEveryValueInOrderAndStartsANewChangeCount)
{
    for (const ZUtils::UUID& codec : {ZIO::CBinaryCodec::kCLSID, ZIO::CXMLCodec::kCLSID}) {
        // The type id stays at -1, so the stored form has to carry a negative id as well.
        auto material = ZTest::make<HV::PlanetDetailMaterialImpl>();
        material->setTypeCoverage(0.75f);
        // The higher band is added first, so the copy must show the sorted order and not the order
        // of adding.
        addBand(material.get(), 0.6f, 0.7f);
        addBand(material.get(), 0.2f, 0.3f);
        const float values[3] = {4, 5, 6};
        material->addConstraint(2, values);
        Ptr<ZIO::Persistent> copy = ZIOTest::roundTrip(material.get(), codec);
        ASSERT_TRUE(copy);
        Ptr<HV::PlanetDetailMaterial> read;
        ASSERT_EQ(read.query(copy.get()), ZUtils::kSuccess);
        EXPECT_EQ(read->getTypeId(), -1);
        EXPECT_EQ(read->getTypeCoverage(), 0.75f);
        EXPECT_EQ(firstRanges(read.get()), (std::vector<float>{0.2f, 0.6f}));
        float range[3], extent[3];
        ZMath::Vec4f colour;
        Ptr<ZRender::Texture> texture;
        // Index 1 is the band from 0.6 to 0.7, although it was added first.
        ASSERT_EQ(read->getBand(1, range, &colour, texture.put(), extent), ZUtils::kSuccess);
        EXPECT_EQ(range[1], 0.7f);
        EXPECT_EQ(range[2], 0.25f);
        EXPECT_EQ(colour.z, 0.5f);
        EXPECT_EQ(extent[2], 3.0f);
        EXPECT_FALSE(texture);
        int32_t kind = 0;
        float read3[3] = {};
        ASSERT_EQ(read->getConstraint(0, &kind, read3), ZUtils::kSuccess);
        EXPECT_EQ(kind, 2);
        EXPECT_EQ(read3[2], 6.0f);
        // Filling the source counted changes, but the copy starts at 0: the count belongs to the
        // object in memory and is not part of the stored form.
        EXPECT_EQ(read->getChangeCount(), 0);
    }
}

// Tests fill the settings with materials, apply them to the device and read the states back.
// Settings and materials are shared by pointer, so a material can still be edited after it was
// added.
class PlanetDetailSettingsTest : public ::testing::Test {
protected:
    // The device knows the detail states as the detail shaders' profile declares them.
    void SetUp() override
    {
        ASSERT_EQ(ZDraw::createNullRenderer(device.put()), ZUtils::kSuccess);
        ASSERT_EQ(PlanetTest::declareDetailStates(device.get()), ZUtils::kSuccess);
    }

    // A bound sampler holds its device: the slots are emptied before the device goes.
    void TearDown() override
    {
        // Every slot is cleared, however many the test used, since one of the tests fills all of
        // them.
        for (uint32_t slot = 0; slot < HV::PlanetDetailSettings::kMaxTextureSlots; ++slot)
            device->setSampler(HV::kDetailTextureEntry, slot, nullptr);
    }

    Ptr<HV::PlanetDetailMaterial> added(int32_t typeId)
    {
        auto material = detailMaterial(typeId);
        EXPECT_EQ(settings->addMaterial(material.get()), ZUtils::kSuccess);
        return material;
    }
    // The value starts out zeroed, so a failed read reports its state id and index and then goes
    // on with a defined value.
    template <class T>
    T state(uint32_t id, uint32_t index)
    {
        T value{};
        EXPECT_EQ(device->getState(id, index, value), ZUtils::kSuccess) << std::hex << id << " " << index;
        return value;
    }
    // Walks all types from 0 up, so the result is in ascending order and also shows that no
    // unexpected type is present.
    std::vector<int32_t> presentTypes()
    {
        std::vector<int32_t> present;
        for (uint32_t t = 0; t < HV::PlanetDetailSettings::kTypeCount; ++t) {
            if (state<int32_t>(HV::kDetailTypePresentState, t))
                present.push_back(int32_t(t));
        }
        return present;
    }

    Ptr<ZDraw::Renderer> device;
    Ptr<HV::PlanetDetailSettingsImpl> settings = ZTest::make<HV::PlanetDetailSettingsImpl>();
    // Records from the fixture's construction on, so the counts add up over a whole test.
    ZTest::LogRecorder log;
};

TEST_F(PlanetDetailSettingsTest, WithoutMaterialsEveryTypeIsWrittenAbsent)
{
    ASSERT_EQ(settings->apply(device.get()), ZUtils::kSuccess);
    // The first, a middle and the last of the 64 types.
    for (uint32_t t : {0u, 31u, 63u}) {
        EXPECT_EQ(state<float>(HV::kDetailTypeCoverageState, t), 0.0f);
        EXPECT_EQ(state<int32_t>(HV::kDetailTypePresentState, t), 0);
        EXPECT_EQ(state<int32_t>(HV::kDetailConstraintMaskState, t), 0);
        for (uint32_t b = 0; b < 4; ++b) {
            // Bands lie in one flat array with four entries a type, so type 63 has 252 to 255. An
            // unused slot is -1 because 0 is a real slot.
            EXPECT_EQ(state<int32_t>(HV::kDetailBandTextureSlotState, 4 * t + b), -1);
            EXPECT_EQ(state<ZMath::Vec4f>(HV::kDetailBandRangeState, 4 * t + b).x, 0.0f);
        }
        // Fallbacks have nine entries a type, so type 63 has 567 to 575; here too -1 marks an
        // empty entry, as 0 is a valid type id.
        for (uint32_t k = 0; k < 9; ++k)
            EXPECT_EQ(state<int32_t>(HV::kDetailFallbackTypeState, 9 * t + k), -1);
    }
}

TEST_F(PlanetDetailSettingsTest, TypeIdsAreKeptInOrderAndOnlyZeroToSixtyThreeOnce)
{
    added(7);
    added(2);
    added(40);
    added(63);
    struct Refused {
        int32_t typeId;
        const char* message;
    };
    for (const Refused& refused :
         {Refused{64, "Material type id 64 is out of range, max 63"},
          Refused{-1, "Material type id -1 is out of range, max 63"}, Refused{7, "failed to add material"}}) {
        // 64 and -1 fail the range check, while 7 is in range and fails as a duplicate, which is
        // why its message differs.
        EXPECT_EQ(settings->addMaterial(detailMaterial(refused.typeId).get()), ZUtils::kFailure);
        EXPECT_EQ(log.count(refused.message), 1u) << refused.message;
    }
    // The refused materials leave nothing behind: only the four accepted ones are counted.
    ASSERT_EQ(settings->getMaterialCount(), 4u);
    std::vector<int32_t> order;
    for (uint32_t i = 0; i < 4; ++i) {
        Ptr<HV::PlanetDetailMaterial> material;
        ASSERT_EQ(settings->getMaterial(i, material.put()), ZUtils::kSuccess);
        order.push_back(material->getTypeId());
    }
    EXPECT_EQ(order, (std::vector<int32_t>{2, 7, 40, 63}));
    Ptr<HV::PlanetDetailMaterial> none;
    // A bad index gives kInvalidData here, not the kFailure that a material returns for a bad band
    // index.
    EXPECT_EQ(settings->getMaterial(4, none.put()), ZUtils::kInvalidData);

    ASSERT_EQ(settings->apply(device.get()), ZUtils::kSuccess);
    EXPECT_EQ(presentTypes(), (std::vector<int32_t>{2, 7, 40, 63}));
    // Removing by index rebuilds at the next apply.
    ASSERT_EQ(settings->removeMaterialAt(1), ZUtils::kSuccess);
    // Index 1 is type 7 in the sorted list, so its present flag has to go back to 0; a rebuild
    // must also clear types that have left.
    ASSERT_EQ(settings->apply(device.get()), ZUtils::kSuccess);
    EXPECT_EQ(presentTypes(), (std::vector<int32_t>{2, 40, 63}));
}

TEST_F(PlanetDetailSettingsTest, BandsConstraintsAndFallbacksBecomeTheTypesStates)
{
    // Type 3 fixes where its states lie: bands from 4 * 3 = 12 and fallbacks from 9 * 3 = 27.
    auto grass = added(3);
    grass->setTypeCoverage(0.5f);
    auto texture = ZTest::make<DetailTextureDouble>();
    const float laterExtent[3] = {7, 8, 9};
    addBand(grass.get(), 0.1f, 0.2f, texture.get());
    addBand(grass.get(), 0.3f, 0.4f);
    auto rock = added(5);
    // Uses the same texture as the first band but with another extent, to see which of the two
    // extents the shared slot gets. Type 5 has its bands from 4 * 5 = 20.
    addBand(rock.get(), 0.6f, 0.6f, texture.get(), laterExtent);
    const float kindOne[3] = {1, 2, 3}, kindTwo[3] = {4, 5, 6};
    grass->addConstraint(1, kindOne);
    grass->addConstraint(2, kindTwo);
    EXPECT_TRUE(settings->hasKindOneConstraint());
    // Eleven fallbacks: only the first nine become states.
    std::vector<Ptr<HV::PlanetDetailMaterial>> fallbacks;
    for (int32_t t = 10; t < 21; ++t) {
        // A fallback must itself be an added material, so each is added to the settings before it
        // is linked.
        fallbacks.push_back(added(t));
        ASSERT_EQ(settings->addFallback(grass.get(), fallbacks.back().get()), ZUtils::kSuccess);
    }
    EXPECT_EQ(settings->addFallback(grass.get(), fallbacks[0].get()), ZUtils::kFailure);
    EXPECT_EQ(log.count("Failed to add material fallback"), 1u);
    // Type 30 is a valid id, but this material was never added, so it is refused with a message of
    // its own.
    EXPECT_EQ(settings->addFallback(grass.get(), detailMaterial(30).get()), ZUtils::kFailure);
    EXPECT_EQ(log.count("The fallback material isn't an added material"), 1u);
    // The limit of nine applies to the states only; the list keeps all eleven, and the two refused
    // ones are not in it.
    EXPECT_EQ(settings->getFallbackCount(grass.get()), 11u);

    ASSERT_EQ(settings->apply(device.get()), ZUtils::kSuccess);
    EXPECT_EQ(state<float>(HV::kDetailTypeCoverageState, 3), 0.5f);
    // Index 13 is the second band of type 3, from 0.3 to 0.4, so y is its high end and x of the
    // colour its low end.
    EXPECT_EQ(state<ZMath::Vec4f>(HV::kDetailBandRangeState, 12 + 1).y, 0.4f);
    EXPECT_EQ(state<ZMath::Vec4f>(HV::kDetailBandColourState, 12 + 1).x, 0.3f);
    // One texture used by two bands has one slot; its extent is that of the later band.
    EXPECT_EQ(state<int32_t>(HV::kDetailBandTextureSlotState, 12), 0);
    // The second band has no texture and takes no slot.
    EXPECT_EQ(state<int32_t>(HV::kDetailBandTextureSlotState, 13), -1);
    EXPECT_EQ(state<int32_t>(HV::kDetailBandTextureSlotState, 20), 0);
    const ZMath::Vec4f extent = state<ZMath::Vec4f>(HV::kDetailTextureExtentState, 0);
    EXPECT_EQ(extent.x, 7.0f);
    EXPECT_EQ(extent.w, 1.0f);
    Ptr<ZDraw::Sampler> bound;
    ASSERT_EQ(device->getSampler(HV::kDetailTextureEntry, 0, bound.put()), ZUtils::kSuccess);
    // The bound sampler is the very one the texture handed out, not another made for the slot.
    EXPECT_EQ(bound.get(), texture->sampler());

    // Each kind of constraint has its own state array with one entry a type, so the index is the
    // type id itself.
    EXPECT_EQ(state<ZMath::Vec4f>(HV::kDetailKindOneConstraintState, 3).z, 3.0f);
    EXPECT_EQ(state<ZMath::Vec4f>(HV::kDetailKindTwoConstraintState, 3).x, 4.0f);
    // Each kind sets one bit of the mask, so both together give 1 + 2 = 3, and a type without
    // constraints has 0.
    EXPECT_EQ(state<int32_t>(HV::kDetailConstraintMaskState, 3), 3);
    EXPECT_EQ(state<int32_t>(HV::kDetailConstraintMaskState, 5), 0);
    // Entries 27 to 35 hold the types 10 to 18 in the order they were added; 19 and 20 are the two
    // left out.
    for (uint32_t k = 0; k < 9; ++k)
        EXPECT_EQ(state<int32_t>(HV::kDetailFallbackTypeState, 27 + k), int32_t(10 + k));
    EXPECT_EQ(state<int32_t>(HV::kDetailFallbackTypeState, 9 * 5), -1);
}

TEST_F(PlanetDetailSettingsTest, AnApplyRebuildsOnlyAfterAChange)
{
    auto grass = added(1);
    ASSERT_EQ(settings->apply(device.get()), ZUtils::kSuccess);
    // Without a change the same states are applied again: a state set on the device in
    // between is overwritten by the kept block's value.
    device->setState(HV::kDetailTypeCoverageState, 1, 0.25f);
    ASSERT_EQ(settings->apply(device.get()), ZUtils::kSuccess);
    // 1 is the coverage a new material starts with, so the 0.25 set from outside is gone.
    EXPECT_EQ(state<float>(HV::kDetailTypeCoverageState, 1), 1.0f);
    // A change of the material itself is found through its change count.
    grass->setTypeCoverage(0.125f);
    // The settings are not told of the edit: apply itself has to compare the material's change
    // count with the one it last built from.
    ASSERT_EQ(settings->apply(device.get()), ZUtils::kSuccess);
    EXPECT_EQ(state<float>(HV::kDetailTypeCoverageState, 1), 0.125f);
}

TEST_F(PlanetDetailSettingsTest, ThirtyTwoTexturesFitAndAnyFurtherTexturedBandEndsTheRebuild)
{
    std::vector<Ptr<DetailTextureDouble>> textures;
    for (int32_t t = 0; t < 8; ++t) {
        auto material = added(t);
        for (int b = 0; b < 4; ++b) {
            // A new texture for each band, so 8 * 4 = 32 bands need 32 different slots.
            textures.push_back(ZTest::make<DetailTextureDouble>());
            addBand(material.get(), float(b), float(b), textures.back().get());
        }
    }
    ASSERT_EQ(settings->apply(device.get()), ZUtils::kSuccess);
    // Index 31 is the last band of type 7 (4 * 7 + 3), and slots are given out in band order, so
    // it has slot 31.
    EXPECT_EQ(state<int32_t>(HV::kDetailBandTextureSlotState, 31), 31);
    EXPECT_EQ(textures[31]->asked, 1);

    // A further band, even with a texture already in the list, runs out of slots.
    auto extra = added(9);
    addBand(extra.get(), 0.0f, 0.0f, textures[0].get());
    // The whole apply fails and not just the one band, so a caller has to check its result.
    EXPECT_EQ(settings->apply(device.get()), ZUtils::kFailure);
    EXPECT_EQ(log.count("out of texture slots for detail textures"), 1u);
    // Still the one request of the first apply: the failed rebuild did not ask this texture for
    // its sampler again.
    EXPECT_EQ(textures[0]->asked, 1);
}

TEST_F(PlanetDetailSettingsTest, AnUnknownConstraintKindEndsTheRebuild)
{
    auto material = added(0);
    const float values[3] = {0, 0, 0};
    // The material takes a kind the settings do not know; it is refused only when the states are
    // built.
    material->addConstraint(3, values);
    EXPECT_FALSE(settings->hasKindOneConstraint());
    EXPECT_EQ(settings->apply(device.get()), ZUtils::kFailure);
    EXPECT_EQ(log.count("Unknown constraint"), 1u);
}

TEST_F(PlanetDetailSettingsTest, TheStoredFormKeepsTheEntriesWithTheirFallbacks)
{
    for (const ZUtils::UUID& codec : {ZIO::CBinaryCodec::kCLSID, ZIO::CXMLCodec::kCLSID}) {
        // New settings for each codec, since types 4 and 2 would be refused as duplicates if the
        // last round's materials were still there.
        settings = ZTest::make<HV::PlanetDetailSettingsImpl>();
        // Type 4 is added before type 2, so the order read back shows that entries are kept by
        // type id.
        auto sand = added(4);
        auto grass = added(2);
        sand->setTypeCoverage(0.5f);
        ASSERT_EQ(settings->addFallback(sand.get(), grass.get()), ZUtils::kSuccess);
        Ptr<ZIO::Persistent> copy = ZIOTest::roundTrip(settings.get(), codec);
        ASSERT_TRUE(copy);
        Ptr<HV::PlanetDetailSettings> read;
        ASSERT_EQ(read.query(copy.get()), ZUtils::kSuccess);
        ASSERT_EQ(read->getMaterialCount(), 2u);
        Ptr<HV::PlanetDetailMaterial> first, second, fallback;
        ASSERT_EQ(read->getMaterial(0, first.put()), ZUtils::kSuccess);
        ASSERT_EQ(read->getMaterial(1, second.put()), ZUtils::kSuccess);
        EXPECT_EQ(first->getTypeId(), 2);
        EXPECT_EQ(second->getTypeCoverage(), 0.5f);
        // The fallbacks are looked up with the material that was read, not with the source's sand,
        // as the copy has material objects of its own.
        ASSERT_EQ(read->getFallback(second.get(), 0, fallback.put()), ZUtils::kSuccess);
        EXPECT_EQ(fallback->getTypeId(), 2);
        // A freshly read object builds its states at the first apply.
        ASSERT_EQ(read->apply(device.get()), ZUtils::kSuccess);
        EXPECT_EQ(presentTypes(), (std::vector<int32_t>{2, 4}));
    }
}

} // namespace
