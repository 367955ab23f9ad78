// The rock field: the angular window of segments around the eye (also where it
// crosses the angle 0), the detail levels and rock counts, the instanced draws of a
// sub-ring on the null device, and the settings' refusals.
#include <gtest/gtest.h>

#include <math.h>

#include <memory>

#include "RingRocksImpl.h"
#include "RockMeshDouble.h"
#include "RockSegments.h"
#include "rings/RingRocks.h"
#include "rings/Rings.h"
#include "zdrawstates/States.h"
#include "zio/XMLCodec.h"
#include "ziotest/CodecRoundTrip.h"
#include "zrender/Renderable.h"
#include "zscenetest/NullDevice.h"
#include "ztest/TestSupport.h"
#include "zutils/Symbol.h"

namespace {

using ZMath::Vec3;
using ZUtils::Ptr;

constexpr float kTwoPi = 2.0f * HV::kRockPi;
// About 0.0982 radians, the angle of one segment when the ring is cut into 64. The expected
// windows below are counted in this unit.
const float kSegment64 = kTwoPi / 64.0f;

// The eye at `radius` from the axis, at the azimuth, `height` above the plane.
Vec3<float> eyeAt(float azimuth, float radius = 1500.0f, float height = 10.0f)
{
    return Vec3<float>(radius * cosf(azimuth), height, radius * sinf(azimuth));
}

// 1.0 / 0.0982 puts the eye 10.19 segments round. Four segments on either side reach from 6.19 to
// 14.19, and the whole segments that cover this are 6 to 14, which makes nine.
TEST(RockWindow, TheSpecifiedExample)
{
    HV::AngularWindow window = HV::angularWindow(eyeAt(1.0f), kSegment64);
    EXPECT_EQ(window.first, 6u);
    EXPECT_EQ(window.count, 9u);
    EXPECT_FLOAT_EQ(window.start, 6.0f * kSegment64);
}

// Each expected first segment is the azimuth over kSegment64, less 4, rounded down and wrapped
// into 0 to 63. An azimuth of 0.1 gives 1.02 - 4 = -2.98, so -3, so 61.
TEST(RockWindow, HoldsFourSegmentsOnEitherSideOfTheEyeAllRoundTheCircle)
{
    struct Case {
        float azimuth;
        uint32_t first;
    } cases[] = {
        {1.0f, 6},           {3.0f, 26},           {0.1f, 61},           // the window starts before the angle 0 ...
        {kTwoPi - 0.1f, 58},                                             // ... or runs past it
        {0.02f, 60},         {kTwoPi - 0.02f, 59}, {4.0f * 0.0981f, 63}, // just within four segments of 0
    };
    for (const Case& c : cases) {
        HV::AngularWindow window = HV::angularWindow(eyeAt(c.azimuth), kSegment64);
        EXPECT_EQ(window.first, c.first) << c.azimuth;
        // Eight segments hold the four on either side exactly; a ninth is needed as soon as the
        // eye lies between two segment borders.
        EXPECT_GE(window.count, 8u) << c.azimuth;
        EXPECT_LE(window.count, 9u) << c.azimuth;
        // The eye's azimuth, counted on past 2π when the window runs past it.
        float eye = c.azimuth < window.start ? c.azimuth + kTwoPi : c.azimuth;
        // The window has to start no later than four segments before the eye and, in the next
        // check, end no earlier than four after it. For azimuth 0.1 the start is 61 segments,
        // 5.989, so the eye counts as 6.383, and 6.383 - 0.393 = 5.990 lies inside. The 1e-4
        // allows for float rounding.
        EXPECT_LE(window.start, eye - 4.0f * kSegment64 + 1e-4f) << c.azimuth;
        EXPECT_GE(window.start + window.count * kSegment64, eye + 4.0f * kSegment64 - 1e-4f) << c.azimuth;
    }
}

// The angle runs from 0 up to 2π, not from -π to π: the direction -z gives 1.5π, where atan2 alone
// would give -0.5π. Two of the vectors have length 2, so the length must not matter.
TEST(RockWindow, AzimuthGrowsFromXTowardsZ)
{
    EXPECT_FLOAT_EQ(HV::azimuth(Vec3<float>(1.0f, 0.0f, 0.0f)), 0.0f);
    EXPECT_FLOAT_EQ(HV::azimuth(Vec3<float>(0.0f, 0.0f, 2.0f)), HV::kRockPi / 2.0f);
    EXPECT_FLOAT_EQ(HV::azimuth(Vec3<float>(0.0f, 0.0f, -2.0f)), 1.5f * HV::kRockPi);
}

TEST(RockSegment, DetailLevelFollowsTheDistanceWithinTheRange)
{
    // The segment's centre (half a segment round) and half extent for the band 1000 to
    // 2000 of 64 segments.
    const float mid = 1500.0f;
    // Half of one segment's angle of 2π / 64.
    const float angle = HV::kRockPi / 64.0f;
    // The larger of the band's width and a segment's arc at the middle radius, halved. The arc is
    // 1500 x 2π / 64 = 147, so the width of 1000 decides and half is 500.
    const float half = std::max(1000.0f, mid * HV::kRockPi * 2.0f / 64.0f) * 0.5f;
    struct Case {
        float distanceOutside; // beyond the half extent, straight above the centre
        float range;
        // -1 stands for out of range. The other levels grow with the distance, as distance / range
        // x 4.
        int32_t level;
    } cases[] = {
        {0.0f, 1000.0f, 0},     // dist 0: the finest level
        {500.0f, 1000.0f, 2},   // half way: (1 - 0.5) x 4
        {1000.0f, 1000.0f, 4},  // at the range: one above the last level
        {1000.5f, 1000.0f, -1}, // beyond it
        {-300.0f, 1000.0f, 0},  // inside the half extent
    };
    for (const Case& c : cases) {
        // Straight above the centre, the half extent plus the distance away.
        ZMath::Matrix4f rotation = ZMath::Matrix4f::identity;
        rotation.setRotation(Vec3<float>(0.0f, 1.0f, 0.0f), angle);
        // A row vector times the matrix swings the point at the middle radius half a segment round
        // the axis.
        const Vec3<float> rotated = (ZMath::Vec4f(mid, 0.0f, 0.0f, 0.0f) * rotation).xyz();
        // An offset straight up makes the eye's distance to the centre exactly half +
        // distanceOutside. For 500 that is 1000; less the half extent 500 is left, and 500 / 1000
        // x 4 gives level 2.
        const Vec3<float> eye = rotated + Vec3<float>(0.0f, half + c.distanceOutside, 0.0f);
        EXPECT_EQ(HV::segmentDetail(eye, 1000.0f, 2000.0f, 64, c.range, 4), c.level) << c.distanceOutside;
    }
}

TEST(RockCounts, RoundedUpToPowersOfTwoAndHalvedPerLevelDownToTheFloors)
{
    struct Power {
        // 0 rounds up to 1, so a count that comes out as nothing still leaves one rock in its
        // direction.
        uint32_t value, power;
    } powers[] = {{0, 1}, {1, 1}, {2, 2}, {3, 4}, {4, 4}, {5, 8}, {100, 128}};
    for (const Power& p : powers)
        EXPECT_EQ(HV::roundUpPowerOfTwo(p.value), p.power) << p.value;

    // The caps are read in the order radial, vertical, along.
    const uint32_t maxRocks[3] = {64, 4, 128};
    // The floors are read in the opposite order to the caps: along, vertical, radial. With {3, 1,
    // 6} the radial count cannot fall below 6, nor the along count below 3.
    const uint32_t minRocks[3] = {3, 1, 6};
    // Density 0: every count 1 before the detail shift; the floors decide.
    HV::RockCounts none = HV::rockCounts(1000.0f, 2000.0f, 10.0f, kSegment64, 0.0f, maxRocks);
    EXPECT_EQ(none.radial, 1u);
    EXPECT_EQ(none.vertical, 1u);
    EXPECT_EQ(none.along, 1u);
    HV::RockCounts floored = HV::detailCounts(none, 0, minRocks);
    EXPECT_EQ(floored.radial, 6u);
    EXPECT_EQ(floored.vertical, 1u);
    EXPECT_EQ(floored.along, 3u);
    // Dense: the caps times the density, rounded up.
    HV::RockCounts dense = HV::rockCounts(1000.0f, 2000.0f, 10.0f, kSegment64, 0.5f, maxRocks);
    // Before the caps, each count is an extent times the density: the width 1000 x 0.5 = 500, the
    // depth 10 x 0.5 = 5, and the arc at the inner radius 1000 x 0.0982 x 0.5 = 49.09.
    EXPECT_EQ(dense.radial, 32u);  // min(500, 32)
    EXPECT_EQ(dense.vertical, 2u); // min(5, 2)
    EXPECT_EQ(dense.along, 64u);   // min(ceil(49.09), 64) = 50, rounded up
    HV::RockCounts far = HV::detailCounts(dense, 3, minRocks);
    // Level 3 shifts each count right by three: 32 becomes 4, 2 becomes 0 and 64 becomes 8. The
    // floors are applied last, so a final count need not be a power of two.
    EXPECT_EQ(far.radial, 6u);   // 4, floored
    EXPECT_EQ(far.vertical, 1u); // 0, floored
    EXPECT_EQ(far.along, 8u);
    // Shifting a 32-bit value by 40 is undefined in C++, so a level this large has to end at the
    // floor without such a shift.
    EXPECT_EQ(HV::detailCounts(dense, 40, minRocks).along, 3u);
}

// The device is shared by the whole suite, while the field and its rock mesh are new for each
// test, because gtest builds a new fixture object every time. States left on the device outlive a
// test, so SetUp writes the projection again and drawFrom the view.
struct RockFieldTest : testing::Test {
    static void SetUpTestSuite() { running = std::make_unique<ZSceneTest::RunningScreen>(64, 48); }
    static void TearDownTestSuite() { running.reset(); }

