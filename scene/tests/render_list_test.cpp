// The render lists: the bounding-box tree's splits, growth, merges and rebuilds, its
// culling against a brute-force view test on random scenes, and the plain list.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>

#include "AABBTreeImpl.h"
#include "SceneTestSupport.h"
#include "SimpleRenderListImpl.h"
#include "zdrawnull/NullRenderer.h"
#include "zdrawstates/States.h"
#include "zmath/Matrix.h"
#include "zrender/RenderContext.h"
#include "zscenehelp/RendererVisible.h"
#include "zscenehelp/ScheduleOnlyRenderable.h"
#include "zscenetest/NullDevice.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"

namespace {

using SceneTest::cubeBox;

// A renderable that records the flags of every schedule into a shared log.
struct Item final : ZScene::ScheduleOnlyRenderable<ZUtils::Implement<ZRender::Renderable>> {
    // The log belongs to the fixture and is shared by the items of a test, so the order of its
    // entries is the order of scheduling.
    Item(int id_, std::vector<std::pair<int, uint32_t>>* log_) : id(id_), log(log_) {}
    ZUtils::Result scheduleRender(ZRender::RenderContext*, ZDraw::Renderer*, ZRender::ShaderProfile*, ZUtils::Unknown*,
                                  uint32_t flags) override
    {
        log->emplace_back(id, flags);
        return ZUtils::kSuccess;
    }
    int id;
    std::vector<std::pair<int, uint32_t>>* log;
};

// A view that sees an axis-aligned box of space (closed), counting its tests.
struct BoxView final : ZUtils::Implement<ZScene::VisibilityCheck> {
    explicit BoxView(const ZMath::Box3f& seen_) : seen(seen_) {}
    // Drops the w lanes and forwards, so both entry points give the same answer and add to the
    // same counter.
    int32_t isVisible(const ZMath::Box4f& box) override
    {
        return isBoxVisible(ZMath::Box3f(box.min.x, box.min.y, box.min.z, box.max.x, box.max.y, box.max.z));
    }
    // Boxes separated on one axis are outside, and a box contained on all three is inside. The
    // comparisons count touching as contact: with a view of 0 to 10, a box of 10 to 12 is Partial,
    // and one of 8 to 10 is Inside if the other axes fit too.
    int32_t isBoxVisible(const ZMath::Box3f& box) override
    {
        // Counts direct calls from a test as well as those of the tree, so a test that checks the
        // tree's count must read it before calling this itself.
        ++tests;
        if (box.max.x < seen.min.x || box.max.y < seen.min.y || box.max.z < seen.min.z || seen.max.x < box.min.x ||
            seen.max.y < box.min.y || seen.max.z < box.min.z)
            return ZMath::Outside;
        if (seen.min.x <= box.min.x && seen.min.y <= box.min.y && seen.min.z <= box.min.z && box.max.x <= seen.max.x &&
            box.max.y <= seen.max.y && box.max.z <= seen.max.z)
            return ZMath::Inside;
        return ZMath::Partial;
    }
    ZMath::Box3f seen;
    int tests = 0;
};

struct RenderListTest : ::testing::Test {
    ZUtils::Ptr<Item> item(int id) { return ZUtils::make<Item>(id, &log); }
    // Adds items 0..count-1, item i at x = i (y and z given).
    std::vector<ZUtils::Ptr<Item>> fill(int count, float y = 0.0f)
    {
        // Returned to the caller because remove() needs the same pointer again, together with the
        // same box.
        std::vector<ZUtils::Ptr<Item>> items;
        for (int i = 0; i < count; ++i) {
            items.push_back(item(i));
            // The tests depend on this layout: item i spans i to i + 1 on x, so its centre is i +
            // 0.5.
            ZMath::Box4f box = cubeBox(float(i), y, 0);
            tree->add(&box, items.back().get());
        }
        return items;
    }
    // Clears the log first, so it holds the result of one pass. Without a check nothing is culled.
    // The renderer may be null because Item ignores it.
    void render(uint32_t flags, ZScene::VisibilityCheck* check = nullptr)
    {
        log.clear();
        tree->render(context.get(), nullptr, check, flags);
    }

