// The ray tester: the nearest hit among the overlapping objects, tested at most once per
// ray per frame, indices checked, and its rays stored.
#include <gtest/gtest.h>

#include "IntersectionImpl.h"
#include "SceneTestSupport.h"
#include "zio/XMLCodec.h"
#include "ziotest/DamagedCount.h"
#include "zscene/RayTester.h"
#include "ztest/TestSupport.h"

namespace {

using ZMath::Vec3;

// A plane z = depth that counts the rays it is asked about and answers a hit where a ray
// crosses it.
class Plane final : public ZUtils::Implement<ZScene::Intersectable, ZScene::Overlappable> {
public:
    explicit Plane(float depth) : mDepth(depth) {}

    ZUtils::Result intersect(const ZMath::Rayf& ray, uint32_t, ZScene::IntersectionFilter*,
                             ZScene::Intersection** out) override
    {
        // Counted before the hit is decided, so misses count too.
        ++tests;
        // Signed distances of both ends from the plane. With depth -3 and a ray from z = 0 to z =
        // -10 they are 3 and -7; the signs differ, so the ray crosses.
        const float from = ray.start().z - mDepth, to = ray.end().z - mDepth;
        if ((from > 0) == (to > 0) || from == to)
            return 1;
        // The share of the ray before the crossing: 3 / (3 + 7) = 0.3 in that example.
        const float t = from / (from - to);
        // The depth is copied rather than interpolated, so the tests can compare it exactly.
        Vec3<float> point(ray.start().x + (ray.end().x - ray.start().x) * t,
                          ray.start().y + (ray.end().y - ray.start().y) * t, mDepth);
        *out = ZUtils::make<ZScene::IntersectionImpl>(static_cast<ZScene::Intersectable*>(this), nullptr, 0u, point,
                                                      ZMath::Matrix4f::identity)
                   .detach();
        return ZUtils::kSuccess;
    }
    ZUtils::Result trackOverlap(ZScene::Overlappable*) override { return ZUtils::kSuccess; }
    ZUtils::Result untrackOverlap(ZScene::Overlappable*) override { return ZUtils::kSuccess; }
    ZUtils::Result setOverlaps(bool) override { return ZUtils::kSuccess; }
    bool getOverlaps() override { return true; }

    int tests = 0;

private:
    float mDepth;
};

struct RayTesterTest : ::testing::Test {
    // The depth of the ray's hit, or +1 without one.
    float hitDepth(uint32_t index)
    {
        // The planes in these tests all lie at negative depths, so +1 cannot be mistaken for a
        // hit.
        ZUtils::Ptr<ZScene::Intersection> hit;
        EXPECT_EQ(tester->getHit(index, hit.put()), ZUtils::kSuccess);
        if (!hit)
            return 1.0f;
        Vec3<float> coord;
        hit->getCoord(coord);
        return coord.z;
    }
    void overlap(Plane* plane)
    {
        ZUtils::Ptr<ZScene::Overlappable> self;
        // Objects are registered through the tester's Overlappable interface, so it has to be
        // queried first.
        self.query(tester.get());
        self->trackOverlap(plane);
    }
    void nextFrame()
    {
        // The update is what lets rays be tested again; the state it fills is not looked at here.
        ZScene::UpdateState state;
        tester->update(nullptr, state, 0);
    }