    void SetUp() override
    {
        // A fatal failure in SetUp makes gtest skip the test body, so a field that could not be
        // created is not used.
        ASSERT_TRUE(rocks);
        // The rock shader's values, as its profile declares them.
        struct UserState {
            uint32_t id;
            uint32_t type;
        } states[] = {
            {HV::kRingInnerRadius, ZDraw::kStateFloat},   {HV::kRingOuterRadius, ZDraw::kStateFloat},
            {HV::kRocksSegmentAngle, ZDraw::kStateFloat}, {HV::kRocksMinScale, ZDraw::kStateVec4f},
            {HV::kRocksMaxScale, ZDraw::kStateVec4f},     {HV::kRocksSubRingVector, ZDraw::kStateVec4f},
            {HV::kRocksSubRingInner, ZDraw::kStateFloat}, {HV::kRocksSubRingOuter, ZDraw::kStateFloat},
            {HV::kRocksOffset, ZDraw::kStateVec4f},       {HV::kRocksSegmentSeed, ZDraw::kStateInt},
            {HV::kRocksRadialCount, ZDraw::kStateInt},    {HV::kRocksVerticalCount, ZDraw::kStateInt},
            {HV::kRocksAlongCount, ZDraw::kStateInt},     {rotationSpeed, ZDraw::kStateFloat},
        };
        for (const UserState& state : states)
            running->device()->declareUserState(state.id, 0, state.type, "rock value");
        ASSERT_EQ(rocks->addRock(rock.get()), ZUtils::kSuccess);
        rocks->setSegmentCount(64);
        rocks->setInnerRadius(1000.0f);
        rocks->setOuterRadius(2000.0f);
        rocks->setDepth(10.0f);
        rocks->setDensity(1.0f);
        // The index has to name a rock that is already there, hence this comes after addRock.
        rocks->setRockRenderIndex(0);
        // Far larger than the ring, so that distance cuts off no segment until a test sets a
        // smaller range.
        rocks->setRange(100000.0f);
        rocks->addSubRing(Vec3<float>(1.0f, 2.0f, 3.0f), 1.0f, 1000.0f, 2000.0f);
        // A projection that keeps the whole ring in view.
        ZMath::Matrix4f projection = ZMath::Matrix4f::identity;
        // The scale of 1e-6 brings coordinates of a few thousand down to a few thousandths, and
        // the last row moves the depth to about 0.5 with w at 1, well inside the clip volume.
        projection[0] = ZMath::Vec4f(1e-6f, 0.0f, 0.0f, 0.0f);
        projection[1] = ZMath::Vec4f(0.0f, 1e-6f, 0.0f, 0.0f);
        projection[2] = ZMath::Vec4f(0.0f, 0.0f, 1e-6f, 0.0f);
        projection[3] = ZMath::Vec4f(0.0f, 0.0f, 0.5f, 1.0f);
        running->device()->setState(ZDraw::StateProjectionMatrix, 0, projection);
    }

