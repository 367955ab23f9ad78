// The node box array: storage growth, the cached union box, and ray tests for the
// first and the nearest hit, with a filter.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "zscenerenderables/NodeBoxArray.h"
#include "zutils/Implement.h"

namespace {

using ZMath::Box3f;
using ZMath::Box4f;
using ZMath::Vec3;

// A hit record that counts the live records.
class Hit final : public ZUtils::Implement<ZScene::Intersection> {
public:
    // The count goes up here and down in the destructor, so a live value of 0 means that the hits
    // made so far have all been released.
    Hit(const Vec3<float>& point, int* live) : mPoint(point), mLive(live) { ++*mLive; }
    ~Hit() override { --*mLive; }
    ZUtils::Result getNode(ZUtils::Unknown** out) override
    {
        *out = nullptr;
        return ZUtils::kSuccess;
    }
    ZUtils::Result setNode(ZUtils::Unknown*) override { return ZUtils::kSuccess; }
    uint32_t getIndex() override { return 0; }
    ZUtils::Result setIndex(uint32_t) override { return ZUtils::kSuccess; }
    ZUtils::Result getSubIntersection(ZScene::Intersection** out) override
    {
        *out = nullptr;
        return ZUtils::kSuccess;
    }
    ZUtils::Result setSubIntersection(ZScene::Intersection*) override { return ZUtils::kSuccess; }
    ZUtils::Result getCoord(Vec3<float>& out) override
    {
        out = mPoint;
        return ZUtils::kSuccess;
    }
    ZUtils::Result setCoord(const Vec3<float>&) override { return ZUtils::kSuccess; }
    ZUtils::Result getMatrix(ZMath::Matrix4f& out) override
    {
        out = ZMath::Matrix4f::identity;
        return ZUtils::kSuccess;
    }
    ZUtils::Result setMatrix(const ZMath::Matrix4f&) override { return ZUtils::kSuccess; }

private:
    Vec3<float> mPoint;
    int* mLive;
};

// A node that is hit at its box's centre whenever the ray reaches that far along x.
class Target final : public ZUtils::Implement<ZScene::Intersectable> {
public:
    // The counter belongs to the fixture; the target keeps just its address and passes it on to
    // the hits it makes.
    Target(const Box3f& box, int* live) : box(box), mLive(live) {}
    ZUtils::Result intersect(const ZMath::Rayf& ray, uint32_t, ZScene::IntersectionFilter*,
                             ZScene::Intersection** out) override
    {
        // Counted before the reach is checked, so a miss counts too and a test can tell a node
        // that was never asked from one that answered no.
        ++tests;
        Vec3<float> centre((box.min.x + box.max.x) / 2, (box.min.y + box.max.y) / 2, (box.min.z + box.max.z) / 2);
        // Just the ray's end along x is compared; whether the ray passes through the box in y and
        // z is left to the array's own box test.
        if (ray.end().x < centre.x)
            return 1;
        *out = new (ZUtils::CAllocator::theAllocator()) Hit(centre, mLive); // made with one reference, handed out
        return ZUtils::kSuccess;
    }
    Box3f box;
    int tests = 0;

private:
    int* mLive;
};

// Turns away one node, compared by address. It holds no reference, so the node has to outlive the
// filter.
class RefuseOne final : public ZUtils::Implement<ZScene::IntersectionFilter> {
public:
    explicit RefuseOne(ZScene::Intersectable* refused) : mRefused(refused) {}
    bool accept(ZScene::Intersectable* object) override { return object != mRefused; }

private:
    ZScene::Intersectable* mRefused;
};

// The low corner is at (x, 0, 0), so cubes at neighbouring whole numbers touch: cube(0) to
// cube(16) join into (0, 0, 0)-(17, 1, 1).
Box3f cube(float x, float size = 1.0f)
{
    return Box3f(x, 0, 0, x + size, size, size);
}

class NodeBoxArrayTest : public ::testing::Test {
protected:
    // The pointer returned is borrowed from the targets list, whose order of creation gives the
    // indices used by the tests.
    ZScene::Intersectable* make(const Box3f& box)
    {
        targets.emplace_back();
        targets.back().attach(new (ZUtils::CAllocator::theAllocator()) Target(box, &live));
        return targets.back().get();
    }
    int live = 0;
    std::vector<ZUtils::Ptr<Target>> targets;
    ZScene::NodeBoxArray array;
};

TEST_F(NodeBoxArrayTest, GrowsByDoublingAndKeepsOrderAndTheUnionBox)
{
    EXPECT_FALSE(array.getBox().valid());
    for (int i = 0; i < 17; ++i)
        ASSERT_EQ(array.add(Box4f(cube(static_cast<float>(i))), make(cube(static_cast<float>(i)))), ZUtils::kSuccess);
    // Seventeen items are one more than 16, so doubling ends at 32.
    EXPECT_EQ(array.capacity(), 32u);
    // The first item has to stay on a 64-byte boundary after the storage has been moved by growth.
    EXPECT_EQ(reinterpret_cast<uintptr_t>(&array.item(0)) % 64, 0u);
    for (uint32_t i = 0; i < 17; ++i)
        EXPECT_EQ(array.item(i).intersectable, targets[i].get());
    EXPECT_EQ(Box3f(array.getBox()), Box3f(0, 0, 0, 17, 1, 1));

    // Removing the last box shrinks the union to the rest; the same box added twice
    // goes out one item per remove.
    array.remove(Box4f(), targets[16].get());
    // The remove was given a default box, so the item is found by its node, and the union is
    // worked out from cubes 0 to 15.
    EXPECT_EQ(Box3f(array.getBox()), Box3f(0, 0, 0, 16, 1, 1));
    array.add(Box4f(cube(3)), targets[3].get());
    // The node is now in the array twice among 17 items. Two removes bring the count to 15, and
    // the third finds nothing and changes nothing.
    array.remove(Box4f(), targets[3].get());
    array.remove(Box4f(), targets[3].get());
    array.remove(Box4f(), targets[3].get());
    EXPECT_EQ(array.count(), 15u);
    // The items behind a removed one move down by one place, which keeps their order.
    EXPECT_EQ(array.item(3).intersectable, targets[4].get());

    // After clear, a new add does not grow a stale union.
    array.clear();
    EXPECT_FALSE(array.getBox().valid());
    array.add(Box4f(cube(40)), targets[0].get());
    EXPECT_EQ(Box3f(array.getBox()), cube(40));
    array.add(Box4f(cube(50)), targets[1].get());
    EXPECT_EQ(Box3f(array.getBox()), Box3f(40, 0, 0, 51, 1, 1));
}

TEST_F(NodeBoxArrayTest, FirstHitInArrayOrderOrTheNearest)
{
    ZUtils::Ptr<ZScene::Intersection> hit;
    ZMath::Rayf ray(Vec3<float>(-5, 0.5f, 0.5f), Vec3<float>(100, 0.5f, 0.5f));
    EXPECT_EQ(array.intersect(ray, ZScene::kNearestHit, nullptr, hit.put()), 1);
    EXPECT_FALSE(hit);

    ZScene::Intersectable* far = make(cube(20));
    ZScene::Intersectable* near = make(cube(2));
    ZScene::Intersectable* nearest = make(cube(0));
    make(Box3f(5, 5, 5, 6, 6, 6));
    // The boxes go in from far to near, so the first in array order (x = 20) and the nearest (x =
    // 0) are different nodes.
    for (auto& target : targets)
        array.add(Box4f(target->box), target.get());
    (void)far;
    (void)near;

    Vec3<float> point;
    ASSERT_EQ(array.intersect(ray, 0, nullptr, hit.put()), ZUtils::kSuccess);
    hit->getCoord(point);
    // Without the nearest flag the first box met in array order decides, although two nodes lie
    // closer.
    EXPECT_EQ(point.x, 20.5f);
    hit = nullptr;

    ASSERT_EQ(array.intersect(ray, ZScene::kNearestHit, nullptr, hit.put()), ZUtils::kSuccess);
    hit->getCoord(point);
    EXPECT_EQ(point.x, 0.5f);
    EXPECT_EQ(live, 1);              // every replaced hit was released
    EXPECT_EQ(targets[3]->tests, 0); // its box was never met
    hit = nullptr;
    EXPECT_EQ(live, 0);

    // A refused node is not tested at all.
    int before = targets[2]->tests;
    RefuseOne filter(nearest);
    ASSERT_EQ(array.intersect(ray, ZScene::kNearestHit, &filter, hit.put()), ZUtils::kSuccess);
    hit->getCoord(point);
    // With cube(0) refused, the next nearest is cube(2), whose centre is at 2.5.
    EXPECT_EQ(point.x, 2.5f);
    EXPECT_EQ(targets[2]->tests, before);

    // A ray that misses the union box tests nothing.
    int tests = targets[0]->tests;
    hit = nullptr;
    // The ray runs at y = z = 9, while the union ends at 6 on both axes.
    EXPECT_EQ(array.intersect(ZMath::Rayf(Vec3<float>(0, 9, 9), Vec3<float>(30, 9, 9)), 1, nullptr, hit.put()), 1);
    EXPECT_EQ(targets[0]->tests, tests);
}

TEST(FloatMax, FirstUnlessTheDifferenceIsNegative)
{
    EXPECT_EQ(ZScene::floatMax(1.0f, 2.0f), 2.0f);
    EXPECT_EQ(ZScene::floatMax(3.0f, 2.0f), 3.0f);
    // 1 - NAN is NAN, which is not negative, so the first value stays.
    EXPECT_EQ(ZScene::floatMax(1.0f, NAN), 1.0f);
}

} // namespace
