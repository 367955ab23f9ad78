// The dinosaur: its stored form and species, its attributes, the bodies it knows, the
// turn blend, what it refuses, the choice of the next animation with the resting
// variants, and its registration in the bins when it goes.
#include <gtest/gtest.h>

#include <set>

#include "DinosaurImpl.h"
#include "zio/XMLCodec.h"
#include "ziotest/CodecRoundTrip.h"
#include "zscene/Transform.h"
#include "zshell/Attribute.h"

namespace {

using Vec3f = ZMath::Vec3<float>;
using ZUtils::Ptr;

// The notification value that makes a dinosaur pick its next animation; the tests below also send
// 0x40002, which leaves the current entry alone.
constexpr uint32_t kAnimationEnd = 0x40001;

// Holds one new dinosaur: creature.dinosaur reaches the public interface, creature-> the
// implementation behind it. The static cast is valid only while kCLSID creates a DinosaurImpl. The
// reference goes with the Creature, which the bin test relies on.
struct Creature {
    Ptr<HV::Dinosaur> dinosaur{HV::CDinosaur::kCLSID};
    HV::DinosaurImpl* operator->() const { return static_cast<HV::DinosaurImpl*>(dinosaur.get()); }
};

TEST(Dinosaur, StoredTypeChoosesSpeciesAndFeet)
{
    struct Case {
        uint32_t type;
        const char* species;
        uint32_t feet;
    };
    // Another type leaves the species of a new dinosaur as it was.
    const Case cases[] = {{HV::kGastonia, "gastonia", 4}, {HV::kAcrocanth, "acrocanth", 2}, {7, "gastonia", 2}};
    // Type 7 shows the two fallbacks differ: an unknown type keeps the species a new dinosaur has,
    // yet counts two feet, not the gastonia's four.
    for (const Case& c : cases) {
        Creature original;
        // Writing dinoType directly does not touch the original's species, so "acrocanth" on the
        // copy can only come from reading the stored type.
        original->behaviour().dinoType = c.type;
        original->behaviour().dinoState = HV::kResting;
        // 4.5, 0.25 and the whole numbers of the scale are exact in binary and short in decimal,
        // so exact comparison is fair after a trip through text.
        original->behaviour().speedMax = 4.5f;
        original->behaviour().acceleration = 0.25f;
        original->behaviour().bodyScale = Vec3f(1.0f, 2.0f, 3.0f);
        Ptr<ZIO::Persistent> stored;
        ASSERT_TRUE(ZUtils::succeeded(stored.query(original.dinosaur.get())));
        Ptr<ZIO::Persistent> copy = ZIOTest::roundTrip(stored.get(), ZIO::CXMLCodec::kCLSID);
        ASSERT_TRUE(copy);
        Ptr<HV::Dinosaur> dinosaur;
        ASSERT_TRUE(ZUtils::succeeded(dinosaur.query(copy.get())));
        auto* read = static_cast<HV::DinosaurImpl*>(dinosaur.get());
        EXPECT_EQ(read->behaviour().dinoType, c.type);
        EXPECT_STREQ(read->species().utf8(), c.species);
        EXPECT_EQ(read->footCount(), c.feet);
        EXPECT_EQ(read->behaviour().dinoState, HV::kResting);
        EXPECT_EQ(read->behaviour().speedMax, 4.5f);
        EXPECT_EQ(read->behaviour().acceleration, 0.25f);
        EXPECT_EQ(read->behaviour().bodyScale, Vec3f(1.0f, 2.0f, 3.0f));
    }
}

// A home radius is stored as the stored attribute bound to it: a copy read back (and
// told it was loaded) pulls the same radius; a new dinosaur keeps the built-in pen.
TEST(Dinosaur, KeepsAHomeRadiusBoundToAStoredAttribute)
{
    EXPECT_EQ(Creature()->behaviour().homeRadius, 0.0f);
    Creature original;
    Ptr<ZShell::AttributeProvider> attributes;
    ASSERT_TRUE(ZUtils::succeeded(attributes.query(original.dinosaur.get())));
    Ptr<ZShell::Attribute> home;
    ASSERT_EQ(attributes->getAttribute(HV::kAttrHomeRadius, 0, home.put()), ZUtils::kSuccess);
    ZShell::CAttribute radius;
    ASSERT_EQ(radius->setFloat(1200.0f), ZUtils::kSuccess);
    // The generator is only the source; the member is checked after update(), which pulls the 1200
    // through the binding.
    ASSERT_EQ(home->setGenerator(radius.get()), ZUtils::kSuccess);
    ASSERT_EQ(home->update(), ZUtils::kSuccess);
    EXPECT_EQ(original->behaviour().homeRadius, 1200.0f);

    Ptr<ZIO::Persistent> stored;
    ASSERT_TRUE(ZUtils::succeeded(stored.query(original.dinosaur.get())));
    Ptr<ZIO::Persistent> copy = ZIOTest::roundTrip(stored.get(), ZIO::CXMLCodec::kCLSID);
    ASSERT_TRUE(copy);
    ASSERT_EQ(copy->onLoaded(), ZUtils::kSuccess);
    Ptr<ZShell::AttributeProvider> read;
    ASSERT_TRUE(ZUtils::succeeded(read.query(copy.get())));
    Ptr<ZShell::Attribute> readHome;
    ASSERT_EQ(read->getAttribute(HV::kAttrHomeRadius, 0, readHome.put()), ZUtils::kSuccess);
    // Checked before the value, so that the 1200 below is known to come through a restored binding
    // and not from a bare stored number.
    EXPECT_TRUE(readHome->hasGenerator());
    ASSERT_EQ(readHome->update(), ZUtils::kSuccess);
    Ptr<HV::Dinosaur> dinosaur;
    ASSERT_TRUE(ZUtils::succeeded(dinosaur.query(copy.get())));
    EXPECT_EQ(static_cast<HV::DinosaurImpl*>(dinosaur.get())->behaviour().homeRadius, 1200.0f);
}

TEST(Dinosaur, RefusesOtherStoredVersions)
{
    Creature creature;
    Ptr<ZIO::Persistent> stored;
    ASSERT_TRUE(ZUtils::succeeded(stored.query(creature.dinosaur.get())));
    // The null argument means the version has to be refused before anything is read or written
    // through it.
    for (uint32_t version : {0u, 2u})
        EXPECT_EQ(stored->persist(nullptr, version), ZUtils::kFailure);
}

TEST(Dinosaur, ExposesItsMembersAsAttributes)
{
    Creature creature;
    Ptr<ZShell::AttributeProvider> attributes;
    ASSERT_TRUE(ZUtils::succeeded(attributes.query(creature.dinosaur.get())));
    struct Case {
        uint32_t id;
        float value;
        // The field the attribute must write to; an attribute wired to a different member fails
        // the comparison even though setFloat succeeds.
        float HV::DinosaurBehaviour::*member;
    };
    const Case floats[] = {{HV::kAttrSpeedMax, 5.0f, &HV::DinosaurBehaviour::speedMax},
                           {HV::kAttrSpeedAmbleLimit, 0.4f, &HV::DinosaurBehaviour::speedAmbleLimit},
                           {HV::kAttrSpeed, 1.5f, &HV::DinosaurBehaviour::speed},
                           {HV::kAttrTurnRate, -0.5f, &HV::DinosaurBehaviour::turnRate},
                           {HV::kAttrAcceleration, 0.3f, &HV::DinosaurBehaviour::acceleration},
                           {HV::kAttrDeceleration, 0.7f, &HV::DinosaurBehaviour::deceleration}};
    for (const Case& c : floats) {
        Ptr<ZShell::Attribute> attribute;
        ASSERT_EQ(attributes->getAttribute(c.id, 0, attribute.put()), ZUtils::kSuccess) << std::hex << c.id;
        EXPECT_EQ(attribute->setFloat(c.value), ZUtils::kSuccess);
        EXPECT_EQ(creature->behaviour().*c.member, c.value);
    }
    Ptr<ZShell::Attribute> type;
    ASSERT_EQ(attributes->getAttribute(HV::kAttrDinoType, 0, type.put()), ZUtils::kSuccess);
    // The other direction: the attribute was fetched before the member changed, so it has to read
    // the live member and not a value copied at fetch time.
    creature->behaviour().dinoType = HV::kAcrocanth;
    EXPECT_EQ(type->getInt(), 1);
    Ptr<ZShell::Attribute> heading;
    ASSERT_EQ(attributes->getAttribute(HV::kAttrHeading, 0, heading.put()), ZUtils::kSuccess);
    Vec3f read;
    heading->getVec3f(read);
    EXPECT_EQ(read, creature->behaviour().heading);
    Ptr<ZShell::Attribute> world;
    ASSERT_EQ(attributes->getAttribute(ZScene::kAttrWorldMatrix, 0, world.put()), ZUtils::kSuccess);
    // The world matrix can be fetched as an attribute but refuses to be set from outside.
    EXPECT_TRUE(ZUtils::failed(world->setMatrix4f(ZMath::Matrix4f::identity)));
}

TEST(Dinosaur, KnowsTwoBodies)
{
    struct Case {
        const char* body;
        uint32_t type;
        const char* species;
        uint32_t feet;
    };
    // With no database open no assets are found or made: the species is still taken.
    const Case cases[] = {{"gastonia_1", HV::kGastonia, "gastonia", 4},
                          {"acrocanth_1", HV::kAcrocanth, "acrocanth", 2}};
    // setBody reports failure for want of assets, yet type, species, feet and state have all
    // changed: they are taken regardless of the asset result. Callers cannot read kFailure as
    // "nothing changed".
    for (const Case& c : cases) {
        Creature creature;
        // Starting from resting makes the kMoving below evidence that setBody resets the state.
        creature->behaviour().dinoState = HV::kResting;
        EXPECT_EQ(creature.dinosaur->setBody(c.body), ZUtils::kFailure);
        EXPECT_EQ(creature->behaviour().dinoType, c.type);
        EXPECT_EQ(creature->behaviour().dinoState, HV::kMoving);
        EXPECT_STREQ(creature->species().utf8(), c.species);
        EXPECT_EQ(creature->footCount(), c.feet);
    }
    Creature stranger;
    // Type and species disagree on purpose. Falling back to a gastonia would change the type, and
    // deriving the species anew from the type would give "acrocanth"; an unknown body must do
    // neither.
    stranger->behaviour().dinoType = HV::kAcrocanth;
    EXPECT_EQ(stranger.dinosaur->setBody("trex_1"), ZUtils::kFailure);
    EXPECT_EQ(stranger->behaviour().dinoType, HV::kAcrocanth);
    EXPECT_STREQ(stranger->species().utf8(), "gastonia");
}

TEST(Dinosaur, TurnBlendSetsWalkAndRunTogether)
{
    Creature creature;
    EXPECT_EQ(creature.dinosaur->setTurnBlend(0.75f), ZUtils::kSuccess);
    EXPECT_EQ(creature.dinosaur->getTurnBlend(), 0.75f);
    // Entry 1 is the one a running gastonia plays, so the single call has to reach the run entry
    // as well as the value getTurnBlend reports.
    EXPECT_EQ(creature->entryValue(1), 0.75f);
}

TEST(Dinosaur, CannotBeClonedNorDrawnBeforeItWasNear)
{
    Creature creature;
    Ptr<ZScene::Cloneable> cloneable;
    ASSERT_TRUE(ZUtils::succeeded(cloneable.query(creature.dinosaur.get())));
    Ptr<ZUtils::Unknown> copy;
    EXPECT_EQ(cloneable->clone(nullptr, copy.put()), ZUtils::kNotImplemented);
    Ptr<ZRender::Renderable> renderable;
    ASSERT_TRUE(ZUtils::succeeded(renderable.query(creature.dinosaur.get())));
    // With every pointer null, the call has to return kFalse before using any of them.
    EXPECT_EQ(renderable->scheduleRender(nullptr, nullptr, nullptr, nullptr, 0), ZUtils::kFalse);
    EXPECT_FALSE(creature.dinosaur->isVisible());
}

TEST(Dinosaur, ChoosesTheNextAnimationAtAnAnimationsEnd)
{
    struct Case {
        const char* what;
        uint32_t type;
        uint32_t state;
        float speed;
        uint32_t entry;
    };
    // Entry numbers depend on the species: rest is 3 for a gastonia but 2 for an acrocanth.
    // Resting wins over speed, and the run comparison is strict. The first two rows lean on the
    // default speedMax and runFraction, so changing either default moves the 1.2 boundary.
    const Case cases[] = {
        {"a gastonia at exactly the run fraction walks", HV::kGastonia, HV::kMoving, 1.2f, 0},
        {"a gastonia above it runs", HV::kGastonia, HV::kMoving, 1.21f, 1},
        {"a resting gastonia rests", HV::kGastonia, HV::kResting, 3.0f, 3},
        {"an acrocanth walks at any speed", HV::kAcrocanth, HV::kMoving, 3.0f, 0},
        {"a resting acrocanth rests", HV::kAcrocanth, HV::kResting, 0.0f, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Creature creature;
        creature->behaviour().dinoType = c.type;
        creature->behaviour().dinoState = c.state;
        creature->behaviour().speed = c.speed;
        // Any choice made on this other notification would show in the running and resting rows,
        // whose expected entry is not 0.
        creature->animatorStateChanged(nullptr, 0x40002);
        EXPECT_EQ(creature->currentEntry(), 0u);
        creature->animatorStateChanged(nullptr, kAnimationEnd);
        EXPECT_EQ(creature->currentEntry(), c.entry);
        HV::Gait expected;
        // forEntry leaves its output untouched when it has no table, so a failure must stop the
        // test before the comparison.
        ASSERT_TRUE(HV::Gait::forEntry(c.type, c.entry, expected));
        for (uint32_t foot = 0; foot < HV::kMaxFeet; ++foot)
            EXPECT_EQ(creature->gait().start[foot], expected.start[foot]);
    }
}

TEST(Dinosaur, ARestingAcrocanthMixesItsRestVariantsAnewEachCycle)
{
    Creature creature;
    creature->behaviour().dinoType = HV::kAcrocanth;
    creature->behaviour().dinoState = HV::kResting;
    std::set<float> mixes;
    for (int cycle = 0; cycle < 100; ++cycle) {
        creature->animatorStateChanged(nullptr, kAnimationEnd);
        // Entry 2 is the acrocanth's rest, and its value is the mix between the variants, redrawn
        // at each animation end.
        const float mix = creature->entryValue(2);
        EXPECT_GE(mix, 0.0f);
        EXPECT_LE(mix, 1.0f);
        mixes.insert(mix);
    }
    // Leaves room for chance repeats but not for a coarse or stuck source: 256 equally likely
    // steps would give only about 83 different values in 100 draws.
    EXPECT_GT(mixes.size(), 90u);
}

TEST(Dinosaur, LeavesItsBinWhenItGoes)
{
    // The manager is shared by the whole process, so a dinosaur left registered here by another
    // test would upset the counts.
    Ptr<HV::BinManager> bins(HV::CBinManager::kCLSID);
    // Bins are 1000 units wide: column 12.345 + 30 gives 42, row -6.789 + 90 gives 83, so the bin
    // is 83 * 60 + 42 = 5022. A radius of 10 stays inside that one bin.
    const Vec3f at(12345.0f, 0.0f, -6789.0f);
    auto count = [&] {
        Ptr<ZUtils::UnknownCollector> found;
        EXPECT_EQ(bins->query(&at, 10.0f, found.put()), ZUtils::kSuccess);
        return found->remaining();
    };
    {
        Creature creature;
        creature->behaviour().position = at;
        creature->place();
        EXPECT_EQ(creature->bin(), bins->getBin(&at));
        EXPECT_EQ(count(), 1u);
        // Moving on within the bin keeps the one registration.
        creature->behaviour().position = at + Vec3f(1.0f, 0.0f, 1.0f);
        // The bins accept duplicates, so place() must not simply add again: that would make the
        // count 2.
        creature->place();
        EXPECT_EQ(count(), 1u);
    }
    // The Creature held the last reference, so the dinosaur has been destroyed and has to have
    // taken itself out of the bin.
    EXPECT_EQ(count(), 0u);
}

} // namespace