    // Draws the field with the eye at the place given.
    void drawFrom(const Vec3<float>& eye)
    {
        ZMath::Matrix4f view = ZMath::Matrix4f::identity;
        // The camera is not rotated, so the inverse of its placement is a plain shift by minus the
        // eye.
        view.setPosition(Vec3<float>(-eye.x, -eye.y, -eye.z));
        running->device()->setState(ZDraw::StateViewMatrix, 0, view);
        Ptr<ZRender::Renderable> field;
        field.query(rocks.get());
        // An ASSERT in a helper leaves the helper and not the test, so the caller still goes on to
        // its own checks after a failed draw.
        ASSERT_EQ(field->render(nullptr, running->device(), nullptr, 0, nullptr), ZUtils::kSuccess);
    }

    std::vector<int32_t> seeds() const
    {
        std::vector<int32_t> out;
        for (const RingsTest::RockDraw& draw : rock->draws)
            out.push_back(draw.seed);
        return out;
    }

    static inline std::unique_ptr<ZSceneTest::RunningScreen> running;
    const uint32_t rotationSpeed = ZUtils::CSymbolManager()->intern("RingsRocksRotationSpeed");
    Ptr<HV::RingRocks> rocks = ZTest::create<HV::RingRocks>(HV::CRingRocks::kCLSID);
    // The number is the mesh's volume, by which the field orders its rocks.
    Ptr<RingsTest::RockMeshDouble> rock = ZUtils::make<RingsTest::RockMeshDouble>(2.0f);
};

TEST_F(RockFieldTest, OneInstancedDrawPerSegmentOfTheWindowWithItsSeed)
{
    drawFrom(eyeAt(1.0f));
    // The seed is 2 x (segment + 1): the window of segments 6 to 14 gives 14 to 30.
    EXPECT_EQ(seeds(), (std::vector<int32_t>{14, 16, 18, 20, 22, 24, 26, 28, 30}));
    for (const RingsTest::RockDraw& draw : rock->draws)
        EXPECT_EQ(draw.instances, draw.radial * draw.vertical * draw.along);
    // Each segment is turned back by its angle.
    ZMath::Matrix4f turned = ZMath::Matrix4f::identity;
    // Draw 0 is segment 6, the first of the window, hence the factor. The loop below compares the
    // rotation part and leaves the position out.
    turned.setRotation(Vec3<float>(0.0f, 1.0f, 0.0f), -6.0f * kSegment64);
    ASSERT_FALSE(rock->draws.empty());
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            EXPECT_NEAR(rock->draws[0].world[row][column], turned[row][column], 1e-5f);
    // The count has to be back at 1 after the field, or a later plain draw on this device would
    // still be instanced.
    int32_t instances = 0;
    running->device()->getState(ZDraw::StateInstanceCount, 0, instances);
    EXPECT_EQ(instances, 1);
    float speed = -1.0f;
    running->device()->getState(rotationSpeed, 0, speed);
    EXPECT_EQ(speed, 0.0f);
    ZMath::Vec4f subRing;
    running->device()->getState(HV::kRocksSubRingVector, 0, subRing);
    EXPECT_EQ(subRing, ZMath::Vec4f(1.0f, 2.0f, 3.0f, 1.0f));
}

TEST_F(RockFieldTest, NearTheAngleZeroTheSeedsGoOnFromTheFirstSegment)
{
    drawFrom(eyeAt(0.1f));
    // Segments 61 to 63 give 124 to 128, then the index wraps to 0 with seed 2. The seed comes
    // from the wrapped index, so a segment keeps it wherever the window starts.
    EXPECT_EQ(seeds(), (std::vector<int32_t>{124, 126, 128, 2, 4, 6, 8, 10, 12}));
}

TEST_F(RockFieldTest, NothingIsDrawnBeyondTheRangeOrWithoutTheRingsSettings)
{
    // Both eyes stand at radius 1500, inside the band, so the height decides: 60 is beyond the
    // range and 40 within it. The far eye has to come first, while the list of draws is still
    // empty, as the fixture does not clear it.
    ASSERT_EQ(rocks->setRange(50.0f), ZUtils::kSuccess);
    drawFrom(Vec3<float>(1500.0f, -60.0f, 0.0f)); // below the plane, within the band
    EXPECT_TRUE(rock->draws.empty());
    drawFrom(Vec3<float>(1500.0f, -40.0f, 0.0f));
    EXPECT_FALSE(rock->draws.empty());

    Ptr<ZUtils::UInt32Collector> phases;
    ASSERT_EQ(rocks->setDensity(0.0f), ZUtils::kSuccess);
    EXPECT_EQ(rocks->getRockPhases(nullptr, running->device(), nullptr, phases.put()), ZUtils::kFalse);
}

TEST_F(RockFieldTest, SettersRefuseValuesOutOfRange)
{
    EXPECT_EQ(rocks->setRange(-1.0f), ZUtils::kInvalidData);
    // A refused value leaves the earlier setting, the one from SetUp, in place.
    EXPECT_EQ(rocks->getRange(), 100000.0f);
    EXPECT_EQ(rocks->setDensity(1.5f), ZUtils::kInvalidData);
    EXPECT_EQ(rocks->setMinSpacing(0.5f), ZUtils::kInvalidData);
    EXPECT_EQ(rocks->setLodCount(0), ZUtils::kInvalidData);
    EXPECT_EQ(rocks->setRockRenderIndex(1), ZUtils::kInvalidData);
    // Accepted although x and z run from 2 down to 1, while y rises from 2 to 3. The next pair
    // rises in no component and is refused; the third is refused with the same maximum for the 0
    // in its minimum.
    EXPECT_EQ(rocks->setScaleRange({2, 2, 2}, {1, 3, 1}), ZUtils::kSuccess);
    EXPECT_EQ(rocks->setScaleRange({2, 2, 2}, {1, 1, 1}), ZUtils::kInvalidData);
    EXPECT_EQ(rocks->setScaleRange({0, 2, 2}, {1, 3, 1}), ZUtils::kInvalidData);
    Ptr<ZScene::MeshData> mesh;
    EXPECT_EQ(rocks->getRock(1, mesh.put()), ZUtils::kInvalidData);
    // A mesh of the same volume is not added.
    auto same = ZUtils::make<RingsTest::RockMeshDouble>(2.0f);
    EXPECT_EQ(rocks->addRock(same.get()), ZUtils::kFalse);
    EXPECT_EQ(rocks->getRockCount(), 1u);
    // The same values as the sub-ring added in SetUp, so it is turned away with kFalse just as the
    // rock was.
    EXPECT_EQ(rocks->addSubRing(Vec3<float>(1.0f, 2.0f, 3.0f), 1.0f, 1000.0f, 2000.0f), ZUtils::kFalse);
}

TEST_F(RockFieldTest, RocksAndSubRingsStayInOrder)
{
    auto small = ZUtils::make<RingsTest::RockMeshDouble>(1.0f);
    auto large = ZUtils::make<RingsTest::RockMeshDouble>(3.0f);
    // The large rock goes in before the small one, so the order by volume (1, 2, 3) differs from
    // the order of adding.
    ASSERT_EQ(rocks->addRock(large.get()), ZUtils::kSuccess);
    ASSERT_EQ(rocks->addRock(small.get()), ZUtils::kSuccess);
    Ptr<ZScene::MeshData> mesh;
    ASSERT_EQ(rocks->getRock(0, mesh.put()), ZUtils::kSuccess);
    EXPECT_EQ(mesh.get(), static_cast<ZScene::MeshData*>(small.get()));
    ASSERT_EQ(rocks->getRock(2, mesh.put()), ZUtils::kSuccess);
    EXPECT_EQ(mesh.get(), static_cast<ZScene::MeshData*>(large.get()));

    // Sub-rings are ordered by inner radius, so the 1000 from SetUp has to end up between these
    // two.
    rocks->addSubRing(Vec3<float>(0.0f, 0.0f, 0.0f), 0.5f, 500.0f, 800.0f);
    rocks->addSubRing(Vec3<float>(0.0f, 0.0f, 0.0f), 0.5f, 2500.0f, 3000.0f);
    float inner[3] = {};
    for (uint32_t i = 0; i < 3; ++i) {
        Vec3<float> vector;
        float density = 0.0f, outer = 0.0f;
        ASSERT_EQ(rocks->getSubRing(i, vector, density, inner[i], outer), ZUtils::kSuccess);
    }
    EXPECT_EQ(inner[0], 500.0f);
    EXPECT_EQ(inner[1], 1000.0f);
    EXPECT_EQ(inner[2], 2500.0f);
}

} // namespace

