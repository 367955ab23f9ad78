// The placeholder: a private copy of its original per placeholder, placed by the
// placeholder's parent link, standing in the container while the placeholder is active,
// answering rays on the placeholder's behalf, and storage of the original.
#include <gtest/gtest.h>

#include "SceneTestSupport.h"
#include "zio/XMLCodec.h"
#include "zscene/ContainerOf.h"
#include "zscene/Intersection.h"
#include "zscene/Placeholder.h"
#include "zscene/Region.h"
#include "zscene/Zone.h"
#include "zstore/Database.h"
#include "zstore/DatabaseManager.h"
#include "zstore/Storable.h"
#include "zstoretest/MemoryDatabase.h"
#include "ztest/LogRecorder.h"
#include "ztest/Queried.h"
#include "ztest/TestSupport.h"

namespace {

using ZTest::as;
using ZUtils::Ptr;

// Gives null both for an object that cannot be stored and for one that lies in no database, so
// callers test the pointer.
Ptr<ZStore::Database> databaseOf(ZUtils::Unknown* object)
{
    Ptr<ZStore::Database> database;
    auto stored = as<ZStore::Storable>(object);
    if (stored)
        stored->getDatabase(database.put());
    return database;
}

struct PlaceholderTest : ::testing::Test {
    void SetUp() override
    {
        source = ZStoreTest::openMemoryDatabase();
        ASSERT_TRUE(source);
        // The original has to live in a database, because only stored objects are copied into
        // instances.
        ASSERT_EQ(source->createObject(0, "rock", ZScene::CRegion::kCLSID, ZScene::Region::kIID, original.putVoid()),
                  ZUtils::kSuccess);
        original->setBox(ZMath::Box3f(0, 0, 0, 1, 1, 1));
        // Moves the mount to x 10, so the unit box of an instance ends up at 10 to 11, well away
        // from the original at 0 to 1.
        SceneTest::placedOf(mount.get())->world.setPosition(ZMath::Vec3<float>(10, 0, 0));
    }

    // A placeholder of the original, hung on the mount.
    Ptr<ZScene::Placeholder> place()
    {
        auto placeholder = ZTest::create<ZScene::Placeholder>(ZScene::CPlaceholder::kCLSID);
        EXPECT_EQ(placeholder->setInput(ZScene::kAttrWorldMatrix, 0, mount.get(), ZScene::kAttrWorldMatrix, 0),
                  ZUtils::kSuccess);
        // The instance is there as soon as the original is set: several tests ask for it without
        // activating the placeholder.
        EXPECT_EQ(placeholder->setOriginal(original.get()), ZUtils::kSuccess);
        return placeholder;
    }

    // The pointer stays null if the placeholder has no instance, because getInstance then succeeds
    // without writing its output.
    static Ptr<ZScene::Node> instanceOf(ZScene::Placeholder* placeholder)
    {
        Ptr<ZScene::Node> instance;
        placeholder->getInstance(instance.put());
        return instance;
    }

