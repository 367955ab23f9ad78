// The gait tables' feet at phases of the cycle, and the root motion that keeps a
// planted foot where it was.
#include <gtest/gtest.h>

#include "Gait.h"
#include "dinosaurs/Dinosaurs.h"

namespace {

using Vec3f = ZMath::Vec3<float>;

TEST(Gait, FeetFlipAtTheirTwoPhases)
{
    struct Case {
        uint32_t type;
        uint32_t entry;
        float phase;
        bool down[4];
    };
    const Case cases[] = {
        {HV::kGastonia, 0, 0.0f, {false, true, true, false}},
        // Each foot flipped once: front right and back left down.
        {HV::kGastonia, 0, 0.5f, {true, false, false, true}},
        {HV::kGastonia, 3, 0.9f, {false, true, true, false}},
        {HV::kGastonia, 1, 0.16f, {false, false, false, true}},
        {HV::kAcrocanth, 2, 0.13f, {false, true, false, false}},
        {HV::kAcrocanth, 0, 0.99f, {true, false, false, false}},
    };
    for (const Case& c : cases) {
        HV::Gait gait;
        ASSERT_TRUE(HV::Gait::forEntry(c.type, c.entry, gait));
        const uint32_t feet = c.type == HV::kGastonia ? 4 : 2;
        for (uint32_t foot = 0; foot < feet; ++foot)
            EXPECT_EQ(gait.isDown(foot, c.phase), c.down[foot])
                << c.type << " " << c.entry << " " << c.phase << " " << foot;
    }
}

TEST(Gait, HasNoTableForAGastoniasRestOfAPredator)
{
    HV::Gait gait;
    gait.start[0] = true;
    EXPECT_FALSE(HV::Gait::forEntry(HV::kGastonia, 2, gait));
    EXPECT_FALSE(HV::Gait::forEntry(5, 0, gait));
    EXPECT_TRUE(gait.start[0]);
}

ZMath::Matrix4f placed(const Vec3f& direction, const Vec3f& position)
{
    ZMath::Matrix4f m = ZMath::Matrix4f::identity;
    m.setRotation(direction, Vec3f(0.0f, 1.0f, 0.0f));
    m.setPosition(position);
    return m;
}

TEST(Gait, APlantedFootStaysWhereItWas)
{
    // The parent space turned and moved; the dinosaur placed in it; the animation moved
    // the foot back and to the side relative to the body since the last update.
    const ZMath::Matrix4f parent = placed(Vec3f(1.0f, 0.0f, 1.0f), Vec3f(100.0f, -20.0f, 5000.0f));
    const ZMath::Matrix4f local = placed(Vec3f(0.3f, 0.0f, 1.0f), Vec3f(250.0f, 0.0f, -40.0f));
    ZMath::Matrix4f world;
    world.product(local, parent);
    const ZMath::Matrix4f footBefore = placed(Vec3f(0.0f, 0.0f, 1.0f), Vec3f(30.0f, 0.0f, 60.0f));
    ZMath::Matrix4f previous;
    previous.product(footBefore, world);
    const ZMath::Matrix4f footNow = placed(Vec3f(0.1f, 0.0f, 1.0f), Vec3f(32.0f, 0.0f, 20.0f));
    ZMath::Matrix4f current;
    current.product(footNow, world);

    const ZMath::Matrix4f root = HV::anchoredPlacement(previous, current, world, parent);
    ZMath::Matrix4f newWorld;
    newWorld.product(root, parent);
    ZMath::Matrix4f footAfter;
    footAfter.product(footNow, newWorld);
    for (unsigned row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            EXPECT_NEAR(footAfter[row][column], previous[row][column], 1.0e-2f) << row << "," << column;
    // The body moved forward by the stride: 40 units along its foot's track.
    EXPECT_GT((root.position() - local.position()).length(), 30.0f);
}

} // namespace
