// The clickable: the marker's label follows the name, the frame follows the node (the
// parent's for a dynamic clickable), world rays and distances meet the region in that
// frame, a dynamic clickable is dragged over its region, and the stored form keeps
// both names apart and reads the flag of dynamic clickables from version 2 only.
#include <gtest/gtest.h>

#include <string>

#include "ClickableTestSupport.h"
#include "zio/XMLCodec.h"
#include "ziotest/CodecRoundTrip.h"

namespace {

using namespace ClickableTest;

// Single clickables are set up through their interface and checked by what they give back: the
// label on a marker double, world distances and hits, the place of a dragged node, and the fields
// of a copy read from XML. The geometry rests on clickableOn's unit sphere, so an expected
// distance is the one to its centre less the radius in world units. Dragging and the stored flag
// both hinge on the dynamic state, which a new clickable does not have.
constexpr float kTolerance = 1e-4f;

void expectNear(const Vec3<float>& actual, const Vec3<float>& expected)
{
    EXPECT_NEAR(actual.x, expected.x, kTolerance);
    EXPECT_NEAR(actual.y, expected.y, kTolerance);
    EXPECT_NEAR(actual.z, expected.z, kTolerance);
}

// The position is relative to the parent: a child at its parent's origin reads (0, 0, 0) wherever
// the parent stands.
Vec3<float> positionOf(ZScene::Transform* transform)
{
    Vec3<float> position;
    transform->getPosition(position);
    return position;
}

TEST(ClickableTest, TheMarkerCarriesTheNameAsItsLabel)
{
    Ptr<HV::Clickable> clickable(HV::CClickable::kCLSID);
    auto marker = ZUtils::make<MarkerDouble>();
    clickable->setName("Mars");
    // With the name set first, the label must be handed over on attaching, while the rename below
    // has to reach a marker already attached.
    clickable->setMarker(marker.get());
    EXPECT_EQ(marker->label, "Mars");
    clickable->setName("Olympus Mons");
    EXPECT_EQ(marker->label, "Olympus Mons");
    EXPECT_STREQ(clickable->getName(), "Olympus Mons");

    Ptr<HV::Marker> held;
    clickable->getMarker(held.put());
    EXPECT_EQ(held.get(), static_cast<HV::Marker*>(marker.get()));
    clickable->setMarker(nullptr);
    // The pointer still holds the marker from the first call, so the null checked below has to
    // come from this one.
    clickable->getMarker(held.put());
    EXPECT_FALSE(held);
}

TEST(ClickableTest, RaysAndDistancesMeetTheRegionInTheFrameOfTheNode)
{
    Ptr<ZScene::Transform> node = placedAt(Vec3<float>(10.0f, 0.0f, 0.0f));
    Ptr<HV::Clickable> clickable = clickableOn(node.get(), symbol("place"));

    Vec3<float> position;
    ASSERT_EQ(clickable->getWorldPosition(position), ZUtils::kSuccess);
    expectNear(position, Vec3<float>(10.0f, 0.0f, 0.0f));
    Vec3<float> centre;
    ASSERT_EQ(clickable->getRegionWorldCenter(centre), ZUtils::kSuccess);
    expectNear(centre, Vec3<float>(10.0f, 0.0f, 0.0f));

    struct Case {
        Vec3<float> point;
        float distance;
    };
    // The region spans x = 9 to 11. A point inside is at distance 0, not a negative one; x = 13 is
    // 3 from the centre and so 2 from the surface, and y = -4 gives 4 - 1 = 3.
    for (const Case& c :
         {Case{{10.5f, 0.0f, 0.0f}, 0.0f}, Case{{13.0f, 0.0f, 0.0f}, 2.0f}, Case{{10.0f, -4.0f, 0.0f}, 3.0f}}) {
        EXPECT_NEAR(clickable->getDistance(c.point), c.distance, kTolerance) << c.point.x << " " << c.point.y;
    }
    EXPECT_NEAR(clickable->getRegionSurfaceRadius(Vec3<float>(0.0f, 0.0f, 0.0f)), 1.0f, kTolerance);
    EXPECT_NEAR(clickable->getNearBumperSurfaceRadius(Vec3<float>(0.0f, 0.0f, 0.0f)), 1.5f, kTolerance);

    float distance = 0.0f;
    // The ray is given by two points; along x it enters the sphere at 9, one radius before the
    // centre at 10.
    const ZMath::Rayf hits(Vec3<float>(0.0f, 0.0f, 0.0f), Vec3<float>(100.0f, 0.0f, 0.0f));
    ASSERT_EQ(clickable->intersectRay(hits, distance), ZUtils::kSuccess);
    EXPECT_NEAR(distance, 9.0f, kTolerance);
    const ZMath::Rayf misses(Vec3<float>(0.0f, 0.0f, 0.0f), Vec3<float>(0.0f, 100.0f, 0.0f));
    EXPECT_EQ(clickable->intersectRay(misses, distance), ZUtils::kFalse);

    Ptr<ZScene::Transform> moved = placedAt(Vec3<float>(0.0f, 0.0f, -5.0f));
    clickable->setNode(moved.get());
    ASSERT_EQ(clickable->getWorldPosition(position), ZUtils::kSuccess);
    expectNear(position, Vec3<float>(0.0f, 0.0f, -5.0f));
    EXPECT_NEAR(clickable->getDistance(Vec3<float>(0.0f, 0.0f, -5.0f)), 0.0f, kTolerance);
}

// A ray's distance to the region is the world's, whatever the frame's scale: picks
// compare it across clickables of differently scaled frames and with markers.
TEST(ClickableTest, ARaysDistanceIsTheWorldsInAScaledFrame)
{
    for (const float scale : {1.0f, 4.0f, 100.0f}) {
        SCOPED_TRACE(scale);
        Ptr<ZScene::Transform> node = placedAt(Vec3<float>(0.0f, 0.0f, 0.0f));
        node->setScale(Vec3<float>(scale, scale, scale));
        ZScene::UpdateState scaled;
        // The update after setScale lets the node's world matrix take up the scale before the ray
        // is tested.
        node->update(nullptr, scaled, 0);
        Ptr<HV::Clickable> clickable = clickableOn(node.get(), symbol("place"));
        float distance = 0.0f;
        const ZMath::Rayf ray(Vec3<float>(-500.0f, 0.0f, 0.0f), Vec3<float>(500.0f, 0.0f, 0.0f));
        ASSERT_EQ(clickable->intersectRay(ray, distance), ZUtils::kSuccess);
        // The world radius equals the scale, so 499, 496 and 400 are expected. Measured inside the
        // frame, scale 100 would give 5 - 1 = 4 instead. The tolerance comes to 0.5, wider than
        // elsewhere, for coordinates of this size.
        EXPECT_NEAR(distance, 500.0f - scale, 1e-3f * 500.0f);
    }
}

TEST(ClickableTest, OnlyADynamicClickableIsDraggedOverItsRegion)
{
    Ptr<ZScene::Transform> parent = placedAt(Vec3<float>(0.0f, 0.0f, 20.0f));
    Ptr<ZScene::Transform> node = placedAt(Vec3<float>(0.0f, 0.0f, 0.0f), parent.get());
    Ptr<HV::Clickable> clickable = clickableOn(node.get(), symbol("place"));
    // Down the y axis onto the top of the unit sphere around the parent.
    const ZMath::Rayf ray(Vec3<float>(0.0f, 10.0f, 20.0f), Vec3<float>(0.0f, -10.0f, 20.0f));

    // Nothing has set the dynamic flag yet, so the drag is refused and the node keeps its place.
    EXPECT_EQ(clickable->trackRay(ray), ZUtils::kFailure);
    expectNear(positionOf(node.get()), Vec3<float>(0.0f, 0.0f, 0.0f));
    EXPECT_FALSE(clickable->isDynamic());

    clickable->setDynamic(true);
    EXPECT_TRUE(clickable->isDynamic());
    EXPECT_TRUE(clickable->isRayTracking());
    ASSERT_EQ(clickable->trackRay(ray), ZUtils::kSuccess);
    // The hit at world (0, 1, 20) becomes (0, 1, 0) because the node's position counts from its
    // parent at z = 20. The region stays around the parent, so a drag does not carry along the
    // surface it runs on.
    expectNear(positionOf(node.get()), Vec3<float>(0.0f, 1.0f, 0.0f));

    // At x = 5 the ray passes outside the unit sphere; a failed drag must leave the node at its
    // last place, not reset it.
    const ZMath::Rayf misses(Vec3<float>(5.0f, 10.0f, 20.0f), Vec3<float>(5.0f, -10.0f, 20.0f));
    EXPECT_TRUE(ZUtils::failed(clickable->trackRay(misses)));
    expectNear(positionOf(node.get()), Vec3<float>(0.0f, 1.0f, 0.0f));
}

TEST(ClickableTest, TheStoredFormKeepsBothNamesAndTheDynamicFlag)
{
    Ptr<HV::Clickable> clickable = clickableOn(placedAt(Vec3<float>(1.0f, 2.0f, 3.0f)).get(), symbol("crater"));
    clickable->setName("Tycho");
    clickable->setSecondName("");
    clickable->setFarBumperDistance(900.0f);
    clickable->setReorientDistance(120.0f);
    clickable->setYLimitEnabled(true);
    clickable->setDynamic(true);
    auto marker = ZUtils::make<MarkerDouble>();

    std::string bytes;
    Ptr<ZIO::Persistent> stored;
    stored.query(clickable.get());
    Ptr<ZIO::Persistent> copy = ZIOTest::roundTrip(stored.get(), ZIO::CXMLCodec::kCLSID, &bytes);
    ASSERT_TRUE(copy) << bytes;
    Ptr<HV::Clickable> read;
    read.query(copy.get());
    EXPECT_STREQ(read->getName(), "Tycho");
    EXPECT_STREQ(read->getSecondName(), "");
    EXPECT_EQ(read->getClickableClass(), symbol("crater"));
    EXPECT_EQ(read->getFarBumperDistance(), 900.0f);
    EXPECT_EQ(read->getReorientDistance(), 120.0f);
    EXPECT_TRUE(read->isYLimitEnabled());
    EXPECT_TRUE(read->isRayTracking());
    Ptr<ZScene::Node> node;
    read->getNode(node.put());
    EXPECT_TRUE(node);
    Ptr<HV::Shape> region;
    read->getRegion(region.put());
    EXPECT_TRUE(region);
    EXPECT_LT(bytes.find("y_limit_enabled"), bytes.find("dynamic"));

    // A second name stored first would come back as the name.
    clickable->setSecondName("second");
    copy = ZIOTest::roundTrip(stored.get(), ZIO::CXMLCodec::kCLSID);
    read.query(copy.get());
    EXPECT_STREQ(read->getName(), "Tycho");
    EXPECT_STREQ(read->getSecondName(), "second");
}

TEST(ClickableTest, VersionsUpToTwoAreReadAndOnlyTwoHoldsTheDynamicFlag)
{
    Ptr<HV::Clickable> written = clickableOn(placedAt(Vec3<float>(0.0f, 0.0f, 0.0f)).get(), symbol("crater"));
    // Set on the writer, so that a flag read as false comes from the version and not from the
    // value written.
    written->setDynamic(true);
    Ptr<ZIO::Persistent> writer;
    writer.query(written.get());

    struct Case {
        uint32_t version;
        ZUtils::Result result;
        bool dynamic;
    };
    for (const Case& c : {Case{0, ZUtils::kSuccess, false}, Case{1, ZUtils::kSuccess, false},
                          Case{2, ZUtils::kSuccess, true}, Case{3, ZUtils::kFailure, false}}) {
        const std::string bytes = ZIOTest::writeFields(ZIO::CXMLCodec::kCLSID, [&](ZIO::Codec* codec) {
            // Here persist is called directly, so the test opens and closes the group itself,
            // under the same name for writing and reading.
            codec->beginGroup("clickable");
            // Version 3 is tried on the reader alone; its data is written as version 2, so the
            // refusal checked is the reader's.
            writer->persist(codec, c.version == 3 ? 2 : c.version);
            return codec->endGroup("clickable");
        });
        Ptr<HV::Clickable> read(HV::CClickable::kCLSID);
        Ptr<ZIO::Persistent> reader;
        reader.query(read.get());
        ZUtils::Result result = ZUtils::kSuccess;
        ZIOTest::readFields(ZIO::CXMLCodec::kCLSID, bytes, [&](ZIO::Codec* codec) {
            codec->beginGroup("clickable");
            // The result leaves the lambda by reference while the lambda itself returns success,
            // so the expected refusal of version 3 stays a value to compare.
            result = reader->persist(codec, c.version);
            return ZUtils::kSuccess;
        });
        EXPECT_EQ(result, c.result) << "version " << c.version;
        EXPECT_EQ(read->isRayTracking(), c.dynamic) << "version " << c.version;
    }
}

TEST(ClickableTest, ALoadedClickableGivesItsMarkerTheLabel)
{
    Ptr<HV::Clickable> clickable(HV::CClickable::kCLSID);
    auto marker = ZUtils::make<MarkerDouble>();
    clickable->setName("Io");
    clickable->setMarker(marker.get());
    // Attaching has already put the name on the label; after clearing it, the text checked below
    // can only come from onLoaded.
    marker->label.clear();
    Ptr<ZIO::Persistent> stored;
    stored.query(clickable.get());
    EXPECT_EQ(stored->onLoaded(), ZUtils::kSuccess);
    EXPECT_EQ(marker->label, "Io");
}

} // namespace