namespace {

// The field's fields coded in the group "rocks".
ZUtils::Result inGroup(ZIO::Codec* codec, HV::RingRocks* rocks)
{
    Ptr<ZIO::Persistent> stored;
    stored.query(rocks);
    ZUtils::Result result = codec->beginGroup("field");
    if (ZUtils::succeeded(result))
        result = stored->persist(codec, 1);
    // The group is closed only if everything before it succeeded; otherwise the first failure is
    // handed on.
    return ZUtils::succeeded(result) ? codec->endGroup("field") : result;
}

TEST(RockFieldStore, SubRingsAndSettingsRoundTrip)
{
    Ptr<HV::RingRocks> rocks = ZTest::create<HV::RingRocks>(HV::CRingRocks::kCLSID);
    rocks->addSubRing(Vec3<float>(1.0f, 2.0f, 3.0f), 0.5f, 100.0f, 200.0f);
    rocks->addSubRing(Vec3<float>(4.0f, 5.0f, 6.0f), 0.25f, 300.0f, 400.0f);
    rocks->setSegmentCount(32);
    rocks->setRange(75.0f);
    rocks->setLocalRotationSpeed(0.5f);
    rocks->setScaleRange(Vec3<float>(1.0f, 2.0f, 3.0f), Vec3<float>(4.0f, 5.0f, 6.0f));
    rocks->setLodCount(3);
    rocks->setMaxRocks(8, 2, 16);
    rocks->setMinRocks(1, 1, 2);
    Ptr<ZIO::Persistent> stored;
    stored.query(rocks.get());
    ZIO::PersistentInfo info;
    ASSERT_EQ(stored->getPersistentInfo(&info), ZUtils::kSuccess);
    EXPECT_EQ(info.version, 1u);

    Ptr<HV::RingRocks> copy = ZTest::create<HV::RingRocks>(HV::CRingRocks::kCLSID);
    // One function serves both ways, since persist codes the fields in the direction of its codec:
    // the first call stores rocks, the second fills copy.
    ASSERT_EQ(ZIOTest::rewrite(
                  ZIO::CXMLCodec::kCLSID, [&](ZIO::Codec* c) { return inGroup(c, rocks.get()); },
                  [&](ZIO::Codec* c) { return inGroup(c, copy.get()); }),
              ZUtils::kSuccess);
    ASSERT_EQ(copy->getSubRingCount(), 2u);
    Vec3<float> vector;
    float density = 0.0f, inner = 0.0f, outer = 0.0f;
    ASSERT_EQ(copy->getSubRing(1, vector, density, inner, outer), ZUtils::kSuccess);
    EXPECT_EQ(vector.z, 6.0f);
    EXPECT_EQ(density, 0.25f);
    EXPECT_EQ(inner, 300.0f);
    EXPECT_EQ(outer, 400.0f);
    EXPECT_EQ(copy->getSegmentCount(), 32u);
    EXPECT_EQ(copy->getRange(), 75.0f);
    EXPECT_EQ(copy->getLocalRotationSpeed(), 0.5f);
    EXPECT_EQ(copy->getLodCount(), 3u);
    // No rock was added and no index set, so the marker for no rock has to come through the trip.
    EXPECT_EQ(copy->getRockRenderIndex(), HV::RingRocksImpl::kNoRock);
    Vec3<float> minimum, maximum;
    copy->getScaleRange(minimum, maximum);
    EXPECT_EQ(maximum.y, 5.0f);
    uint32_t x = 0, y = 0, z = 0;
    copy->getMaxRocks(x, y, z);
    EXPECT_EQ(z, 16u);
    copy->getMinRocks(x, y, z);
    EXPECT_EQ(z, 2u);
}

} // namespace
