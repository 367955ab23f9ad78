// The ray tester's arrows in the main window's viewport: each ray drawn in the ray
// tester's space, in the view's gizmo colour while it hits the wall and in that
// colour's complement while it hits nothing, recoloured frame by frame as the wall
// moves; selecting the ray tester builds the arrows again in the same colours; the
// arrows' node hands its node operations to the host's line-set holder (its box, its
// container, deactivated not drawn). The
// host's line sets draw lines in colours of their own over the option's colour.
#include <cmath>
#include <cstdlib>
#include <string>

#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "EntryManagerImpl.h"
#include "GizmoPartImpl.h"
#include "HostTestSupport.h"
#include "zmath/Color.h"
#include "zscene/RayTester.h"
#include "zscene/Region.h"
#include "zscene/Transform.h"
#include "zscene/Zone.h"
#include "zscenerenderables/Camera.h"
#include "zstudiohost/SceneViewport.h"
#include "zstudiohosttest/StoredDatabase.h"
#include "ztest/TestSupport.h"
#include "zutils/Collectors.h"
#include "zutils/EnumWalk.h"

namespace {

using Vec3 = ZMath::Vec3<float>;

constexpr uint32_t kHitColour = ZStudioHost::GizmoPartImpl::kGizmoColour;
// The gizmo colour with red, green and blue turned to their complements.
constexpr uint32_t kMissColour = 0xFF000000u | (~kHitColour & 0x00FFFFFFu);

bool exactly(QRgb pixel, uint32_t colour, int tolerance = 4)
{
    const auto close = [&](int a, uint32_t b) { return std::abs(a - static_cast<int>(b & 0xFF)) <= tolerance; };
    return close(qRed(pixel), colour >> 16) && close(qGreen(pixel), colour >> 8) && close(qBlue(pixel), colour);
}

// The pixels of the colour in the rows from `top` to `bottom` (both in), all columns.
int countIn(const QImage& picture, uint32_t colour, int top, int bottom)
{
    int count = 0;
    for (int y = std::max(top, 0); y <= bottom && y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            count += exactly(picture.pixel(x, y), colour) ? 1 : 0;
    return count;
}

// The zone "stage" with the camera "lens" (placed by "eye" at (0, 0, -10) looking
// along +z, up +y), the transform "mount" at the origin, and placed by it the ray
// tester "probe" with the rays "upper" ((-4, 2, 0) to (4, 2, 0)) and "lower" ((-4, -2,
// 0) to (4, -2, 0)) and the intersectable region "wall" across the upper ray only.
void writeProbeStage(const std::string& path)
{
    ZStudioHostTest::DatabaseWriter writer(path);
    ZUtils::Ptr<ZScene::Zone> stage = HostTest::createFrontStage(writer.database());
    auto mount = writer.create<ZScene::Transform>("mount", ZScene::CTransform::kCLSID);
    auto probe = writer.create<ZScene::RayTester>("probe", ZScene::CRayTester::kCLSID);
    auto wall = writer.create<ZScene::Region>("wall", ZScene::CRegion::kCLSID);
    ASSERT_TRUE(stage && mount && probe && wall);
    probe->addRay(ZMath::Rayf(Vec3(-4.0f, 2.0f, 0.0f), Vec3(4.0f, 2.0f, 0.0f)));
    probe->addRay(ZMath::Rayf(Vec3(-4.0f, -2.0f, 0.0f), Vec3(4.0f, -2.0f, 0.0f)));
    wall->setBox(ZMath::Box3f(1.0f, 1.5f, -0.5f, 1.5f, 2.5f, 0.5f));
    wall->setIntersectable(true);
    probe->setInput(ZScene::kAttrWorldMatrix, 0, mount.get(), ZScene::kAttrWorldMatrix, 0);
    wall->setInput(ZScene::kAttrWorldMatrix, 0, mount.get(), ZScene::kAttrWorldMatrix, 0);
    for (ZScene::Node* node : {static_cast<ZScene::Node*>(mount.get()), static_cast<ZScene::Node*>(probe.get()),
                               static_cast<ZScene::Node*>(wall.get())})
        ASSERT_EQ(stage->addNode(node), ZUtils::kSuccess);
}

class RayTesterGizmo : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(writeProbeStage(folder / "probe.zml2"));
        ASSERT_NO_FATAL_FAILURE(HostTest::showOpened(window, folder / "probe.zml2"));
        viewport = window.viewport();
        ASSERT_TRUE(viewport->camera());
    }

    // A few frames, so that the overlaps are found and the hits answered.
    QImage draw() { return HostTest::drawnPicture(*viewport, 3); }
    // The pixels of the colour in the upper or lower half of the picture, left of its
    // centre (where the wall never stands).
    static int leftOf(const QImage& picture, uint32_t colour, bool upper)
    {
        int count = 0;
        const int top = upper ? 0 : picture.height() / 2 + 1,
                  bottom = upper ? picture.height() / 2 - 1 : picture.height() - 1;
        for (int y = top; y <= bottom; ++y)
            for (int x = 0; x < picture.width() / 2; ++x)
                count += exactly(picture.pixel(x, y), colour) ? 1 : 0;
        return count;
    }