    ZRender::CRenderContext context;
    ZUtils::Ptr<ZScene::AABBTreeImpl> tree = ZUtils::make<ZScene::AABBTreeImpl>();
    std::vector<std::pair<int, uint32_t>> log;
};

TEST_F(RenderListTest, The33rdItemSplitsTheRootOnXAtTheMedianCentre)
{
    ASSERT_TRUE(context);
    // Exactly 32 items still fit the root leaf; the next add is the one that splits it.
    auto items = fill(32);
    EXPECT_TRUE(tree->shape().rootIsLeaf);
    ZMath::Box4f box = cubeBox(100, 0, 0);
    auto last = item(32);
    tree->add(&box, last.get());
    ZScene::AABBTreeImpl::Shape shape = tree->shape();
    EXPECT_FALSE(shape.rootIsLeaf);
    EXPECT_EQ(shape.rootAxis, 0);
    // Item 16 is the 17th in order and spans 16 to 17, so its centre gives 16.5. The far item at x
    // = 100 does not pull the split towards itself, as a mean would.
    EXPECT_FLOAT_EQ(shape.rootSplit, 16.5f) << "the 17th of the 32 sorted x centres";
    // The axis moves on by one at each level: the root splits on 0 (x) and its children are set to
    // 1 (y).
    EXPECT_EQ(shape.firstChildAxis, 1);
    EXPECT_EQ(shape.leaves, 2u);
    EXPECT_FALSE(tree->isEmpty());
}

TEST_F(RenderListTest, ItemsSharingOneCentreGrowTheLeafInsteadOfSplitting)
{
    std::vector<ZUtils::Ptr<Item>> items;
    // With one box for all items no plane on any axis can part them, so a full leaf has to double
    // its capacity or it would try to split forever.
    ZMath::Box4f box = cubeBox(0, 0, 0);
    for (int i = 0; i < 65; ++i) {
        items.push_back(item(i));
        tree->add(&box, items.back().get());
        // Item i is the (i + 1)th: the 33rd (i = 32) raises the capacity from 32 to 64, and the
        // 65th (i = 64) from 64 to 128.
        uint32_t expected = i < 32 ? 32u : i < 64 ? 64u : 128u;
        ASSERT_EQ(tree->shape().rootCapacity, expected) << "after item " << i;
    }
    EXPECT_TRUE(tree->shape().rootIsLeaf);
    EXPECT_EQ(tree->shape().rootAxis, 0) << "the failed splits leave the axis";
    // Shows that no item was lost while the leaf grew twice.
    render(0);
    EXPECT_EQ(log.size(), 65u);
}

// Two sibling leaves merge once they hold 28 items together, not at 29.
TEST_F(RenderListTest, SiblingLeavesMergeAtTwentyEightItems)
{
    // One more than a leaf holds, so the tree starts as two leaves split at 16.5.
    auto items = fill(33);
    ASSERT_EQ(tree->shape().leaves, 2u);
    int removed = 0;
    // Removes items 0 to 3 and stops with `removed` at 4 and 29 items left. They all lie below the
    // split, so they leave the same leaf; what decides the merge is the sum of both leaves, not
    // how evenly they are filled.
    for (; 33 - removed > 29; ++removed) {
        ZMath::Box4f box = cubeBox(float(removed), 0, 0);
        ASSERT_TRUE(tree->remove(&box, items[removed].get()));
    }
    EXPECT_EQ(tree->shape().leaves, 2u) << "29 items stay apart";
    ZMath::Box4f box = cubeBox(float(removed), 0, 0);
    ASSERT_TRUE(tree->remove(&box, items[removed].get()));
    EXPECT_TRUE(tree->shape().rootIsLeaf) << "28 items merge";
    ZMath::Box3f bounds;
    tree->getBoundingBox(bounds);
    // Items 0 to 4 are gone, so the box starts at item 5. Without a merge it would still start at
    // 0, since a plain removal leaves the box alone.
    EXPECT_EQ(bounds.min.x, 5.0f) << "a merge recomputes the box from what is left";
    EXPECT_EQ(bounds.max.x, 33.0f);
}

TEST_F(RenderListTest, RemovalsKeepTheBoxAndTriggerARebuildWhenTheyDominate)
{
    ZMath::Box3f bounds;
    tree->getBoundingBox(bounds);
    EXPECT_FALSE(bounds.valid()) << "a new tree has the invalidated box";
    // The numbers are chosen to end just on the rebuilding side: 24 items less 10 removed leaves
    // 14, and the failed removal below brings the count of removals to 11.
    auto items = fill(24);
    for (int i = 0; i < 10; ++i) {
        ZMath::Box4f box = cubeBox(float(i), 0, 0);
        ASSERT_TRUE(tree->remove(&box, items[i].get()));
    }
    ZMath::Box4f missing = cubeBox(0, 0, 0);
    EXPECT_FALSE(tree->remove(&missing, items[0].get())) << "not held: false, but counted";
    tree->getBoundingBox(bounds);
    // The item at x = 0 has been removed, yet the box still reaches there. A box that is too large
    // costs some culling but hides nothing.
    EXPECT_EQ(bounds.min.x, 0.0f) << "removals do not shrink the box";
    // 11 removals: 14 scheduled items (< 16.5) rebuild; the box is then tight.
    render(0);
    EXPECT_EQ(log.size(), 14u);
    tree->getBoundingBox(bounds);
    EXPECT_EQ(bounds.min.x, 10.0f);
}

TEST_F(RenderListTest, FifteenScheduledItemsAfterTenRemovalsDoNotRebuild)
{
    // The limit is one and a half times the removals: 10 removals give 15, and 15 scheduled items
    // are not below it. The box therefore still starts at 0, although items 0 to 9 are gone.
    auto items = fill(25);
    for (int i = 0; i < 10; ++i) {
        ZMath::Box4f box = cubeBox(float(i), 0, 0);
        tree->remove(&box, items[i].get());
    }
    render(0);
    EXPECT_EQ(log.size(), 15u);
    ZMath::Box3f bounds;
    tree->getBoundingBox(bounds);
    EXPECT_EQ(bounds.min.x, 0.0f);
    // Adding one item and removing another keeps the total at 15 while the removals go from 10 to
    // 11, so the limit rises to 16.5 and 15 falls below it. This also needs the count of removals
    // to carry over from the first render, which did not rebuild.
    auto extra = item(99);
    ZMath::Box4f box = cubeBox(50, 0, 0);
    tree->add(&box, extra.get());
    ZMath::Box4f old = cubeBox(10, 0, 0);
    tree->remove(&old, items[10].get());
    render(0);
    tree->getBoundingBox(bounds);
    EXPECT_EQ(bounds.min.x, 11.0f) << "15 items after 11 removals rebuild";
}

TEST_F(RenderListTest, UnboxedItemsGoFirstWithTheCallersFlagsAndDuplicatesAreKept)
{
    auto items = fill(3);
    auto free = item(7);
    // A null box means the item has no known extent, so the view cannot cull it.
    tree->add(nullptr, free.get());
    ZMath::Box4f box = cubeBox(0, 0, 0);
    // The same renderable with the same box a second time: the tree keeps both, which gives the
    // four boxed occurrences counted below.
    tree->add(&box, items[0].get());
    // Lies far from the items, which span 0 to 3 on x, so no boxed item can be visible.
    auto view = ZUtils::make<BoxView>(ZMath::Box3f(-100, -100, -100, -50, -50, -50));
    // The low byte is nonzero, which turns culling on. The unboxed item still receives the whole
    // value 0x101.
    render(0x101, view.get());
    EXPECT_EQ(log, (std::vector<std::pair<int, uint32_t>>{{7, 0x101}})) << "the view sees no boxed item";
    int tests = view->tests;
    // With the low byte zero the same view is ignored and everything is scheduled. Boxed items get
    // 0, not the caller's 0x100, which goes to the unboxed item alone.
    render(0x100, view.get());
    EXPECT_EQ(view->tests, tests) << "low 8 bits zero: no box tested";
    EXPECT_EQ(log.size(), 5u) << "the unboxed item and four boxed occurrences";
    EXPECT_EQ(log[0], (std::pair<int, uint32_t>{7, 0x100}));
    for (size_t i = 1; i < log.size(); ++i)
        EXPECT_EQ(log[i].second, 0u);
    EXPECT_TRUE(tree->remove(nullptr, free.get()));
    // It was added once, so a second removal finds nothing.
    EXPECT_FALSE(tree->remove(nullptr, free.get()));
    tree->clear();
    EXPECT_TRUE(tree->isEmpty());
}

// Random scenes with fixed seeds: every item the brute-force view test sees is
// scheduled exactly once; items told they are visible (flags 0) are wholly inside;
// items asked to test themselves (flags 1) include no others than those the walk
// could not decide. Removals along the way merge leaves and rebuild.
TEST_F(RenderListTest, CullingEqualsABruteForceViewTest)
{
    for (uint32_t seed : {1u, 7u, 1234u}) {
        // A seed fixes the engine's sequence, but how the distribution turns it into floats is
        // left to the standard library, so a failing seed repeats with the same library.
        std::mt19937 random(seed);
        std::uniform_real_distribution<float> position(-500.0f, 500.0f), size(0.1f, 20.0f);
        // The seeds share the fixture's tree, so the previous scene has to go first.
        tree->clear();
        std::vector<ZUtils::Ptr<Item>> items;
        std::vector<ZMath::Box4f> boxes;
        // The ids that should still be in the tree, kept apart from it as the reference for the
        // checks below.
        std::set<int> live;
        for (int i = 0; i < 3000; ++i) {
            float x = position(random), y = position(random), z = position(random), s = size(random);
            items.push_back(item(i));
            // Sides of s, s / 2 and 2s give long and flat boxes, up to 20 by 10 by 40, so an axis
            // mixed up in the tree would show.
            boxes.push_back(ZMath::Box4f(ZMath::Box3f(x, y, z, x + s, y + s * 0.5f, z + s * 2.0f)));
            tree->add(&boxes.back(), items.back().get());
            live.insert(i);
        }
        // Takes out every third item: 1000 go and 2000 stay.
        for (int i = 0; i < 3000; i += 3) {
            ASSERT_TRUE(tree->remove(&boxes[i], items[i].get()));
            live.erase(i);
        }
        for (int view = 0; view < 5; ++view) {
            float x = position(random), y = position(random), z = position(random);
            auto check = ZUtils::make<BoxView>(ZMath::Box3f(x, y, z, x + 300, y + 200, z + 250));
            // The nonzero low byte asks for culling; the log then holds this view's items alone.
            render(1, check.get());
            // With 2000 live items the walk may use fewer than 500 tests. This must be read before
            // the loop below, whose direct calls to isBoxVisible raise the same counter.
            EXPECT_LT(check->tests, int(live.size()) / 4) << "whole subtrees are decided by one test";
            std::map<int, uint32_t> scheduled;
            for (auto [id, flags] : log) {
                // emplace reports false when the id is already there, which catches an item
                // scheduled twice.
                EXPECT_TRUE(scheduled.emplace(id, flags).second) << "item " << id << " scheduled twice";
                EXPECT_TRUE(live.count(id)) << "removed item " << id << " scheduled";
            }
            for (int id : live) {
                int32_t seen = check->isBoxVisible(ZMath::Box3f(boxes[id].min.x, boxes[id].min.y, boxes[id].min.z,
                                                                boxes[id].max.x, boxes[id].max.y, boxes[id].max.z));
                auto found = scheduled.find(id);
                // One direction only: a visible item must be scheduled, but an item outside may be
                // scheduled too when the walk left it undecided. Such an item has to carry nonzero
                // flags, which the next check enforces.
                if (seen != ZMath::Outside) {
                    EXPECT_NE(found, scheduled.end()) << "seed " << seed << ": visible item " << id << " culled";
                }
                // Flags of 0 tell the item to skip its own test, so a merely partial box here
                // would be a wrong answer.
                if (found != scheduled.end() && found->second == 0) {
                    EXPECT_EQ(seen, ZMath::Inside) << "item " << id << " told it is wholly visible";
                }
            }
            EXPECT_LT(scheduled.size(), live.size() / 2) << "the walk culls";
        }
    }
}

TEST_F(RenderListTest, ThePlainListHoldsEachRenderableOnceAndHasNoBox)
{
    auto list = ZUtils::make<ZScene::SimpleRenderListImpl>();
    auto a = item(1), b = item(2);
    ZMath::Box4f box = cubeBox(0, 0, 0);
    list->add(&box, a.get());
    list->add(nullptr, b.get());
    // The same renderable again, this time without a box: the list goes by the pointer alone, so
    // it keeps one entry in its first place.
    list->add(nullptr, a.get());
    auto view = ZUtils::make<BoxView>(ZMath::Box3f(50, 50, 50, 60, 60, 60));
    // The view would see neither item, but the list does not ask it and passes the flags 5 on
    // unchanged to both.
    list->render(context.get(), nullptr, view.get(), 5);
    EXPECT_EQ(log, (std::vector<std::pair<int, uint32_t>>{{1, 5}, {2, 5}}));
    EXPECT_EQ(view->tests, 0);
    // Filled with known numbers to show that the failing call leaves its argument alone.
    ZMath::Box3f untouched(1, 2, 3, 4, 5, 6);
    EXPECT_EQ(list->getBoundingBox(untouched), ZUtils::kFailure);
    EXPECT_EQ(untouched.min.x, 1.0f);
    // Added first with a box and removed without one, since the box plays no part in finding it.
    // The second removal fails because the repeated add made no second entry.
    EXPECT_TRUE(list->remove(nullptr, a.get()));
    EXPECT_FALSE(list->remove(nullptr, a.get()));
    EXPECT_FALSE(list->isEmpty());
    list->clear();
    EXPECT_TRUE(list->isEmpty());
}

TEST_F(RenderListTest, BothListsAreMadeByClassIdAndRefuseOtherStoredVersions)
{
    ZTest::LogRecorder recorded;
    for (const ZUtils::UUID& clsid : {ZScene::CAABBTree::kCLSID, ZScene::CSimpleRenderList::kCLSID}) {
        auto stored = ZTest::create<ZIO::Persistent>(clsid);
        ASSERT_TRUE(stored);
        ZUtils::Ptr<ZScene::RenderList> list;
        EXPECT_EQ(list.query(stored.get()), ZUtils::kSuccess);
        // Zeroed first, so the class id and version checked below must have been filled in by the
        // call.
        ZIO::PersistentInfo info{};
        stored->getPersistentInfo(&info);
        EXPECT_EQ(info.clsid, clsid);
        EXPECT_EQ(info.version, 1u);
        // Version 1 is accepted even without a codec, so the refusal of version 2 on the next line
        // is due to the version number.
        EXPECT_EQ(stored->persist(nullptr, 1), ZUtils::kSuccess);
        EXPECT_EQ(stored->persist(nullptr, 2), ZUtils::kFailure);
    }
    // One complaint from each of the two classes.
    EXPECT_EQ(recorded.count("Version not supported"), 2u);
}

} // namespace