    ZUtils::Ptr<ZScene::RayTester> tester = ZTest::create<ZScene::RayTester>(ZScene::CRayTester::kCLSID);
    ZMath::Rayf down{Vec3<float>(0, 0, 0), Vec3<float>(0, 0, -10)};
};

TEST_F(RayTesterTest, WithoutOverlapsNoRayHits)
{
    ASSERT_EQ(tester->addRay(down), ZUtils::kSuccess);
    EXPECT_EQ(hitDepth(0), 1.0f);
}

TEST_F(RayTesterTest, TheNearObjectWinsEvenWhenTheFarOneIsListedFirst)
{
    // The ray meets the near plane at 0.3 of its length and the far one at 0.8. The far one is
    // registered first, so taking the first hit found would give -8.
    auto far = ZUtils::make<Plane>(-8.0f), near = ZUtils::make<Plane>(-3.0f);
    overlap(far.get());
    overlap(near.get());
    tester->addRay(down);
    EXPECT_EQ(hitDepth(0), -3.0f);
}

TEST_F(RayTesterTest, EachRayIsTestedOncePerFrameAndAgainAfterTheUpdate)
{
    auto plane = ZUtils::make<Plane>(-5.0f);
    overlap(plane.get());
    tester->addRay(down);
    // Ends at z = -2, three units short of the plane at -5.
    tester->addRay(ZMath::Rayf(Vec3<float>(1, 0, 0), Vec3<float>(1, 0, -2)));
    EXPECT_EQ(hitDepth(0), -5.0f);
    EXPECT_EQ(hitDepth(0), -5.0f);
    EXPECT_EQ(hitDepth(1), 1.0f) << "too short to reach the plane";
    // Three queries but two tests, one for each ray: the repeated query of ray 0 used the hit
    // already found.
    EXPECT_EQ(plane->tests, 2);
    nextFrame();
    EXPECT_EQ(hitDepth(0), -5.0f);
    // Only ray 0 was asked about after the update, so the count rises by one: rays are tested on
    // demand, not by the update.
    EXPECT_EQ(plane->tests, 3);

    // A new ray drops the old hit and is tested on the next query.
    ASSERT_EQ(tester->setRay(0, ZMath::Rayf(Vec3<float>(0, 0, 0), Vec3<float>(0, 0, 10))), ZUtils::kSuccess);
    EXPECT_EQ(hitDepth(0), 1.0f);
    // The new ray points away from the plane, but finding that out still takes a test.
    EXPECT_EQ(plane->tests, 4);

    // A deactivated tester holds no hits; an untracked object is no longer tested.
    tester->setRay(0, down);
    EXPECT_EQ(hitDepth(0), -5.0f);
    tester->deactivate();
    ZUtils::Ptr<ZScene::Overlappable> self;
    self.query(tester.get());
    self->untrackOverlap(plane.get());
    EXPECT_EQ(hitDepth(0), 1.0f);
    // The fifth test was the query before the deactivation. The last query did not reach the
    // plane, and its +1 shows that the old hit at -5 was dropped.
    EXPECT_EQ(plane->tests, 5);
}

TEST_F(RayTesterTest, IndicesAtOrBeyondTheRayCountAreRefused)
{
    tester->addRay(down);
    ZMath::Rayf ray;
    ZUtils::Ptr<ZScene::Intersection> hit;
    // With one ray, 1 is the first index out of range, and 0xFFFFFFFF would wrap to 0 if one were
    // added to it.
    for (uint32_t index : {1u, 2u, 0xFFFFFFFFu}) {
        EXPECT_EQ(tester->getRay(index, ray), ZUtils::kInvalidData);
        EXPECT_EQ(tester->getHit(index, hit.put()), ZUtils::kInvalidData);
        EXPECT_EQ(tester->setRay(index, down), ZUtils::kInvalidData);
        EXPECT_EQ(tester->removeRay(index), ZUtils::kInvalidData);
    }
    EXPECT_EQ(tester->getRayCount(), 1u);
    EXPECT_EQ(tester->removeRay(0), ZUtils::kSuccess);
    EXPECT_EQ(tester->getRayCount(), 0u);
}

TEST_F(RayTesterTest, TheBoxSpansEveryRayAndIsPlacedByTheParent)
{
    tester->addRay(down);
    ZMath::Box3f box;
    ZMath::Matrix4f matrix;
    ASSERT_EQ(tester->getBoundingBox(box, matrix), ZUtils::kSuccess);
    // A single vertical ray gives a box without width in x and y, with the lower end first
    // although the ray starts at the top.
    EXPECT_TRUE(box == ZMath::Box3f(0, 0, -10, 0, 0, 0));

    auto parent = SceneTest::makePlaced(1);
    SceneTest::placedOf(parent.get())->world.setPosition(Vec3<float>(4, 0, 0));
    ASSERT_EQ(tester->setInput(ZScene::kAttrWorldMatrix, 0, parent.get(), ZScene::kAttrWorldMatrix, 0),
              ZUtils::kSuccess);
    ZScene::UpdateState state;
    // The box in the state is the ray's own box moved by the parent's 4 in x.
    tester->update(nullptr, state, 0);
    EXPECT_TRUE(state.hasBox);
    EXPECT_TRUE(state.wantsUpdate);
    EXPECT_TRUE(state.box == ZMath::Box3f(4, 0, -10, 4, 0, 0));

    // Rays are tested in the world: the plane at x = 4 only meets the moved ray.
    auto plane = ZUtils::make<Plane>(-1.0f);
    overlap(plane.get());
    ZUtils::Ptr<ZScene::Intersection> hit;
    tester->getHit(0, hit.put());
    ASSERT_TRUE(hit);
    Vec3<float> coord;
    hit->getCoord(coord);
    // The plane takes x from the ray it is given, so 4 shows that the tester passed on the moved
    // ray; the ray as added would give 0.
    EXPECT_EQ(coord.x, 4.0f);
}

TEST_F(RayTesterTest, StoresItsRays)
{
    tester->addRay(down);
    // Six different numbers, so swapped ends or components would show after reading.
    tester->addRay(ZMath::Rayf(Vec3<float>(1, 2, 3), Vec3<float>(4, 5, 6)));
    ZUtils::Ptr<ZIO::Persistent> persistent;
    persistent.query(tester.get());
    std::string written;
    // Also keeps the written text, which the count check at the end works on.
    ZUtils::Ptr<ZIO::Persistent> read = SceneTest::roundTrip(persistent.get(), ZIO::CXMLCodec::kCLSID, &written);
    ASSERT_TRUE(read);
    ZUtils::Ptr<ZScene::RayTester> copy;
    ASSERT_EQ(copy.query(read.get()), ZUtils::kSuccess);
    ASSERT_EQ(copy->getRayCount(), 2u);
    ZMath::Rayf ray;
    copy->getRay(1, ray);
    EXPECT_EQ(ray.start().xyz(), Vec3<float>(1, 2, 3));
    EXPECT_EQ(ray.end().xyz(), Vec3<float>(4, 5, 6));

    // A hostile ray count is refused before it sizes anything.
    ZIOTest::expectCountOutOfRangeRefused(written, "rays");
}

} // namespace