    ZTest::TempFolder folder;
    ZStudioHost::MainWindow window;
    ZStudioHost::SceneViewport* viewport = nullptr;
};

TEST_F(RayTesterGizmo, ARayThatHitsShowsInTheGizmoColourOneThatMissesInItsComplement)
{
    QImage drawn = draw();
    HostTest::keepPicture(drawn, "zstudio_ray_tester.png");
    // Left of the centre the shafts run across a good part of the view (from x = -4 to
    // the centre); the wall stands right of it.
    const int shaft = viewport->width() / 10;
    EXPECT_GT(leftOf(drawn, kHitColour, true), shaft) << "the upper ray hits the wall";
    EXPECT_EQ(leftOf(drawn, kMissColour, true), 0);
    EXPECT_GT(leftOf(drawn, kMissColour, false), shaft) << "the lower ray hits nothing";
    EXPECT_EQ(leftOf(drawn, kHitColour, false), 0);

    // Selected, the arrows are built again; they come back in the same colours.
    window.selectItem(HostTest::itemOf(window, "probe"));
    drawn = draw();
    EXPECT_GT(leftOf(drawn, kHitColour, true), shaft);
    EXPECT_GT(leftOf(drawn, kMissColour, false), shaft);

    // The wall moved down across the lower ray: the colours change over.
    ZUtils::Ptr<ZScene::Region> wall = HostTest::objectNamed<ZScene::Region>("wall");
    ASSERT_TRUE(wall);
    wall->setBox(ZMath::Box3f(1.0f, -2.5f, -0.5f, 1.5f, -1.5f, 0.5f));
    drawn = draw();
    HostTest::keepPicture(drawn, "zstudio_ray_tester_moved.png");
    EXPECT_GT(leftOf(drawn, kMissColour, true), shaft) << "the upper ray now misses";
    EXPECT_EQ(leftOf(drawn, kHitColour, true), 0);
    EXPECT_GT(leftOf(drawn, kHitColour, false), shaft) << "the lower ray now hits";
    EXPECT_EQ(leftOf(drawn, kMissColour, false), 0);
}

// The scene node the drawn part of the ray tester "probe" shows (its visualiser's
// node); null when the stage holds no such part.
ZUtils::Ptr<ZScene::Node> arrowsNode()
{
    ZUtils::Ptr<ZScene::Zone> stage = HostTest::objectNamed<ZScene::Zone>("stage");
    ZUtils::Ptr<ZUtils::UnknownCollector> nodes;
    ZUtils::Ptr<ZScene::Node> found;
    if (!stage || ZUtils::failed(stage->getNodes(nodes.put())) || !nodes)
        return found;
    ZUtils::forEachOffering<ZStudio::GizmoPart>(nodes.get(), [&](ZStudio::GizmoPart* part) {
        ZUtils::Ptr<ZUtils::Unknown> content;
        ZUtils::Ptr<ZStudio::LineSetHolder> holder;
        ZUtils::Ptr<ZScene::Node> node;
        auto* own = dynamic_cast<ZStudioHost::GizmoPartImpl*>(part);
        const char* name = own && own->entry() ? own->entry()->getName() : nullptr;
        if (name && std::string(name) == "probe" && ZUtils::succeeded(part->getNode(content.put())) && content &&
            ZUtils::succeeded(holder.query(content.get())) && ZUtils::succeeded(node.query(content.get())))
            found = node;
    });
    return found;
}