namespace {

// The device's view-projection matrix decides: with identities the clip cube is the
// view, and the w lanes of a four-lane box play no part; a view moved along x moves
// what it sees.
TEST(RendererVisible, TestsBoxesUnderTheDevicesViewProjection)
{
    ZSceneTest::NullDevice device("visible", 64, 48);
    ASSERT_TRUE(device);
    device->setState(ZDraw::StateViewMatrix, 0, ZMath::Matrix4f::identity);
    device->setState(ZDraw::StateProjectionMatrix, 0, ZMath::Matrix4f::identity);
    // Made once, before the view is moved at the end of the test, so the check has to follow the
    // device's current matrices and not those it was created under.
    auto check = ZUtils::make<ZScene::RendererVisible>(device.get());
    struct Case {
        const char* name;
        ZMath::Box3f box;
        int32_t expected;
    };
    // With identities the box coordinates are already clip coordinates, and the side edges lie at
    // -1 and 1. A box from 0.5 to 1.5 straddles the edge and is Partial, one that starts at 3 is
    // Outside, and the last lies wholly at negative z.
    const Case cases[] = {
        {"inside", ZMath::Box3f(-0.5f, -0.5f, 0.2f, 0.5f, 0.5f, 0.8f), ZMath::Inside},
        {"inside, shallow", ZMath::Box3f(-0.5f, -0.5f, 0.2f, 0.5f, 0.5f, 0.4f), ZMath::Inside},
        {"across the top right corner", ZMath::Box3f(0.5f, 0.5f, 0.2f, 1.5f, 1.5f, 0.8f), ZMath::Partial},
        {"across the right edge", ZMath::Box3f(0.5f, -0.5f, 0.2f, 1.5f, 0.5f, 0.4f), ZMath::Partial},
        {"beside", ZMath::Box3f(3, 3, 0.2f, 4, 4, 0.8f), ZMath::Outside},
        {"far beside", ZMath::Box3f(5, 5, 0.2f, 6, 6, 0.4f), ZMath::Outside},
        {"behind", ZMath::Box3f(-0.5f, -0.5f, -3.0f, 0.5f, 0.5f, -2.0f), ZMath::Outside},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(check->isBoxVisible(c.box), c.expected) << c.name;
        EXPECT_EQ(check->isVisible(ZMath::Box4f(c.box)), c.expected) << c.name;
        ZMath::Box4f wide(c.box);
        // A test that included w would see a huge extent here and could change its answer.
        wide.min.w = -100.0f;
        wide.max.w = 100.0f;
        EXPECT_EQ(check->isVisible(wide), c.expected) << c.name << ": the w lanes play no part";
    }
    ZMath::Matrix4f shifted = ZMath::Matrix4f::identity;
    // Row 3 holds the translation, so x of 3 to 3.5 becomes 0 to 0.5, within the view. Under the
    // identity the same box would lie beside it.
    shifted[3][0] = -3.0f;
    device->setState(ZDraw::StateViewMatrix, 0, shifted);
    EXPECT_EQ(check->isVisible(ZMath::Box4f(ZMath::Box3f(3, 0, 0.2f, 3.5f, 0.5f, 0.8f))), ZMath::Inside);
}

} // namespace
