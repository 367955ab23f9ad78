// The node list's spatial structures on their own: the overlap tree answers like a scan
// of every box, before and after removals and its rebuild, and the box list keeps its
// union and sends rays to the nearest or the first item hit.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "BoxList.h"
#include "OverlapTree.h"
#include "zscene/Intersection.h"
#include "zutils/Implement.h"

namespace ScaffoldTest {
namespace {

// The tree is handed the address of an Item, and present records whether the tree should currently
// hold it, so a plain scan can work out the expected answer without asking the tree.
struct Item {
    ZMath::Box4f box;
    bool present = true;
};

// Bounds are closed on all four axes: boxes that merely touch overlap. With x ranges 0..8 and
// 8..12, 8 <= 8 passes on both sides.
bool overlaps(const ZMath::Box4f& a, const ZMath::Box4f& b)
{
    return a.min.x <= b.max.x && a.min.y <= b.max.y && a.min.z <= b.max.z && a.min.w <= b.max.w && a.max.x >= b.min.x &&
           a.max.y >= b.min.y && a.max.z >= b.min.z && a.max.w >= b.min.w;
}

ZMath::Box4f randomBox(std::mt19937& random, float extent)
{
    std::uniform_real_distribution<float> place(0.0f, extent);
    std::uniform_real_distribution<float> size(0.0f, 8.0f);
    // Whole numbers, so that equal coordinates (runs in the rebuild's sort) are common.
    const ZMath::Vec3<float> low(floorf(place(random)), floorf(place(random)), floorf(place(random)));
    // Sizes are rounded down too, so an extent of 0 is possible and flat or point-like boxes take
    // part.
    return ZMath::Box4f(ZMath::Box3f(low, ZMath::Vec3<float>(low.x + floorf(size(random)), low.y + floorf(size(random)),
                                                             low.z + floorf(size(random)))));
}

TEST(OverlapTree, AnswersAsAScanOfEveryBoxThroughRemovalsAndRebuilds)
{
    std::mt19937 random(7);
    // Sized once up front: the tree is given pointers into this vector, so growing it later would
    // leave them dangling.
    std::vector<Item> items(600);
    HV::OverlapTree<Item> tree;
    for (Item& item : items) {
        item.box = randomBox(random, 40.0f);
        tree.insert(item.box, &item);
    }
    // The queries are seeded afresh on each call, so the three stages face the same 200 boxes. An
    // ASSERT in here leaves only the lambda, and the later stages still run.
    auto check = [&](const char* stage) {
        std::mt19937 queries(11);
        for (int q = 0; q < 200; ++q) {
            const ZMath::Box4f query = randomBox(queries, 40.0f);
            std::vector<const Item*> found;
            tree.forOverlaps(query, [&found](Item* item) { found.push_back(item); });
            std::vector<const Item*> scanned;
            for (const Item& item : items) {
                if (item.present && overlaps(item.box, query))
                    scanned.push_back(&item);
            }
            // The tree's visiting order is not part of the contract, so it is sorted away. The
            // scan is already in address order, as the vector is contiguous. An item reported
            // twice would make the two lists differ.
            std::sort(found.begin(), found.end());
            ASSERT_EQ(found, scanned) << stage << ", query " << q;
        }
    };
    check("built by insertion");
    // Every third item leaves, half of those come back (their nodes stay emptied).
    for (size_t i = 0; i < items.size(); i += 3) {
        tree.remove(items[i].box, &items[i]);
        items[i].present = false;
    }
    // Of 600 items, 200 left and 100 return here, so 500 are present for the remaining checks.
    for (size_t i = 0; i < items.size(); i += 6) {
        tree.insert(items[i].box, &items[i]);
        items[i].present = true;
    }
    check("after removals");
    tree.rebuild();
    check("rebuilt");
    tree.clear();
    EXPECT_TRUE(tree.empty());
}

TEST(OverlapTree, ARemovalTouchesOnlyTheItemUnderExactlyThatBox)
{
    Item a{ZMath::Box4f(ZMath::Box3f(0, 0, 0, 1, 1, 1))};
    // Same box as the first item, so only the pointer can tell the two entries apart.
    Item b{a.box};
    HV::OverlapTree<Item> tree;
    tree.insert(a.box, &a);
    tree.insert(b.box, &b);
    tree.remove(ZMath::Box4f(ZMath::Box3f(0, 0, 0, 1, 1, 2)), &a); // another box: nothing
    tree.remove(a.box, &b);
    std::vector<Item*> found;
    tree.forOverlaps(a.box, [&found](Item* item) { found.push_back(item); });
    // Item a still being there shows that the mismatched box removed nothing; b being gone shows
    // that the second removal matched the pointer and not just the box.
    EXPECT_EQ(found, std::vector<Item*>{&a});
}

// An intersectable hit at a fixed distance along x from the ray's start.
class Target final : public ZUtils::Implement<ZScene::Intersectable> {
public:
    explicit Target(float x) : mX(x) {}
    // Reports a hit whatever the ray, so the list's own box tests decide whether a target is asked
    // at all. The caller takes over the reference detached into out.
    ZUtils::Result intersect(const ZMath::Rayf&, uint32_t, ZScene::IntersectionFilter*,
                             ZScene::Intersection** out) override
    {
        ++asked;
        ZUtils::Ptr<ZScene::Intersection> hit(ZScene::CIntersection::kCLSID);
        hit->setCoord(ZMath::Vec3<float>(mX, 0.5f, 0.5f));
        *out = hit.detach();
        return ZUtils::kSuccess;
    }
    int asked = 0;

private:
    float mX;
};

ZMath::Box4f slab(float x)
{
    // One unit wide around x and 0..1 in y and z, so a ray along x at y = z = 0.5 passes through
    // the middle.
    return ZMath::Box4f(ZMath::Box3f(x - 0.5f, 0, 0, x + 0.5f, 1, 1));
}

float hitX(ZScene::Intersection* hit)
{
    ZMath::Vec3<float> coord;
    hit->getCoord(coord);
    return coord.x;
}

TEST(BoxList, SendsRaysToTheNearestOrTheFirstItemHit)
{
    HV::BoxList list;
    auto far = ZUtils::make<Target>(8.0f);
    auto near = ZUtils::make<Target>(3.0f);
    // The farther target goes in first, so that index order and distance order give different
    // answers: 8 for the first item, 3 for the nearest.
    list.add(slab(8.0f), far.get());
    list.add(slab(3.0f), near.get());
    const ZMath::Rayf ray(ZMath::Vec3<float>(0.0f, 0.5f, 0.5f), ZMath::Vec3<float>(20.0f, 0.5f, 0.5f));
    ZUtils::Ptr<ZScene::Intersection> hit;
    ASSERT_EQ(list.intersect(ray, true, nullptr, hit.put()), ZUtils::kSuccess);
    EXPECT_EQ(hitX(hit.get()), 3.0f) << "nearest";
    ASSERT_EQ(list.intersect(ray, false, nullptr, hit.put()), ZUtils::kSuccess);
    EXPECT_EQ(hitX(hit.get()), 8.0f) << "the first item by index";

    // At y = z = 5 the ray runs outside the union, which spans 0..1 on both axes.
    const ZMath::Rayf miss(ZMath::Vec3<float>(0.0f, 5.0f, 5.0f), ZMath::Vec3<float>(20.0f, 5.0f, 5.0f));
    const int askedBefore = far->asked + near->asked;
    EXPECT_EQ(list.intersect(miss, true, nullptr, hit.put()), ZUtils::kFalse);
    // The pointer still held the previous hit before this call, so a miss has to leave it empty.
    EXPECT_FALSE(hit);
    EXPECT_EQ(far->asked + near->asked, askedBefore) << "a ray beside the union asks nobody";
}

TEST(BoxList, RebuildsItsUnionAfterARemovalOnly)
{
    HV::BoxList list;
    // No ray is cast in this test, so the targets' hit distance plays no part.
    auto a = ZUtils::make<Target>(0.0f);
    auto b = ZUtils::make<Target>(0.0f);
    EXPECT_FALSE(list.getBounds().valid()) << "empty";
    list.add(slab(0.0f), a.get());
    list.add(slab(10.0f), b.get());
    EXPECT_EQ(list.getBounds().max.x, 10.5f);
    list.remove(b.get());
    // Had the union only ever grown, it would still end at 10.5, the far side of the removed slab.
    EXPECT_EQ(list.getBounds().max.x, 0.5f);
    list.clear();
    EXPECT_EQ(list.getBounds().max.x, 0.5f) << "a clear leaves the union as it was";
    // The clear has already dropped this key, yet the removal recomputes the union, now over an
    // empty list.
    list.remove(a.get());
    EXPECT_FALSE(list.getBounds().valid()) << "a removal of a key not listed invalidates it all the same";
}

} // namespace
} // namespace ScaffoldTest
