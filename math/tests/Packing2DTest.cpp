/*
 * Tests rectangle packing from the bottom up: an allocator that cuts free rectangles out of an
 * area, a packer that places a whole list with it, and the policies that propose the next area to
 * try. Exact positions are checked where the free rectangles can be followed by hand, and random
 * lists are checked for overlap instead. The last test creates each class through its class id and
 * reads its factory's description. Throughout, result 0 means success and 1 means that something
 * did not fit.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "zmath/Packing2D.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryManager.h"
#include "zutils/Ptr.h"

using namespace ZMath;

namespace {

using Size = Vec2<unsigned>;

// Rectangles (with their border) lie inside the area and do not overlap.
void expectNoOverlap(const std::vector<Size>& sizes, const std::vector<Size>& positions, Size area, unsigned int border)
{
    for (size_t i = 0; i < sizes.size(); ++i) {
        // A position is the rectangle's own corner, inside its border, so the reserved box starts
        // one border earlier. The subtraction wraps if the position is smaller than the border;
        // the two assertions below leave the function before such a value is used. The 64-bit type
        // keeps the sums with x0 and y0 from wrapping.
        uint64_t x0 = positions[i].x - border, y0 = positions[i].y - border;
        ASSERT_GE(positions[i].x, border);
        ASSERT_GE(positions[i].y, border);
        EXPECT_LE(x0 + sizes[i].x + 2 * border, area.x) << "rectangle " << i;
        EXPECT_LE(y0 + sizes[i].y + 2 * border, area.y) << "rectangle " << i;
        for (size_t j = 0; j < i; ++j) {
            uint64_t a0 = positions[j].x - border, b0 = positions[j].y - border;
            // Boxes that only touch count as apart. With border 2, a rectangle 10 wide at x = 2
            // reserves 0 to 14, so its neighbour's box may start at 14, which puts that rectangle
            // at 16.
            bool apart = x0 + sizes[i].x + 2 * border <= a0 || a0 + sizes[j].x + 2 * border <= x0 ||
                         y0 + sizes[i].y + 2 * border <= b0 || b0 + sizes[j].y + 2 * border <= y0;
            EXPECT_TRUE(apart) << "rectangles " << j << " and " << i;
        }
    }
}

// One allocation of a size: where it goes, or result 1 when it does not fit (the
// position is then left as it was).
struct Placement {
    Size size;
    Size position;
    // The default lets a successful step leave out the third value.
    ZUtils::Result result = 0;
};

// Makes the allocations in turn, each checked; the allocator is full after them.
void expectPlacements(Alloc2D* allocator, std::initializer_list<Placement> steps)
{
    // Carried from step to step, so a step that is refused must list the position of the step
    // before it.
    Size position(0, 0);
    for (const Placement& step : steps) {
        // Each step depends on the free rectangles left by the earlier ones, so the first wrong
        // result ends the helper.
        ASSERT_EQ(allocator->allocate(step.size, position), step.result) << step.size.x << " x " << step.size.y;
        EXPECT_EQ(position, step.position) << step.size.x << " x " << step.size.y;
    }
    // Holds only if the successful steps cover the whole area, for example 8 + 8 + 48 = 64 for an
    // 8 x 8 area.
    EXPECT_EQ(allocator->allocate(Size(1, 1), position), 1) << "full";
}

} // namespace

TEST(Alloc2D, PlacesInTheLowestFittingFreeRectangle)
{
    CAlloc2D allocator;
    ASSERT_TRUE(allocator);
    Size size;
    EXPECT_EQ(allocator->getSize(size), 0);
    EXPECT_EQ(size, Size(0, 0));
    // A position no step could produce here, so any write by the refused call shows.
    Size position(99, 99);
    EXPECT_EQ(allocator->allocate(Size(1, 1), position), 1) << "a new allocator has no room";
    EXPECT_EQ(position, Size(99, 99));

    EXPECT_EQ(allocator->reset(Size(8, 8)), 0);
    EXPECT_EQ(allocator->getSize(size), 0);
    EXPECT_EQ(size, Size(8, 8));
    // After the first step the leftover width 4 is below the leftover height 6, so the piece
    // beside the rectangle is only 2 high and the piece above it keeps the full width of 8.
    expectPlacements(allocator.get(), {
                                          {Size(4, 2), Size(0, 0)},    // free: (4, 0)-(8, 2), (0, 2)-(8, 8)
                                          {Size(4, 8), Size(0, 0), 1}, // fits in neither: unchanged
                                          {Size(4, 2), Size(4, 0)},    // the lower of the two fits
                                          {Size(8, 6), Size(0, 2)},    // in the only one left
                                      });
}

// The second step proves the direction of the cut: cutting the other way would leave 6 x 6 and 8 x
// 2, and the 6 x 8 rectangle would fit in neither.
TEST(Alloc2D, SplitsAlongTheShorterLeftover)
{
    CAlloc2D allocator;
    ASSERT_EQ(allocator->reset(Size(8, 8)), 0);
    // Leftover width 6 is not below leftover height 2: free (2, 0)-(8, 8) and
    // (0, 6)-(2, 8).
    expectPlacements(allocator.get(), {{Size(2, 6), Size(0, 0)}, {Size(6, 8), Size(2, 0)}, {Size(2, 2), Size(0, 6)}});
}

TEST(Alloc2D, AdjacentFreePiecesMerge)
{
    CAlloc2D allocator;
    ASSERT_EQ(allocator->reset(Size(8, 8)), 0);
    // The pieces 2 x 2 and 6 x 2 both span y from 6 to 8 and touch at x = 2, so they can become
    // one strip of 8 x 2. Unmerged, neither could take the last step.
    expectPlacements(allocator.get(), {
                                          {Size(2, 6), Size(0, 0)}, // free: (2, 0)-(8, 8), (0, 6)-(2, 8)
                                          {Size(6, 2), Size(2, 0)}, // free: (0, 6)-(2, 8), (2, 2)-(8, 8)
                                          {Size(6, 4), Size(2, 2)}, // the rest (2, 6)-(8, 8) joins (0, 6)-(2, 8)
                                          {Size(8, 2), Size(0, 6)}, // which only the merged strip holds
                                      });
}

TEST(Packer2D, SquarePolicyTriesGrowingPowersOfTwo)
{
    CPacker2D packer;
    ASSERT_TRUE(packer);
    CSquarePowerOf2Policy policy;
    ASSERT_EQ(packer->setSizePolicy(policy.get()), 0);

    std::vector<Size> four(4, Size(16, 16)), positions(4);
    Size size;
    ASSERT_EQ(packer->pack(size, Size(256, 256), 4, four.data(), positions.data()), 0);
    // The four squares cover 4 * 256 = 1024 = 32 * 32, so no smaller square could hold them.
    EXPECT_EQ(size, Size(32, 32));
    expectNoOverlap(four, positions, size, 0);

    // The area bound is already 47: no power of two below the maximum is tried.
    std::vector<Size> three(3, Size(32, 32));
    positions.resize(3);
    ASSERT_EQ(packer->pack(size, Size(64, 64), 3, three.data(), positions.data()), 0);
    EXPECT_EQ(size, Size(64, 64));
    // Fixes the placement among equal sizes and not just the absence of overlap: the third
    // rectangle gets (32, 0) and the second (0, 32).
    EXPECT_EQ(positions[0], Size(0, 0));
    EXPECT_EQ(positions[1], Size(0, 32));
    EXPECT_EQ(positions[2], Size(32, 0));
}

TEST(Packer2D, BisectionFindsASmallArea)
{
    CPacker2D packer;
    ZUtils::Ptr<Size2DPolicy> policy;
    ASSERT_EQ(packer->getSizePolicy(policy.put()), 0);
    ASSERT_TRUE(policy) << "a new packer bisects";

    std::vector<Size> four(4, Size(16, 16)), positions(4);
    Size size;
    ASSERT_EQ(packer->pack(size, Size(256, 256), 4, four.data(), positions.data()), 0);
    EXPECT_EQ(size, Size(32, 32));
    expectNoOverlap(four, positions, size, 0);
    // Two squares of 16 need a width of 32, so one unit less must fail. The null argument asks for
    // the result without the positions.
    EXPECT_EQ(packer->packAt(Size(31, 32), 4, nullptr, four.data()), 1);

    // Too large for the maximum.
    Size big(300, 1);
    EXPECT_EQ(packer->pack(size, Size(256, 256), 1, &big, nullptr), 1);
}

TEST(Packer2D, BorderIsKeptAroundEveryRectangle)
{
    CPacker2D packer;
    ASSERT_EQ(packer->setBorder(1), 0);
    EXPECT_EQ(packer->getBorder(), 1u);
    Size two(2, 2), position;
    // The border counts on both sides: 2 + 2 * 1 = 4 in each direction, with the rectangle itself
    // at (1, 1).
    ASSERT_EQ(packer->packAt(Size(4, 4), 1, &position, &two), 0);
    EXPECT_EQ(position, Size(1, 1));
    EXPECT_EQ(packer->packAt(Size(3, 4), 1, &position, &two), 1) << "4 x 4 is reserved";

    // A size whose border would wrap 32 bits does not fit.
    ASSERT_EQ(packer->setBorder(0x80000000u), 0);
    // Twice 0x80000000 is 0 in 32 bits, so a wrapped sum would make the reserved size 2 x 2 and
    // seem to fit.
    EXPECT_EQ(packer->packAt(Size(4, 4), 1, &position, &two), 1);
}

TEST(Packer2D, PackingsNeverOverlap)
{
    // The fixed seed makes a failure repeatable. The generator lives outside the loops, so the
    // four combinations get different rectangles.
    std::mt19937 random(11);
    std::uniform_int_distribution<unsigned> side(1, 40);
    for (unsigned int border : {0u, 2u}) {
        for (bool square : {false, true}) {
            SCOPED_TRACE(testing::Message() << "border " << border << (square ? ", squares" : ", bisection"));
            CPacker2D packer;
            packer->setBorder(border);
            // The temporary policy ends with this statement, so the test relies on the packer
            // keeping its own reference.
            if (square)
                packer->setSizePolicy(CSquarePowerOf2Policy().get());
            std::vector<Size> sizes(60), positions(60);
            for (Size& s : sizes)
                s = Size(side(random), side(random));
            Size area;
            // Must succeed: with the border a rectangle is at most 44 x 44, 23 of those fit in a
            // row of 1024, and 60 need three rows.
            ASSERT_EQ(packer->pack(area, Size(1024, 1024), 60, sizes.data(), positions.data()), 0);
            EXPECT_LE(area.x, 1024u);
            EXPECT_LE(area.y, 1024u);
            expectNoOverlap(sizes, positions, area, border);
        }
    }
}

TEST(Packer2D, WithoutAPolicyTheMaximumIsUsed)
{
    CPacker2D packer;
    ASSERT_EQ(packer->setSizePolicy(nullptr), 0);
    ZUtils::Ptr<Size2DPolicy> none;
    ASSERT_EQ(packer->getSizePolicy(none.put()), 0);
    EXPECT_FALSE(none);
    Size one(1, 1), size, position;
    ASSERT_EQ(packer->pack(size, Size(64, 32), 1, &one, &position), 0);
    // A single 1 x 1 rectangle would fit in far less, but without a policy no smaller area is
    // proposed.
    EXPECT_EQ(size, Size(64, 32));
    // Nothing to pack, even into an empty maximum.
    ASSERT_EQ(packer->pack(size, Size(0, 0), 0, nullptr, nullptr), 0);
    EXPECT_EQ(size, Size(0, 0));
}

TEST(SizePolicies, ProposeTheNextCandidate)
{
    CSquarePowerOf2Policy square;
    Size next;
    // The larger side decides: 3 leads to 4, and below 4 leads to 8.
    EXPECT_TRUE(square->nextSize(next, Size(3, 1), Size(256, 256)));
    EXPECT_EQ(next, Size(4, 4));
    EXPECT_TRUE(square->nextSize(next, Size(4, 0), Size(256, 256)));
    EXPECT_EQ(next, Size(8, 8)) << "strictly greater";
    EXPECT_TRUE(square->nextSize(next, Size(0, 0), Size(256, 256)));
    EXPECT_EQ(next, Size(1, 1));
    // The next power after 47 is 64, which is not below the maximum, so nothing is proposed.
    EXPECT_FALSE(square->nextSize(next, Size(47, 47), Size(64, 64)));
    // The next power would be 2^32, which 32 bits can't hold.
    EXPECT_FALSE(square->nextSize(next, Size(0x80000000u, 1), Size(0xFFFFFFFFu, 0xFFFFFFFFu)));

    CBinarySearch2DPolicy bisection;
    // The middle is rounded down: (3 + 256) / 2 gives 129.
    EXPECT_TRUE(bisection->nextSize(next, Size(3, 3), Size(256, 256)));
    EXPECT_EQ(next, Size(129, 129));
    // (31 + 32) / 2 gives 31 again, so the search has no progress to make; the size is written
    // even so.
    EXPECT_FALSE(bisection->nextSize(next, Size(31, 31), Size(32, 32)));
    EXPECT_EQ(next, Size(31, 31));
    // The sum of the two x values exceeds 32 bits, so the middle has to be found as 0xFFFFFFF0 +
    // 15 / 2 = 0xFFFFFFF7.
    EXPECT_TRUE(bisection->nextSize(next, Size(0xFFFFFFF0u, 2), Size(0xFFFFFFFFu, 10)));
    EXPECT_EQ(next, Size(0xFFFFFFF7u, 6));
}

TEST(MathRegistration, EveryClassIsCreatedByItsClassId)
{
    struct Case {
        ZUtils::UUID clsid;
        ZUtils::UUID iid;
        const char* name;
        const char* description;
    };
    const Case cases[] = {
        {CAlloc2D::kCLSID, Alloc2D::kIID, "ZMath::CAlloc2D", "2D Allocator"},
        {CSquarePowerOf2Policy::kCLSID, Size2DPolicy::kIID, "ZMath::CSquarePowerOf2Policy",
         "Square Power of 2 Size Policy"},
        {CBinarySearch2DPolicy::kCLSID, Size2DPolicy::kIID, "ZMath::CBinarySearch2DPolicy",
         "Binary Search Size Policy"},
        {CPacker2D::kCLSID, Packer2D::kIID, "ZMath::CPacker2D", "2D Packer"},
    };
    ZUtils::CFactoryManager manager;
    ASSERT_TRUE(manager);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZUtils::Ptr<ZUtils::Unknown> object;
        ASSERT_EQ(ZUtils::PtrBase::createInstance(c.clsid, nullptr, c.iid, object.putVoid()), 0);
        ASSERT_TRUE(object);
        ZUtils::Ptr<ZUtils::Unknown> unknown;
        EXPECT_EQ(unknown.query(object.get()), 0);
        void* other = nullptr;
        // The created object must not answer for its factory's interface.
        EXPECT_EQ(object->queryInterface(ZUtils::ClassFactory::kIID, &other), ZUtils::kNoInterface);

        ZUtils::Ptr<ZUtils::ClassFactoryExt> description;
        ASSERT_EQ(manager->getFactoryExt(c.clsid, description.put()), 0);
        EXPECT_STREQ(description->className(), c.name);
        EXPECT_STREQ(description->classDescription(), c.description);
        EXPECT_EQ(description->priority(), 0u);

        // Not aggregatable.
        ZUtils::ErrorSuppression quiet(ZUtils::kNoAggregation);
        // Starts non-null so that the check below shows the refused call cleared it.
        void* aggregated = reinterpret_cast<void*>(1);
        // Asks for Unknown, so the refusal is due to the outer object and not to the requested
        // interface.
        EXPECT_EQ(description->createInstance(object.get(), ZUtils::Unknown::kIID, &aggregated),
                  ZUtils::kNoAggregation);
        EXPECT_EQ(aggregated, nullptr);
    }
}