TEST_F(RayTesterGizmo, TheArrowsNodeHandsItsNodeOperationsToTheHostsLineSets)
{
    ASSERT_GT(leftOf(draw(), kHitColour, true), 0);
    ZUtils::Ptr<ZScene::Node> node = arrowsNode();
    ASSERT_TRUE(node);
    // The holder of the arrows' lines is a node of its own, apart from the arrows' node.
    ZUtils::Ptr<ZStudio::LineSetHolder> holder;
    ZUtils::Ptr<ZScene::Node> held;
    ASSERT_EQ(holder.query(node.get()), ZUtils::kSuccess);
    ASSERT_EQ(held.query(holder.get()), ZUtils::kSuccess);
    ASSERT_NE(held.get(), node.get());

    // The box is the holder's: the two arrows, in the ray tester's space.
    ZMath::Box3f box;
    ZMath::Matrix4f matrix;
    ASSERT_EQ(node->getBoundingBox(box, matrix), ZUtils::kSuccess);
    EXPECT_FLOAT_EQ(box.min.x, -4.0f);
    EXPECT_FLOAT_EQ(box.max.x, 4.0f);
    EXPECT_FLOAT_EQ(box.min.y, -2.0f);
    EXPECT_FLOAT_EQ(box.max.y, 2.0f);
    EXPECT_EQ(matrix, ZMath::Matrix4f::identity);

    // The container given the arrows' node is the holder's.
    ZUtils::Ptr<ZScene::Container> stage;
    ASSERT_EQ(stage.query(HostTest::objectNamed<ZScene::Zone>("stage").get()), ZUtils::kSuccess);
    ASSERT_EQ(node->setContainer(stage.get()), ZUtils::kSuccess);
    ZUtils::Ptr<ZScene::Container> kept;
    ASSERT_EQ(held->getContainer(kept.put()), ZUtils::kSuccess);
    EXPECT_EQ(kept.get(), stage.get());
    kept = nullptr;
    ASSERT_EQ(node->getContainer(kept.put()), ZUtils::kSuccess);
    EXPECT_EQ(kept.get(), stage.get());
    kept = nullptr;
    node->setContainer(nullptr);

    // Deactivated, the arrows are not drawn; activated again, they are, in the colours
    // of the hits.
    node->deactivate();
    QImage drawn = draw();
    EXPECT_EQ(leftOf(drawn, kHitColour, true), 0);
    EXPECT_EQ(leftOf(drawn, kMissColour, false), 0);
    node->activate();
    drawn = draw();
    const int shaft = viewport->width() / 10;
    EXPECT_GT(leftOf(drawn, kHitColour, true), shaft);
    EXPECT_GT(leftOf(drawn, kMissColour, false), shaft);
}

// Lines given colours of their own are drawn in them; the others keep the colour of
// their set's option, and an index beyond the lines is refused.
TEST(HostLineColours, LinesOfTheirOwnColourBesideTheOptionsColour)
{
    ZUtils::Ptr<ZScene::Zone> zone(ZScene::CZone::kCLSID);
    ASSERT_TRUE(zone);
    ZUtils::Ptr<ZScene::Camera> lens = HostTest::cameraInto(zone.get());
    ASSERT_TRUE(lens);

    ZUtils::Ptr<ZStudio::GizmoPart> part(ZStudio::kGizmoPartClass);
    ZUtils::Ptr<ZStudio::LineSetHolder> sets(ZStudio::kLineSetHolderClass);
    ZUtils::Ptr<ZStudio::LineSet> lines(ZStudio::kLineSetClass);
    ZUtils::Ptr<ZStudio::ColouredLines> coloured;
    ASSERT_TRUE(part && sets && lines);
    ASSERT_EQ(coloured.query(lines.get()), ZUtils::kSuccess);
    // A red line across the top, a plain one across the middle, one made green later
    // across the bottom.
    const ZMath::Vec4f red(1.0f, 0.0f, 0.0f, 1.0f), green(0.0f, 1.0f, 0.0f, 1.0f);
    coloured->addLine(Vec3(-3.0f, 2.0f, 0.0f), Vec3(3.0f, 2.0f, 0.0f), red);
    lines->addSegment(Vec3(-3.0f, 0.0f, 0.0f), Vec3(3.0f, 0.0f, 0.0f), ZMath::Matrix4f::identity);
    coloured->addLine(Vec3(-3.0f, -2.0f, 0.0f), Vec3(3.0f, -2.0f, 0.0f), red);
    lines->setOption(0);
    EXPECT_EQ(coloured->setLineColour(2, green), ZUtils::kSuccess);
    EXPECT_EQ(coloured->setLineColour(3, green), ZUtils::kInvalidData);
    EXPECT_EQ(lines->getSegmentCount(), 3u);
    sets->addLineSet(lines.get());
    ZUtils::Ptr<ZStudio::LineSet> back;
    EXPECT_EQ(sets->getLineSet(0, back.put()), ZUtils::kSuccess);
    EXPECT_EQ(back.get(), lines.get());
    EXPECT_EQ(sets->getLineSet(1, back.put()), ZUtils::kInvalidData);
    EXPECT_FALSE(back);
    part->setNode(sets.get());
    ZUtils::Ptr<ZScene::Node> node;
    ASSERT_EQ(node.query(part.get()), ZUtils::kSuccess);
    ASSERT_EQ(zone->addTransientNode(node.get()), ZUtils::kSuccess);

    ZStudioHost::SceneViewport viewport;
    HostTest::showThrough(viewport, lens.get());
    const QImage drawn = HostTest::drawnPicture(viewport);
    HostTest::keepPicture(drawn, "zstudio_line_colours.png");
    const int third = drawn.height() / 3;
    const uint32_t redPacked = ZMath::Color4b(red).value(), greenPacked = ZMath::Color4b(green).value();
    EXPECT_GT(countIn(drawn, redPacked, 0, third), 40);
    EXPECT_EQ(countIn(drawn, redPacked, third, drawn.height()), 0);
    EXPECT_GT(countIn(drawn, ZStudioHost::GizmoPartImpl::kGizmoColour, third, 2 * third), 40);
    EXPECT_GT(countIn(drawn, greenPacked, 2 * third, drawn.height()), 40);
    viewport.clear();
    zone->removeNode(node.get());
}

} // namespace
