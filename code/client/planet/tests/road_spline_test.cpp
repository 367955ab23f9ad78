// Road splines: a new road, sizing, end points and distances along the road, clipping
// to a rectangle as a table, the binding of a road's device states, and the stored
// form of every version.
#include <gtest/gtest.h>

#include <vector>

#include "PlanetDetailRoadSplineImpl.h"
#include "zio/BinaryCodec.h"
#include "zio/XMLCodec.h"
#include "ziotest/CodecRoundTrip.h"
#include "zscenetest/NullDevice.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"
#include "zutils/Symbol.h"

namespace {

using Point = ZMath::Vec3<float>;
using Road = HV::PlanetDetailRoadSplineImpl;
using ZUtils::Ptr;

// The sizing is checked with EXPECT because ASSERT can only be used in functions that return void,
// so a refused size is recorded and the road still comes back. It needs two or more points, as
// setPointCount refuses fewer.
Ptr<Road> roadThrough(const std::vector<Point>& points)
{
    auto road = ZTest::make<Road>(nullptr);
    EXPECT_EQ(road->setPointCount(uint32_t(points.size())), ZUtils::kSuccess);
    for (uint32_t i = 0; i < points.size(); ++i)
        road->setPoint(i, points[i]);
    return road;
}

// Takes the interface and not the implementation, so that it also reads clipped pieces and copies
// decoded from a store.
std::vector<Point> pointsOf(HV::PlanetDetailRoadSpline* road)
{
    std::vector<Point> points(road->getPointCount());
    for (uint32_t i = 0; i < points.size(); ++i)
        road->getPoint(i, &points[i]);
    return points;
}

TEST(RoadSpline, ANewRoadIsTwoMetresWideWithOneMarkedLaneAndNoPoints)
{
    Ptr<HV::PlanetDetailRoadSpline> road(HV::kPlanetDetailRoadSplineClass);
    ASSERT_TRUE(road);
    EXPECT_EQ(road->getRoadWidth(), 2.0f);
    EXPECT_EQ(road->getRoadFalloff(), 0.5f);
    EXPECT_EQ(road->getLaneCount(), 1u);
    EXPECT_TRUE(road->getCentreMarkings());
    EXPECT_TRUE(road->getEdgeMarkings());
    EXPECT_EQ(road->getParentStartDistance(), 0.0f);
    EXPECT_EQ(road->getPointCount(), 0u);
    EXPECT_EQ(road->getSegmentCount(), 0u);
    // With no segments to divide by, the average is 0 rather than a quotient.
    EXPECT_EQ(road->getAverageSegmentLength(), 0.0f);
    Point start, end;
    // Extrapolation needs a first and a last segment, so an empty road has no end points to give.
    EXPECT_EQ(road->getEndPoints(&start, &end), ZUtils::kFailure);
}

TEST(RoadSpline, PointsAreSizedOnceToTwoOrMore)
{
    auto road = ZTest::make<Road>(nullptr);
    // A single point makes no segment. The refused sizes do not use up the one sizing allowed: 3
    // is still accepted after them.
    EXPECT_EQ(road->setPointCount(1), ZUtils::kInvalidData);
    EXPECT_EQ(road->setPointCount(0), ZUtils::kInvalidData);
    EXPECT_EQ(road->setPointCount(3), ZUtils::kSuccess);
    // 4 would be a valid size for a new road; it is refused because the road already has its
    // points, and the count stays at 3.
    EXPECT_EQ(road->setPointCount(4), ZUtils::kInvalidData);
    EXPECT_EQ(road->getPointCount(), 3u);
    EXPECT_EQ(road->getSegmentCount(), 2u);
}

// The start is 2 x first - second and the end 2 x last - the one before it. In the second case y
// gives 2 x 0.5 - 0.75 = 0.25 and 2 x 0.75 - 0.5 = 1.0.
TEST(RoadSpline, EndPointsLieOneSegmentBeyondEachEnd)
{
    const struct {
        std::vector<Point> points;
        Point start, end;
        // One entry per point, starting at 0. In the last case the segments are 5, 0 and 1 long,
        // so a repeated point repeats its distance (0, 5, 5, 6) and still counts as a segment in
        // the average: 6 / 3 = 2.
        std::vector<float> distances;
        float average;
    } cases[] = {
        {{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, {-1, 0, 0}, {1, 2, 0}, {0, 1, 2}, 1.0f},
        {{{0.5f, 0.5f, 2}, {0.5f, 0.75f, 2}}, {0.5f, 0.25f, 2}, {0.5f, 1.0f, 2}, {0, 0.25f}, 0.25f},
        // The third component counts in the distances.
        {{{0, 0, 0}, {3, 0, 4}, {3, 0, 4}, {3, 1, 4}}, {-3, 0, -4}, {3, 2, 4}, {0, 5, 5, 6}, 2.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.points.size() << " points");
        auto road = roadThrough(c.points);
        Point start, end;
        ASSERT_EQ(road->getEndPoints(&start, &end), ZUtils::kSuccess);
        EXPECT_EQ(start, c.start);
        EXPECT_EQ(end, c.end);
        EXPECT_EQ(road->cumulativeDistances(), c.distances);
        EXPECT_FLOAT_EQ(road->getAverageSegmentLength(), c.average);
    }
    // End points set by hand replace the extrapolated ones.
    auto road = roadThrough(cases[0].points);
    // Without this call the road would answer (-1, 0, 0) and (1, 2, 0), as in the first case.
    road->setEndPoints({9, 9, 9}, {8, 8, 8});
    Point start, end;
    road->getEndPoints(&start, &end);
    EXPECT_EQ(start, Point(9, 9, 9));
    EXPECT_EQ(end, Point(8, 8, 8));
}

TEST(RoadSpline, ClippingToARectangleGivesThePiecesThatRunThroughIt)
{
    // The rectangle (0.25, 0.25) to (0.75, 0.75); a road 3 m wide with its falloff drawn
    // at 1 m a pixel into 100 x 100 pixels grows it by 0.5 x 3 / 100 = 0.015 on each
    // side. A point is in when it lies in the grown rectangle or the segment before it
    // meets it; a piece runs from one point before the first in to the first out.
    const float rect[4] = {0.25f, 0.25f, 0.75f, 0.75f};
    // The points of a piece are fractions of the ungrown rectangle, so those outside fall below 0
    // or above 1: x = 0.1 becomes (0.1 - 0.25) / 0.5 = -0.3. The parent start is the distance
    // along the road to the piece's first point, times the scale of 10 passed below, plus the
    // road's own 5: 0.1 x 10 + 5 = 6 in the first case.
    struct Piece {
        std::vector<Point> points;
        float parentStart;
    };
    // In the first case 0.9 still counts as in, because the segment from 0.5 to it meets the
    // rectangle, so the piece ends at 1.0. The margin case lies at x = 0.24, outside 0.25 but
    // inside the grown edge at 0.235. The road passing by reaches y = 0.2 at most and stays below
    // that edge.
    const struct {
        const char* what;
        std::vector<Point> points;
        std::vector<Piece> pieces;
    } cases[] = {
        {"crossing once: from one point before the first inside to the first outside",
         {{0.0f, 0.5f, 7}, {0.1f, 0.5f, 7}, {0.5f, 0.5f, 7}, {0.9f, 0.5f, 7}, {1.0f, 0.5f, 7}},
         {{{{-0.3f, 0.5f, 7}, {0.5f, 0.5f, 7}, {1.3f, 0.5f, 7}, {1.5f, 0.5f, 7}}, 0.1f * 10.0f + 5.0f}}},
        {"a segment crossing with both ends outside",
         {{0.0f, 0.5f, 0}, {1.0f, 0.5f, 0}},
         {{{{-0.5f, 0.5f, 0}, {1.5f, 0.5f, 0}}, 5.0f}}},
        {"leaving and coming back: two pieces sharing the point between",
         {{0.5f, 0.3f, 0}, {0.5f, 0.0f, 0}, {0.6f, 0.0f, 0}, {0.6f, 0.3f, 0}},
         {{{{0.5f, 0.1f, 0}, {0.5f, -0.5f, 0}, {0.7f, -0.5f, 0}}, 5.0f},
          {{{0.7f, -0.5f, 0}, {0.7f, 0.1f, 0}}, 0.4f * 10.0f + 5.0f}}},
        {"ending inside",
         {{0.0f, 0.0f, 0}, {0.1f, 0.1f, 0}, {0.5f, 0.5f, 0}},
         {{{{-0.3f, -0.3f, 0}, {0.5f, 0.5f, 0}}, 0.14142136f * 10.0f + 5.0f}}},
        {"within the margin only",
         {{0.24f, 0.0f, 0}, {0.24f, 1.0f, 0}},
         {{{{-0.02f, -0.5f, 0}, {-0.02f, 1.5f, 0}}, 5.0f}}},
        {"passing by", {{0.0f, 0.0f, 0}, {1.0f, 0.2f, 0}, {1.0f, 0.0f, 0}}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto road = roadThrough(c.points);
        // Width and falloff add up to 2 + 2 x 0.5 = 3 m, the width the margin is worked out from.
        // The lane count, centre markings and parent start differ from a new road's, so a piece
        // that did not take them over would show.
        road->setRoadWidth(2.0f);
        road->setRoadFalloff(0.5f);
        road->setLaneCount(3);
        road->setCentreMarkings(false);
        road->setParentStartDistance(5.0f);
        Ptr<ZUtils::UnknownCollector> pieces;
        const ZUtils::Result result = road->clipToRect(rect, 1.0f, 100, 100, 10.0f, pieces.put());
        // A road that misses the rectangle gives a failure and no collector, not an empty one, so
        // there is nothing to walk through.
        if (c.pieces.empty()) {
            EXPECT_EQ(result, ZUtils::kFailure);
            EXPECT_FALSE(pieces);
            continue;
        }
        ASSERT_EQ(result, ZUtils::kSuccess);
        ASSERT_TRUE(pieces);
        pieces->reset();
        // The pieces are expected in the order in which the road runs through them.
        for (const Piece& expected : c.pieces) {
            ZUtils::Unknown* item = nullptr;
            uint32_t fetched = 0;
            ASSERT_EQ(pieces->next(1, &item, &fetched), ZUtils::kSuccess);
            Ptr<ZUtils::Unknown> held;
            // The item's reference is handed to a holder at once, so that it is released on every
            // way out of the round, including an ASSERT that returns early.
            held.attach(item);
            Ptr<HV::PlanetDetailRoadSpline> piece;
            ASSERT_EQ(piece.query(item), ZUtils::kSuccess);
            const std::vector<Point> points = pointsOf(piece.get());
            // This has to stop the test on a mismatch, since the loop below indexes the expected
            // points by the number read.
            ASSERT_EQ(points.size(), expected.points.size());
            for (size_t i = 0; i < points.size(); ++i) {
                EXPECT_NEAR(points[i].x, expected.points[i].x, 1e-5f) << i;
                EXPECT_NEAR(points[i].y, expected.points[i].y, 1e-5f) << i;
                // Clipping rescales x and y only; z is passed on as it is and can be compared
                // exactly.
                EXPECT_EQ(points[i].z, expected.points[i].z) << i;
            }
            EXPECT_NEAR(piece->getParentStartDistance(), expected.parentStart, 1e-4f);
            EXPECT_EQ(piece->getRoadWidth(), 2.0f);
            EXPECT_EQ(piece->getLaneCount(), 3u);
            EXPECT_FALSE(piece->getCentreMarkings());
            EXPECT_TRUE(piece->getEdgeMarkings());
            // Its end points follow its own first and last segments.
            Point start, end;
            ASSERT_EQ(piece->getEndPoints(&start, &end), ZUtils::kSuccess);
            // The first piece of the table starts at 2 x -0.3 - 0.5 = -1.1, in the rectangle's
            // fractions like its points.
            EXPECT_NEAR(start.x, 2 * points[0].x - points[1].x, 1e-5f);
        }
        ZUtils::Unknown* extra = nullptr;
        uint32_t fetched = 0;
        pieces->next(1, &extra, &fetched);
        // The count tells that the collector is at its end; the result of next is not looked at.
        EXPECT_EQ(fetched, 0u) << "no further piece";
    }
}

// Binds roads to a null device and reads the states back from it. The states are declared up
// front, with the array sizes the binding can fill at most.
class RoadBinding : public testing::Test {
protected:
    static uint32_t symbol(const char* name) { return ZUtils::CSymbolManager()->intern(name); }
    float floatState(uint32_t id, uint32_t index)
    {
        // Starts at -1, the same value that marks an untouched state, so a read that writes
        // nothing cannot pass for a bound width or distance.
        float value = -1.0f;
        device->getState(id, index, value);
        return value;
    }
    ZDraw::Vec4f pointState(uint32_t index)
    {
        ZDraw::Vec4f value(-1.0f);
        device->getState(kPoints, index, value);
        return value;
    }

    void SetUp() override
    {
        // 512 road points plus the start point before them and the end point after them.
        for (uint32_t i = 0; i < 514; ++i)
            device->declareUserState(kPoints, i, ZDraw::kStateVec4f, "road points");
        // Distances belong to the road's own points only, so there are two fewer than point
        // states.
        for (uint32_t i = 0; i < 512; ++i)
            device->declareUserState(kDistances, i, ZDraw::kStateFloat, "road distances");
        for (uint32_t id : {kWidth, kFalloff, kParent, symbol("PlanetDetailRoadPixelSizeInMeters")})
            device->declareUserState(id, 0, ZDraw::kStateFloat, "road");
        for (const char* name : {"PlanetDetailRoadApplyEdgeMarkings", "PlanetDetailRoadApplyCentreMarkings"})
            device->declareUserState(symbol(name), 0, ZDraw::kStateBool, name);
        // -1 marks a state the binding leaves alone.
        for (uint32_t id : {kParent, symbol("PlanetDetailRoadPixelSizeInMeters")})
            device->setState(id, 0, -1.0f);
    }

    // These ids are handed to applyShaderStates by the caller, where 0 leaves a state out. The
    // markings and the pixel size are not among its arguments and are looked up here by name.
    static constexpr uint32_t kPoints = 0x10001F7, kWidth = 0x10001F8, kFalloff = 0x10001F9, kParent = 0x1000209,
                              kDistances = 0x100020A;
    ZSceneTest::NullDevice device;
};

TEST_F(RoadBinding, AWidthAloneComesWithTheMarkingsAndThePixelSize)
{
    auto road = roadThrough({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
    road->setEdgeMarkings(false);
    // Falloff and distances are 0, that is, not asked for. The parent start has an id but goes
    // with the distances, so it is left alone too.
    ASSERT_EQ(road->applyShaderStates(kPoints, kWidth, 0, kParent, 0, device.get(), 0.25f), ZUtils::kSuccess);
    // The start point takes index 0, the road's points follow from index 1 and the end point comes
    // right after the last: three points fill five states, each with w = 1.
    const ZDraw::Vec4f expected[] = {{-1, 0, 0, 1}, {0, 0, 0, 1}, {1, 0, 0, 1}, {1, 1, 0, 1}, {1, 2, 0, 1}};
    for (uint32_t i = 0; i < 5; ++i) {
        const ZDraw::Vec4f p = pointState(i);
        EXPECT_TRUE(p.x == expected[i].x && p.y == expected[i].y && p.z == expected[i].z && p.w == 1.0f) << i;
    }
    EXPECT_EQ(floatState(kWidth, 0), 2.0f);
    // Both begin as the opposite of what is expected, so a state that is not read cannot pass.
    bool edge = true, centre = false;
    device->getState(symbol("PlanetDetailRoadApplyEdgeMarkings"), 0, edge);
    device->getState(symbol("PlanetDetailRoadApplyCentreMarkings"), 0, centre);
    EXPECT_FALSE(edge);
    EXPECT_TRUE(centre);
    EXPECT_EQ(floatState(symbol("PlanetDetailRoadPixelSizeInMeters"), 0), 0.25f);
    EXPECT_EQ(floatState(kParent, 0), -1.0f) << "no distances asked for";
}

TEST_F(RoadBinding, WithAFalloffStateTheFullWidthAndTheRoadsShareAndTheDistances)
{
    auto road = roadThrough({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
    road->setRoadWidth(10.0f);
    road->setRoadFalloff(1.0f);
    road->setParentStartDistance(7.0f);
    ASSERT_EQ(road->applyShaderStates(kPoints, kWidth, kFalloff, kParent, kDistances, device.get(), 0.25f),
              ZUtils::kSuccess);
    // With a falloff state the width state no longer holds the road's 10 m but the full 15, and
    // the falloff state holds a fraction of that width, 13 / 15, not metres.
    EXPECT_FLOAT_EQ(floatState(kWidth, 0), 15.0f);
    EXPECT_FLOAT_EQ(floatState(kFalloff, 0), 13.0f / 15.0f);
    // The pixel size is set only in the form without a falloff state.
    EXPECT_EQ(floatState(symbol("PlanetDetailRoadPixelSizeInMeters"), 0), -1.0f);
    EXPECT_EQ(floatState(kParent, 0), 7.0f);
    // The distances start from 0 at the road's first point; the parent start of 7 is not added to
    // them but bound on its own.
    EXPECT_EQ(floatState(kDistances, 0), 0.0f);
    EXPECT_EQ(floatState(kDistances, 1), 1.0f);
    EXPECT_EQ(floatState(kDistances, 2), 2.0f);
}

TEST_F(RoadBinding, AtMost512PointsReachTheDeviceBesidesTheEndPoints)
{
    std::vector<Point> points;
    for (int i = 0; i < 600; ++i)
        points.emplace_back(float(i), 0.0f, 0.0f);
    auto road = roadThrough(points);
    // The recorder has to exist before the binding, which logs the warning as it cuts the points.
    ZTest::LogRecorder log;
    ASSERT_EQ(road->applyShaderStates(kPoints, kWidth, 0, 0, 0, device.get(), 1.0f), ZUtils::kSuccess);
    EXPECT_EQ(log.matching("Spline contains"),
              "planet|Spline contains more points than can be rendered, count 600 max 512");
    // Index 0 is the start point, so index 512 holds the 512th point, whose x is 511.
    EXPECT_EQ(pointState(512).x, 511.0f);
    // The end point is that of the whole road, 2 x 599 - 598 = 600, and not one extrapolated from
    // the 512th point, which would be 512.
    EXPECT_EQ(pointState(513).x, 600.0f) << "the end point after the 512th";
    // A road without points answers kFalse here, while its getEndPoints answers kFailure.
    EXPECT_EQ(ZTest::make<Road>(nullptr)->applyShaderStates(kPoints, kWidth, 0, 0, 0, device.get(), 1.0f),
              ZUtils::kFalse);
}

TEST(RoadSplineStore, EveryFieldSurvivesBothCodecs)
{
    // Every value set here differs from a new road's, so a field lost on the way would come back
    // as its default and show.
    auto road = roadThrough({{0.1f, 0.2f, 0.3f}, {0.4f, 0.5f, 0.6f}});
    road->setRoadWidth(6.0f);
    road->setRoadFalloff(1.5f);
    road->setParentStartDistance(12.0f);
    road->setCentreMarkings(false);
    road->setLaneCount(4);
    road->setEdgeMarkings(false);
    for (const ZUtils::UUID& codec : {ZIO::CBinaryCodec::kCLSID, ZIO::CXMLCodec::kCLSID}) {
        Ptr<ZIO::Persistent> copy = ZIOTest::roundTrip(road.get(), codec);
        Ptr<HV::PlanetDetailRoadSpline> read;
        ASSERT_EQ(read.query(copy.get()), ZUtils::kSuccess);
        // Compared exactly: the text form, too, has to bring back the same floats.
        EXPECT_EQ(pointsOf(read.get()), pointsOf(road.get()));
        EXPECT_EQ(read->getRoadWidth(), 6.0f);
        EXPECT_EQ(read->getRoadFalloff(), 1.5f);
        EXPECT_EQ(read->getParentStartDistance(), 12.0f);
        EXPECT_FALSE(read->getCentreMarkings());
        EXPECT_EQ(read->getLaneCount(), 4u);
        EXPECT_FALSE(read->getEdgeMarkings());
        Point start, end;
        read->getEndPoints(&start, &end);
        // The end points were not set by hand, so the copy extrapolates them: 2 x 0.1 - 0.4 =
        // -0.2. The arithmetic rounds, hence the tolerance.
        EXPECT_NEAR(start.x, -0.2f, 1e-6f);
        EXPECT_NEAR(start.y, -0.1f, 1e-6f);
        EXPECT_NEAR(start.z, 0.0f, 1e-6f);
    }
}

TEST(RoadSplineStore, OlderVersionsKeepTheNewRoadValuesAndNonPositiveSizesTheirDefaults)
{
    // Version 1: points, width and falloff only; a width of 0 and a falloff below 0.
    const std::string bytes = ZIOTest::writeFields(ZIO::CBinaryCodec::kCLSID, [](ZIO::Codec* codec) {
        // Writes the fields by hand in the order in which persist reads them for version 1. Each
        // step runs only if the one before succeeded, so the first failure is what the callback
        // returns.
        size_t size = 2;
        Point a(0, 0, 0), b(1, 0, 0);
        float width = 0.0f, falloff = -1.0f;
        ZUtils::Result r = codec->beginGroup("splinepoints");
        if (ZUtils::succeeded(r))
            r = codec->codeSizeT("size", &size);
        if (ZUtils::succeeded(r))
            r = codec->codeVec3f("element", &a);
        if (ZUtils::succeeded(r))
            r = codec->codeVec3f("element", &b);
        if (ZUtils::succeeded(r))
            r = codec->endGroup("splinepoints");
        if (ZUtils::succeeded(r))
            r = codec->codeFloat("roadwidth", &width);
        if (ZUtils::succeeded(r))
            r = codec->codeFloat("roadFalloff", &falloff);
        return r;
    });
    // An empty string is how writeFields reports a failed write, as the last check of this test
    // relies on.
    ASSERT_FALSE(bytes.empty());
    auto road = ZTest::make<Road>(nullptr);
    // The version is the argument given to persist, which lets the same bytes be read below as
    // another version.
    ASSERT_EQ(ZIOTest::readFields(ZIO::CBinaryCodec::kCLSID, bytes, [&](ZIO::Codec* c) { return road->persist(c, 1); }),
              ZUtils::kSuccess);
    EXPECT_EQ(road->getPointCount(), 2u);
    // The stored width of 0 and falloff of -1 are not positive, so both are passed over and the
    // new road's values stay.
    EXPECT_EQ(road->getRoadWidth(), 2.0f);
    EXPECT_EQ(road->getRoadFalloff(), 0.5f);
    EXPECT_EQ(road->getLaneCount(), 1u);
    EXPECT_TRUE(road->getCentreMarkings());
    EXPECT_EQ(road->getParentStartDistance(), 0.0f);
    Point start, end;
    ASSERT_EQ(road->getEndPoints(&start, &end), ZUtils::kSuccess);
    EXPECT_EQ(start, Point(-1, 0, 0)) << "not stored valid: extrapolated";

    // Version 5 is refused, where 4 is the version used for writing below.
    EXPECT_EQ(ZIOTest::readFields(ZIO::CBinaryCodec::kCLSID, bytes, [&](ZIO::Codec* c) { return road->persist(c, 5); }),
              ZUtils::kFailure);
    // A road without points cannot be written.
    auto empty = ZTest::make<Road>(nullptr);
    EXPECT_EQ(ZIOTest::writeFields(ZIO::CBinaryCodec::kCLSID, [&](ZIO::Codec* c) { return empty->persist(c, 4); }), "");
}

} // namespace
