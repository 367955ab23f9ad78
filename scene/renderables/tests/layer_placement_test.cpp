// Placing layers in layer space: rectangles around the pivot, the local and world
// matrices with a parent and camera alignment, world boxes, setters that skip equal
// values, and the repair of stored phases that kept the stacking in their low half.
#include <gtest/gtest.h>

#include <math.h>

#include "zscenerenderables/LayerPlacement.h"

namespace {

using ZMath::Matrix4f;
using ZMath::Vec2;
using ZMath::Vec4f;
using ZScene::LayerPlacement;

void expectPlacedBox(const ZMath::Box3f& box, float x0, float y0, float x1, float y1)
{
    EXPECT_NEAR(box.min.x, x0, 1e-5f);
    EXPECT_NEAR(box.min.y, y0, 1e-5f);
    EXPECT_NEAR(box.max.x, x1, 1e-5f);
    EXPECT_NEAR(box.max.y, y1, 1e-5f);
    EXPECT_EQ(box.min.z, 0.0f);
    EXPECT_EQ(box.max.z, 0.0f);
}

TEST(LayerPlacement, RectangleFollowsExtentAndOrigin)
{
    LayerPlacement layer;
    LayerPlacement::Update u = layer.update(Matrix4f::identity);
    expectPlacedBox(u.worldBox, 0.0f, 0.0f, 1.0f, 1.0f);

    layer.setExtent({10.0f, 4.0f});
    layer.setOrigin({0.5f, 0.5f});
    layer.setPosition({20.0f, 30.0f});
    u = layer.update(Matrix4f::identity);
    EXPECT_EQ(u.rectangle.x0, -5.0f);
    EXPECT_EQ(u.rectangle.y0, -2.0f);
    EXPECT_EQ(u.rectangle.x1, 5.0f);
    EXPECT_EQ(u.rectangle.y1, 2.0f);
    expectPlacedBox(u.worldBox, 15.0f, 28.0f, 25.0f, 32.0f);
}

TEST(LayerPlacement, AngleTurnsAboutThePivotThenMoves)
{
    LayerPlacement layer;
    layer.setExtent({4.0f, 2.0f});
    layer.setPosition({10.0f, 0.0f});
    layer.setAngle(float(M_PI / 2));
    // The x axis turns onto y: the 4-wide rectangle stands upright left of the pivot.
    LayerPlacement::Update u = layer.update(Matrix4f::identity);
    expectPlacedBox(u.worldBox, 8.0f, 0.0f, 10.0f, 4.0f);
    // Layers that do not turn ignore the angle.
    u = layer.update(Matrix4f::identity, false, false);
    expectPlacedBox(u.worldBox, 10.0f, 0.0f, 14.0f, 2.0f);
}

TEST(LayerPlacement, ParentMatrixPlacesTheLayerInItsFrame)
{
    LayerPlacement parent;
    parent.setPosition({100.0f, 50.0f});
    LayerPlacement child;
    child.setPosition({1.0f, 2.0f});
    LayerPlacement::Update p = parent.update(Matrix4f::identity);
    LayerPlacement::Update u = child.update(p.world);
    expectPlacedBox(u.worldBox, 101.0f, 52.0f, 102.0f, 53.0f);
    // Unbound again: the identity puts it back in plain layer space.
    u = child.update(Matrix4f::identity);
    expectPlacedBox(u.worldBox, 1.0f, 2.0f, 2.0f, 3.0f);

    // A camera-aligned layer keeps the parent's position, not its rotation or scale.
    Matrix4f node = Matrix4f::identity;
    node[0] = Vec4f(0.0f, 3.0f, 0.0f, 0.0f);
    node[1] = Vec4f(-3.0f, 0.0f, 0.0f, 0.0f);
    node.setPosition({7.0f, 8.0f, 9.0f});
    u = child.update(node, true);
    EXPECT_EQ(u.world[0].x, 1.0f);
    EXPECT_EQ(u.world[1].y, 1.0f);
    EXPECT_EQ(u.world[3].x, 7.0f - 6.0f);
    EXPECT_EQ(u.world[3].y, 8.0f + 3.0f);
    EXPECT_EQ(u.world[3].z, 9.0f);
}

TEST(LayerPlacement, SettersReportOnlyRealChanges)
{
    LayerPlacement layer;
    EXPECT_TRUE(layer.setPosition({1.0f, 2.0f}));
    EXPECT_FALSE(layer.setPosition({1.0f, 2.0f}));
    EXPECT_TRUE(layer.setPosition({1.0f, 3.0f}));
    EXPECT_FALSE(layer.setExtent({1.0f, 1.0f}));
    EXPECT_FALSE(layer.setOrigin({0.0f, 0.0f}));
    EXPECT_FALSE(layer.setAngle(0.0f));
    EXPECT_TRUE(layer.setAngle(0.5f));
}

TEST(LayerPlacement, StoredPhaseRepair)
{
    struct Case {
        uint32_t phase, sortKey, wantPhase, wantKey;
    } cases[] = {
        {0x06080005u, 0, 0x06080000u, 5},
        {0x06080005u, 3, 0x06080005u, 3},
        {0x00030000u, 0, 0x00030000u, 0},
        {0x06080000u, 0, 0x06080000u, 0},
    };
    for (const Case& c : cases) {
        uint32_t phase = c.phase, key = c.sortKey;
        ZScene::repairStoredLayerPhase(phase, key);
        EXPECT_EQ(phase, c.wantPhase) << std::hex << c.phase;
        EXPECT_EQ(key, c.wantKey) << std::hex << c.phase;
    }
}

} // namespace