    Ptr<ZStore::Database> source;
    Ptr<ZScene::Region> original;
    Ptr<ZScene::Node> mount = SceneTest::makePlaced(1);
};

TEST_F(PlaceholderTest, WithoutOriginalItHasNoInstanceAndAnswersNothing)
{
    auto placeholder = ZTest::create<ZScene::Placeholder>(ZScene::CPlaceholder::kCLSID);
    // A made-up address that is only compared and never followed. With null one could not tell an
    // output left alone from one that was cleared.
    auto* untouched = reinterpret_cast<ZScene::Node*>(uintptr_t(0x10));
    ZScene::Node* out = untouched;
    EXPECT_EQ(placeholder->getInstance(&out), ZUtils::kSuccess);
    EXPECT_EQ(out, untouched);
    EXPECT_EQ(placeholder->getOriginal(&out), ZUtils::kSuccess);
    EXPECT_EQ(out, untouched);
    // An empty placeholder must survive activation. The box, the ray and the clone are asked while
    // it is active, and each answers that there is nothing.
    placeholder->activate();
    ZMath::Box3f box;
    ZMath::Matrix4f matrix;
    EXPECT_EQ(placeholder->getBoundingBox(box, matrix), ZUtils::kNotImplemented);
    Ptr<ZScene::Intersection> hit;
    EXPECT_EQ(as<ZScene::Intersectable>(placeholder.get())
                  ->intersect(ZMath::Rayf({0, 0, -5}, {0, 0, 5}), 1, nullptr, hit.put()),
              ZUtils::kFalse);
    Ptr<ZUtils::Unknown> copy;
    EXPECT_EQ(as<ZScene::Cloneable>(placeholder.get())->clone(nullptr, copy.put()), ZUtils::kNotImplemented);
    placeholder->deactivate();
}

TEST_F(PlaceholderTest, EachPlaceholderCopiesTheOriginalIntoItsOwnDatabase)
{
    auto first = place();
    auto second = place();
    auto one = instanceOf(first.get());
    auto two = instanceOf(second.get());
    ASSERT_TRUE(one && two);
    EXPECT_NE(one.get(), two.get());
    EXPECT_NE(one.get(), as<ZScene::Node>(original.get()).get());
    auto oneDatabase = databaseOf(one.get());
    auto twoDatabase = databaseOf(two.get());
    ASSERT_TRUE(oneDatabase && twoDatabase);
    // Separate databases keep the copies apart, so that an object in one cannot be mistaken for
    // its twin in the other.
    EXPECT_NE(oneDatabase.get(), twoDatabase.get());
    EXPECT_NE(oneDatabase.get(), source.get());
    // The copies are independent of the original and of each other.
    original->setBox(ZMath::Box3f(0, 0, 0, 3, 3, 3));
    ZMath::Box3f box;
    as<ZScene::Region>(one.get())->getBox(box);
    EXPECT_TRUE(box == ZMath::Box3f(0, 0, 0, 1, 1, 1));
    Ptr<ZScene::Node> back;
    ASSERT_EQ(first->getOriginal(back.put()), ZUtils::kSuccess);
    // The placeholder hands back the original itself, not the copy it made from it.
    EXPECT_EQ(back.get(), as<ZScene::Node>(original.get()).get());
}

TEST_F(PlaceholderTest, TheInstanceStandsInTheZoneWhileActiveAndFollowsTheMount)
{
    auto zone = ZTest::create<ZScene::Zone>(ZScene::CZone::kCLSID);
    auto placeholder = place();
    ASSERT_EQ(zone->addNode(mount.get()), ZUtils::kSuccess);
    ASSERT_EQ(zone->addNode(placeholder.get()), ZUtils::kSuccess);
    zone->activate();
    auto instance = instanceOf(placeholder.get());
    ASSERT_TRUE(instance);
    // Only the placeholder was added to the zone. Its activation, through the zone, is what put
    // the instance there.
    EXPECT_EQ(ZScene::containerOf(instance.get()).get(), static_cast<ZScene::Container*>(zone.get()));

    ZScene::UpdateState state;
    placeholder->update(nullptr, state, 0);
    ASSERT_TRUE(state.hasBox);
    // The update reports the box in world space: the unit box moved by the mount's 10 along x.
    EXPECT_TRUE(state.box == ZMath::Box3f(10, 0, 0, 11, 1, 1));
    SceneTest::placedOf(mount.get())->world.setPosition(ZMath::Vec3<float>(0, 5, 0));
    ZMath::Box3f box;
    ZMath::Matrix4f matrix;
    // The mount has moved without an update in between. The box comes back in local space together
    // with the mount's present matrix, so the move shows at once.
    ASSERT_EQ(placeholder->getBoundingBox(box, matrix), ZUtils::kSuccess);
    EXPECT_TRUE(box == ZMath::Box3f(0, 0, 0, 1, 1, 1));
    EXPECT_TRUE(matrix.position() == ZMath::Vec3<float>(0, 5, 0));

    // The last deactivation takes the instance out; the placeholder keeps it and puts
    // it back at the next activation.
    zone->deactivate();
    EXPECT_FALSE(ZScene::containerOf(instance.get()));
    // The same object and not a fresh copy, so a pointer to the instance stays good across
    // deactivation.
    EXPECT_EQ(instanceOf(placeholder.get()).get(), instance.get());
    zone->activate();
    EXPECT_EQ(ZScene::containerOf(instance.get()).get(), static_cast<ZScene::Container*>(zone.get()));
    zone->deactivate();
    // A new original replaces the instance at once.
    placeholder->setOriginal(as<ZScene::Node>(original.get()).get());
    // Setting the same original again still makes a new copy. The old instance is held by the
    // test, so its address cannot be reused and the comparison is reliable.
    EXPECT_NE(instanceOf(placeholder.get()).get(), instance.get());
    zone->removeNode(placeholder.get());
}

TEST_F(PlaceholderTest, AHitOnTheInstanceIsReportedAsAHitOnThePlaceholder)
{
    auto placeholder = place();
    Ptr<ZScene::Intersection> hit;
    auto target = as<ZScene::Intersectable>(placeholder.get());
    // The instance's box sits at x 10..11.
    ASSERT_EQ(target->intersect(ZMath::Rayf({10.5f, 0.5f, -5}, {10.5f, 0.5f, 5}), 1, nullptr, hit.put()),
              ZUtils::kSuccess);
    Ptr<ZUtils::Unknown> node;
    hit->getNode(node.put());
    // Both sides are first queried for Unknown, since one object can have several interface
    // pointers with different addresses. Only that common pointer tells whether two objects are
    // the same.
    EXPECT_EQ(as<ZUtils::Unknown>(node.get()).get(), as<ZUtils::Unknown>(placeholder.get()).get());
    Ptr<ZScene::Intersection> inner;
    // The outer hit names the placeholder, and the hit on the instance stays reachable inside it
    // for callers that need the real node.
    ASSERT_EQ(hit->getSubIntersection(inner.put()), ZUtils::kSuccess);
    ASSERT_TRUE(inner);
    Ptr<ZUtils::Unknown> innerNode;
    inner->getNode(innerNode.put());
    EXPECT_EQ(as<ZUtils::Unknown>(innerNode.get()).get(),
              as<ZUtils::Unknown>(instanceOf(placeholder.get()).get()).get());
    ZMath::Vec3<float> coord, innerCoord;
    hit->getCoord(coord);
    inner->getCoord(innerCoord);
    // Both hits give the same point, so a caller needs no conversion between the outer and the
    // inner one.
    EXPECT_TRUE(coord == innerCoord);
    Ptr<ZScene::Intersection> miss;
    // This ray would pass through the original's own place at 0 to 1. Missing shows that the
    // instance is tested where the mount puts it.
    EXPECT_EQ(target->intersect(ZMath::Rayf({0.5f, 0.5f, -5}, {0.5f, 0.5f, 5}), 1, nullptr, miss.put()),
              ZUtils::kFalse);
}

TEST_F(PlaceholderTest, StoresTheOriginalByReferenceOrInline)
{
    // A stored original travels as its ids; one in no database travels inline.
    auto loose = ZTest::create<ZScene::Region>(ZScene::CRegion::kCLSID);
    loose->setBox(ZMath::Box3f(0, 0, 0, 2, 2, 2));
    for (ZScene::Region* which : {original.get(), loose.get()}) {
        auto placeholder = ZTest::create<ZScene::Placeholder>(ZScene::CPlaceholder::kCLSID);
        placeholder->setOriginal(as<ZScene::Node>(which).get());
        auto read = SceneTest::roundTrip(as<ZIO::Persistent>(placeholder.get()).get(), ZIO::CXMLCodec::kCLSID);
        ASSERT_TRUE(read);
        auto copy = as<ZScene::Placeholder>(read.get());
        ASSERT_TRUE(copy);
        Ptr<ZScene::Node> back;
        ASSERT_EQ(copy->getOriginal(back.put()), ZUtils::kSuccess);
        ASSERT_TRUE(back);
        ZMath::Box3f box;
        as<ZScene::Region>(back.get())->getBox(box);
        ZMath::Box3f expected;
        which->getBox(expected);
        // The box is the only property compared, and it differs for the two originals: sides of 1
        // for the stored one and 2 for the loose one.
        EXPECT_TRUE(box == expected);
        // Read back, the placeholder makes its instance at its first activation; the
        // copier copies stored objects only, so an inline original gives none.
        EXPECT_FALSE(instanceOf(copy.get()));
        copy->activate();
        if (which == original.get()) {
            // Resolving the ids leads to the very object in the open database, not to a second one
            // with equal contents.
            EXPECT_EQ(back.get(), as<ZScene::Node>(original.get()).get());
            EXPECT_TRUE(instanceOf(copy.get()));
        } else {
            EXPECT_FALSE(instanceOf(copy.get()));
        }
        // Balances the activation, so the placeholder is released inactive in both rounds.
        copy->deactivate();
    }
}

TEST_F(PlaceholderTest, RefusesAnUnknownVersion)
{
    auto placeholder = ZTest::create<ZScene::Placeholder>(ZScene::CPlaceholder::kCLSID);
    ZTest::LogRecorder log;
    Ptr<ZIO::Codec> codec;
    ASSERT_EQ(codec.create(ZIO::CXMLCodec::kCLSID), ZUtils::kSuccess);
    // A real codec is passed, so the failure is down to version 2 and not to a missing codec. The
    // log line checked next confirms the reason.
    EXPECT_EQ(as<ZIO::Persistent>(placeholder.get())->persist(codec.get(), 2), ZUtils::kFailure);
    EXPECT_EQ(log.count("Version not supported"), 1u);
}

} // namespace
