// Ray queries: the intersection set's first and nearest hits against a brute-force
// search on random scenes, filters, and containers wrapping their children's hits.
#include <gtest/gtest.h>

#include <random>

#include "SceneTestSupport.h"
#include "zscene/Intersection.h"
#include "zscenehelp/IntersectionSet.h"
#include "zscenehelp/NodeBase.h"
#include "zshell/Attribute.h"
#include "ztest/TestSupport.h"

namespace {

using SceneTest::cubeBox;

// A box that answers rays with a hit record at the point where the ray enters it.
class Target final
    : public ZScene::NodeBaseExt<ZUtils::Implement<ZScene::Node, ZScene::Cloneable, ZScene::Intersectable>> {
public:
    // The fixture gives the set this same box, so the set's own box test and the target's exact
    // test agree on what is hit.
    explicit Target(const ZMath::Box4f& box_) : box(box_) {}
    void update(ZScene::UpdateContext*, ZScene::UpdateState&, uint32_t) override {}
    // Ignores the flags and the filter: choosing between hits and refusing objects is the caller's
    // work. A miss returns kFalse and leaves out unwritten. On a hit the caller receives the only
    // reference to the new record.
    ZUtils::Result intersect(const ZMath::Rayf& ray, uint32_t, ZScene::IntersectionFilter*,
                             ZScene::Intersection** out) override
    {
        // Counted before the box test, so misses count too. The tests use this to prove that an
        // object was not asked at all.
        ++tests;
        // Receives the part of the ray within the box. Its start is the entry point, which becomes
        // the hit's coordinate.
        ZMath::Rayf inside;
        if (!box.intersects(ray, &inside))
            return ZUtils::kFalse;
        ZUtils::Ptr<ZScene::Intersection> hit;
        EXPECT_EQ(hit.create(ZScene::CIntersection::kCLSID), ZUtils::kSuccess);
        // The node is handed over through its Node base. The class has several interface bases, so
        // tests must compare against a pointer cast the same way.
        ZScene::Node* self = this;
        hit->setNode(self);
        hit->setCoord(ZMath::Vec3<float>(inside.start().x, inside.start().y, inside.start().z));
        *out = hit.detach();
        return ZUtils::kSuccess;
    }
    ZMath::Box4f box;
    int tests = 0;
};

struct Refuse final : ZUtils::Implement<ZScene::IntersectionFilter> {
    // Compares Intersectable pointers. With refused left null, every real object is accepted.
    bool accept(ZScene::Intersectable* object) override { return object != refused; }
    ZScene::Intersectable* refused = nullptr;
};

// The local reference ends on return, so the result is a bare pointer. Callers compare it while
// the tests still hold the node elsewhere.
ZUtils::Unknown* nodeOf(ZScene::Intersection* hit)
{
    ZUtils::Ptr<ZUtils::Unknown> node;
    hit->getNode(node.put());
    return node.get();
}

// Measured from the ray's start to the recorded point, the same measure the brute-force search
// uses.
float distance(const ZMath::Rayf& ray, ZScene::Intersection* hit)
{
    ZMath::Vec3<float> point;
    hit->getCoord(point);
    return (ZMath::Vec4f(point) - ray.start()).length();
}

struct IntersectionTest : ::testing::Test {
    // Registers the box twice: in the set under test, and in targets, which keeps the object alive
    // and serves as the list for the brute-force search.
    ZUtils::Ptr<Target> target(const ZMath::Box4f& box)
    {
        targets.push_back(ZUtils::make<Target>(box));
        set.add(box, targets.back().get());
        return targets.back();
    }
    ZScene::IntersectionSet set;
    std::vector<ZUtils::Ptr<Target>> targets;
};

TEST_F(IntersectionTest, NearestHitsEqualABruteForceSearch)
{
    // Fixed seeds make a failure repeatable, and the messages name the seed and the ray.
    for (uint32_t seed : {5u, 99u, 4711u}) {
        // The set is emptied first, so it has no entries for the targets dropped next.
        set.clear();
        targets.clear();
        std::mt19937 random(seed);
        std::uniform_real_distribution<float> position(-100.0f, 100.0f), size(1.0f, 12.0f);
        // The order in which the four random arguments are evaluated is unspecified, so scenes may
        // differ between compilers. The check still holds, since both searches see the same boxes.
        for (int i = 0; i < 400; ++i)
            target(cubeBox(position(random), position(random), position(random), size(random)));
        int hits = 0;
        for (int r = 0; r < 200; ++r) {
            // Two random points, the start and a second point that sets the direction.
            ZMath::Rayf ray(ZMath::Vec3<float>(position(random), position(random), position(random)),
                            ZMath::Vec3<float>(position(random), position(random), position(random)));
            // Distances cannot be negative, so -1 means that no box has been hit yet.
            float nearest = -1.0f;
            for (const ZUtils::Ptr<Target>& t : targets) {
                ZMath::Rayf inside;
                if (t->box.intersects(ray, &inside)) {
                    float d = (inside.start() - ray.start()).length();
                    if (nearest < 0.0f || d < nearest)
                        nearest = d;
                }
            }
            ZUtils::Ptr<ZScene::Intersection> hit;
            ZUtils::Result result = set.intersect(ray, ZScene::kNearestHit, nullptr, hit.put());
            // The set must agree about misses too, not only about distances.
            if (nearest < 0.0f) {
                EXPECT_EQ(result, ZUtils::kFalse) << "seed " << seed << " ray " << r;
                continue;
            }
            ++hits;
            ASSERT_EQ(result, ZUtils::kSuccess) << "seed " << seed << " ray " << r;
            // Compares distances, not nodes, so two boxes entered at the same distance cannot fail
            // the test. The tolerance covers float rounding.
            EXPECT_NEAR(distance(ray, hit.get()), nearest, 1e-3f) << "seed " << seed << " ray " << r;
            ZUtils::Ptr<ZScene::Intersection> first;
            // Without kNearestHit the set may answer with any box the ray enters, so its distance
            // is only bounded from below. The 1e-3 gives the rounding slack on that side.
            ASSERT_EQ(set.intersect(ray, 0x100, nullptr, first.put()), ZUtils::kSuccess);
            EXPECT_GE(distance(ray, first.get()) + 1e-3f, nearest);
        }
        // Counted anew for each seed. Rays that miss skip the distance checks, so a scene with few
        // hits would pass while proving little.
        EXPECT_GT(hits, 20) << "the scene is hit often enough to mean something";
    }
}

TEST_F(IntersectionTest, FirstHitTakesTheEarlierEntryNearestTheCloserOne)
{
    // The farther box is added first, so order of addition and distance give different answers:
    // the ray enters far at x = 10 and near at x = 5.
    auto far = target(cubeBox(10, 0, 0, 1)), near = target(cubeBox(5, 0, 0, 1));
    ZMath::Rayf ray(ZMath::Vec3<float>(0, 0.5f, 0.5f), ZMath::Vec3<float>(20, 0.5f, 0.5f));
    ZUtils::Ptr<ZScene::Intersection> hit;
    ASSERT_EQ(set.intersect(ray, ZScene::kNearestHit, nullptr, hit.put()), ZUtils::kSuccess);
    EXPECT_EQ(nodeOf(hit.get()), static_cast<ZScene::Node*>(near.get()));
    // With no flags the first entry that is hit wins, although near is closer.
    ASSERT_EQ(set.intersect(ray, 0, nullptr, hit.put()), ZUtils::kSuccess);
    EXPECT_EQ(nodeOf(hit.get()), static_cast<ZScene::Node*>(far.get()));

    auto refuse = ZUtils::make<Refuse>();
    refuse->refused = near.get();
    // Taken after the earlier queries, so any later difference comes from the filtered query
    // alone.
    int nearTests = near->tests;
    ASSERT_EQ(set.intersect(ray, ZScene::kNearestHit, refuse.get(), hit.put()), ZUtils::kSuccess);
    EXPECT_EQ(nodeOf(hit.get()), static_cast<ZScene::Node*>(far.get()));
    EXPECT_EQ(near->tests, nearTests) << "a refused object is not asked";

    // A borrowed pointer that hit still owns. A query that misses must leave out exactly as it
    // was, neither nulled nor replaced.
    ZScene::Intersection* untouched = hit.get();
    ZScene::Intersection* out = untouched;
    // At y = z = 5 the ray passes beside both unit cubes and also beside the box around them.
    ZMath::Rayf miss(ZMath::Vec3<float>(0, 5, 5), ZMath::Vec3<float>(20, 5, 5));
    const int askedBefore = near->tests + far->tests;
    EXPECT_EQ(set.intersect(miss, ZScene::kNearestHit, nullptr, &out), ZUtils::kFalse);
    EXPECT_EQ(out, untouched);
    EXPECT_EQ(near->tests + far->tests, askedBefore) << "a ray that misses the set's box asks no entry";
    // The second removal finds no entry and says so with false.
    EXPECT_TRUE(set.remove(near.get()));
    EXPECT_FALSE(set.remove(near.get()));
    // With near gone only far is left, so the lower x edge moves from 5 to 10.
    EXPECT_EQ(set.box().min.x, 10.0f) << "the box is recomputed after a removal";
    set.clear();
    // The same ray hit before, so this result comes from the set being empty.
    EXPECT_EQ(set.intersect(ray, ZScene::kNearestHit, nullptr, &out), ZUtils::kFalse);
}

TEST(IntersectionRecord, ItsCoordinateMatrixAndIndexAreReadOnlyAttributes)
{
    auto hit = ZTest::create<ZScene::Intersection>(ZScene::CIntersection::kCLSID);
    ASSERT_TRUE(hit);
    // Starting at -1 shows that the zero read back was written by the new record.
    ZMath::Vec3<float> coord(-1, -1, -1);
    hit->getCoord(coord);
    EXPECT_EQ(coord.x, 0.0f);
    hit->setCoord(ZMath::Vec3<float>(1, 2, 3));
    hit->setIndex(7);
    ZMath::Matrix4f moved = ZMath::Matrix4f::identity;
    // One element different from the identity is enough to tell the stored matrix from a default
    // one.
    moved[3][2] = 4.0f;
    hit->setMatrix(moved);
    ZUtils::Ptr<ZShell::AttributeProvider> attributes;
    ASSERT_EQ(attributes.query(hit.get()), ZUtils::kSuccess);
    ZUtils::Ptr<ZShell::Attribute> value;
    ASSERT_EQ(attributes->getAttribute(ZScene::kAttrCoord, 0, value.put()), ZUtils::kSuccess);
    ZMath::Vec3<float> read(0, 0, 0);
    value->getVec3f(read);
    EXPECT_EQ(read.z, 3.0f);
    ASSERT_EQ(attributes->getAttribute(ZScene::kAttrMatrix, 0, value.put()), ZUtils::kSuccess);
    EXPECT_TRUE(*value->getMatrix4f() == moved);
    ASSERT_EQ(attributes->getAttribute(ZScene::kAttrIndex, 0, value.put()), ZUtils::kSuccess);
    EXPECT_EQ(value->getUInt(), 7u);
    // The record's own setter accepted 7, but the same value reached through its attribute cannot
    // be written.
    EXPECT_FALSE(ZUtils::succeeded(value->setUInt(9)));
}

TEST_F(IntersectionTest, TheSeventeenthAdditionDoublesTheCapacity)
{
    for (int i = 0; i < 16; ++i)
        target(cubeBox(float(i), 0, 0, 1));
    // Sixteen entries fit exactly. Growth comes with the addition that no longer fits, not when
    // the set becomes full.
    EXPECT_EQ(set.capacity(), 16u);
    target(cubeBox(16, 0, 0, 1));
    EXPECT_EQ(set.capacity(), 32u);
}

// A container answers with its own record around the child's.
TEST_F(IntersectionTest, ContainersWrapTheirChildsHit)
{
    auto group = ZUtils::make<SceneTest::Group>();
    // Same layout as in the set's test, again with the farther child added first.
    auto far = ZUtils::make<Target>(cubeBox(10, 0, 0, 1)), near = ZUtils::make<Target>(cubeBox(5, 0, 0, 1));
    group->addNode(far.get());
    group->addNode(near.get());
    ZMath::Rayf ray(ZMath::Vec3<float>(0, 0.5f, 0.5f), ZMath::Vec3<float>(20, 0.5f, 0.5f));
    ZUtils::Ptr<ZScene::Intersection> hit;
    ASSERT_EQ(group->intersect(ray, ZScene::kNearestHit, nullptr, hit.put()), ZUtils::kSuccess);
    // The outer record names the group itself. The pointer is compared through the Container base,
    // and the child appears only in the inner record.
    EXPECT_EQ(nodeOf(hit.get()), static_cast<ZScene::Container*>(group.get()));
    ZUtils::Ptr<ZScene::Intersection> inner;
    ASSERT_EQ(hit->getSubIntersection(inner.put()), ZUtils::kSuccess);
    ASSERT_TRUE(inner);
    EXPECT_EQ(nodeOf(inner.get()), static_cast<ZScene::Node*>(near.get()));
    // The outer record repeats the child's hit point: from x = 0 to the near cube's face at x = 5.
    EXPECT_FLOAT_EQ(distance(ray, hit.get()), 5.0f);
    ASSERT_EQ(group->intersect(ray, 0, nullptr, hit.put()), ZUtils::kSuccess);
    hit->getSubIntersection(inner.put());
    EXPECT_EQ(nodeOf(inner.get()), static_cast<ZScene::Node*>(far.get())) << "first hit: the first child";
    ZMath::Rayf miss(ZMath::Vec3<float>(0, 5, 5), ZMath::Vec3<float>(20, 5, 5));
    // When no child is hit, the group makes no record of its own and reports kFalse.
    EXPECT_EQ(group->intersect(miss, ZScene::kNearestHit, nullptr, hit.put()), ZUtils::kFalse);
    group->removeNode(far.get());
    group->removeNode(near.get());
}

} // namespace
