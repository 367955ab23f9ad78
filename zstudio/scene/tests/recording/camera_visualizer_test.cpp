// The camera's gizmo on the recording host: the handler makes a new visualiser each
// time; its wire model (86 segments) is drawn and its solid model (48 triangles)
// picked, both spanning the camera's model box; the frustum is built only while the
// camera is selected, from the front to the back clip (a box for an orthographic
// camera, widened by back / front for a perspective one), and a selection change that
// leaves the camera's state alone rebuilds nothing.
#include <algorithm>

#include <gtest/gtest.h>

#include "zscene/Zone.h"
#include "zscenerenderables/Camera.h"
#include "zscenerenderables/Mesh.h"
#include "zscenerenderables/MeshData.h"
#include "zsdescriptions/HostGizmos.h"
#include "zsdescriptions/HostServices.h"
#include "zsdescriptionstest/StudioHost.h"
#include "zsscene/CameraEditor.h"
#include "zutils/EnumWalk.h"
#include "zutils/Ptr.h"

namespace {

using ZUtils::Ptr;
using Segments = std::vector<std::pair<ZMath::Vec3<float>, ZMath::Vec3<float>>>;

// Builds a camera in a zone, wraps it in an entry and takes one visualiser from the handler. A
// test then calls show() to give the visualiser its entry and view, and select() to change the
// selection, and reads the result from the parts recorded in the host's shared state. Parts are
// addressed by the order they were made in: 0 is the frustum, 1 the wire model and 2 the solid
// model.
class CameraGizmo : public testing::Test {
protected:
    CameraGizmo()
    {
        // The members are already constructed when this runs. The reset has to come before the
        // visualiser is made, or parts left by an earlier test would shift the indices given to
        // partOf().
        StudioHost::reset();
        // With the clips at 1 and 100, a perspective frustum is 100 times as large at the back as
        // at the front.
        mCamera->setFrontClip(1.0f);
        mCamera->setBackClip(100.0f);
        mCamera->setFrustumScreen(ZMath::Box2f(-0.5f, -0.25f, 0.5f, 0.25f));
        mZone->addNode(mCamera.get());
        mEntry->name = "lens";
        mEntry->object = Ptr<ZUtils::Unknown>(mCamera.get());
        mOther->name = "other";
        Ptr<ZStudio::VisualizerPlugin> plugin(ZStudio::kCameraHandlerClass);
        // A fatal assertion cannot be used in a constructor, so the null plug-in is reported here
        // and then guarded by hand.
        EXPECT_TRUE(plugin);
        if (plugin)
            plugin->createVisualizer(mVisualizer.put());
    }
    ~CameraGizmo() override
    {
        // Members are destroyed only after this body, so without this line the visualiser would
        // outlive the host state being reset.
        mVisualizer.reset();
        StudioHost::reset();
    }

    // The segments the part's one line set holds; empty without one.
    Segments lines(uint32_t part)
    {
        // The part must exist, because partOf() gives null past the end of the list and the result
        // is used unchecked.
        Ptr<ZUtils::Unknown> drawn;
        if (ZUtils::failed(partOf(part)->getNode(drawn.put())) || !drawn)
            return {};
        auto* holder = dynamic_cast<StudioHost::LineSetHolder*>(drawn.get());
        // An empty answer also covers a node of another type and a holder with several line sets,
        // so a test that needs lines checks the count.
        if (!holder || holder->lineSets.size() != 1)
            return {};
        // The segments are returned as a copy, so a list taken before a selection change is not
        // altered by a rebuild.
        return dynamic_cast<StudioHost::LineSet*>(holder->lineSets[0].get())->segments;
    }
    // The pointer is not owning: the reference in drawn is dropped on return, so it is good only
    // while something else holds the line set.
    StudioHost::LineSet* lineSet(uint32_t part)
    {
        Ptr<ZUtils::Unknown> drawn;
        partOf(part)->getNode(drawn.put());
        auto* holder = dynamic_cast<StudioHost::LineSetHolder*>(drawn.get());
        return holder && !holder->lineSets.empty() ? dynamic_cast<StudioHost::LineSet*>(holder->lineSets[0].get())
                                                   : nullptr;
    }
    // The host's gizmo parts made by the visualiser, in the order it made them.
    ZStudio::GizmoPart* partOf(uint32_t index)
    {
        const auto& parts = StudioHost::state().gizmoParts;
        return index < parts.size() ? parts[index].get() : nullptr;
    }
    // The triangles of the solid model's mesh data.
    uint32_t solidTriangles()
    {
        Ptr<ZUtils::Unknown> drawn;
        Ptr<ZScene::Mesh> mesh;
        Ptr<ZUtils::UnknownCollector> datas;
        // The steps depend on one another from left to right. A failure in one gives 0, which a
        // test sees as a wrong triangle count.
        if (ZUtils::failed(partOf(2)->getNode(drawn.put())) || ZUtils::failed(mesh.query(drawn.get())) ||
            ZUtils::failed(mesh->getMeshDatas(datas.put())))
            return 0;
        uint32_t count = 0;
        ZUtils::forEachOffering<ZScene::MeshData>(datas.get(),
                                                  [&](ZScene::MeshData* data) { count += data->getTriangleCount(); });
        return count;
    }
    // The visualiser is not told directly; it has to learn of the change through the host's
    // selection service. A failed assertion leaves only this helper, not the test that called it.
    void select(ZStudio::Entry* entry)
    {
        Ptr<ZStudio::SelectionService> selection(ZStudio::kSelectionServiceClass);
        ASSERT_TRUE(selection);
        selection->select(entry);
    }
    void show()
    {
        // The entry is set before the view. The test without a view makes the first call only.
        mVisualizer->setEntry(mEntry.get());
        ASSERT_EQ(mVisualizer->setObject(mView.get()), ZUtils::kSuccess);
    }

    ZScene::CZone mZone;
    Ptr<ZScene::Camera> mCamera{ZScene::CCamera::kCLSID};
    Ptr<StudioHost::Entry> mEntry = ZUtils::make<StudioHost::Entry>();
    Ptr<StudioHost::Entry> mOther = ZUtils::make<StudioHost::Entry>();
    Ptr<StudioHost::GizmoView> mView = ZUtils::make<StudioHost::GizmoView>(2u, 2u);
    Ptr<ZStudio::Visualizer> mVisualizer;
};

TEST_F(CameraGizmo, EachRequestMakesANewVisualiser)
{
    Ptr<ZStudio::VisualizerPlugin> plugin(ZStudio::kCameraHandlerClass);
    Ptr<ZStudio::Visualizer> second;
    ASSERT_EQ(plugin->createVisualizer(second.put()), ZUtils::kSuccess);
    // Both are held at once, so the addresses compared below cannot match through reuse of freed
    // memory.
    ASSERT_TRUE(mVisualizer && second);
    EXPECT_NE(mVisualizer.get(), second.get());
}

TEST_F(CameraGizmo, TheWireModelSpansTheCamerasModelBox)
{
    show();
    const Segments wire = lines(1);
    // The count is checked first, since an empty list would leave the extents below at their
    // starting values.
    ASSERT_EQ(wire.size(), 86u);
    // The extents start inside out, so the first point replaces both.
    ZMath::Vec3<float> low{1e9f, 1e9f, 1e9f}, high{-1e9f, -1e9f, -1e9f};
    for (const auto& [from, to] : wire)
        for (const ZMath::Vec3<float>& p : {from, to}) {
            low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
            high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
        }
    // The box is centred on x and z but not on y, where it runs from 0.15 below the origin to 0.4
    // above it.
    EXPECT_FLOAT_EQ(low.x, -0.125f);
    EXPECT_FLOAT_EQ(high.x, 0.125f);
    EXPECT_FLOAT_EQ(low.y, -0.15f);
    EXPECT_FLOAT_EQ(high.y, 0.4f);
    EXPECT_FLOAT_EQ(low.z, -0.3f);
    EXPECT_FLOAT_EQ(high.z, 0.3f);
    EXPECT_EQ(solidTriangles(), 48u);
}

TEST_F(CameraGizmo, AnUnselectedCameraShowsOnlyItsModels)
{
    show();
    // The frustum's part exists even while nothing is selected; it just holds no lines. This also
    // guards the indices used below.
    ASSERT_EQ(StudioHost::state().gizmoParts.size(), 3u);
    EXPECT_TRUE(lines(0).empty());
    EXPECT_EQ(lines(1).size(), 86u);
    ASSERT_NE(lineSet(1), nullptr);
    EXPECT_EQ(lineSet(1)->option, 0);
    // The mesh field belongs to the host's own part class, not to the interface that partOf()
    // returns.
    auto* solid = dynamic_cast<StudioHost::GizmoPart*>(partOf(2));
    ASSERT_TRUE(solid);
    EXPECT_TRUE(solid->mesh);
}

TEST_F(CameraGizmo, WithoutAViewTheLinePartsAreEmptyButTheSolidModelIsBuilt)
{
    mVisualizer->setEntry(mEntry.get());
    // With the camera selected, the empty frustum part can only be due to the absent view.
    select(mEntry.get());
    EXPECT_TRUE(lines(0).empty());
    EXPECT_TRUE(lines(1).empty());
    EXPECT_EQ(solidTriangles(), 48u);
}

TEST_F(CameraGizmo, SelectingTheCameraShowsItsFrustumAndDeselectingHidesIt)
{
    show();
    select(mEntry.get());
    const Segments frustum = lines(0);
    // Four segments for the front rectangle (0 to 3), four for the back (4 to 7) and four joins (8
    // to 11).
    ASSERT_EQ(frustum.size(), 12u);
    ASSERT_NE(lineSet(0), nullptr);
    EXPECT_EQ(lineSet(0)->option, 1);
    EXPECT_FLOAT_EQ(lineSet(0)->setting, 0.005f);
    // The front rectangle at the front clip, the back one 100 times as large at the
    // back clip, then the joins from corner to corner.
    EXPECT_EQ(frustum[0].first, (ZMath::Vec3<float>{-0.5f, -0.25f, 1.0f}));
    EXPECT_EQ(frustum[0].second, (ZMath::Vec3<float>{0.5f, -0.25f, 1.0f}));
    // The corner at -0.5, -0.25 is scaled by 100 / 1, giving -50, -25 at depth 100.
    EXPECT_EQ(frustum[4].first, (ZMath::Vec3<float>{-50.0f, -25.0f, 100.0f}));
    EXPECT_EQ(frustum[6].first, (ZMath::Vec3<float>{50.0f, 25.0f, 100.0f}));
    // The joins do not follow the rim as the rectangles do: 10 leaves the corner at -x, +y and 11
    // ends at the one at +x, +y.
    EXPECT_EQ(frustum[10].first, (ZMath::Vec3<float>{-0.5f, 0.25f, 1.0f}));
    EXPECT_EQ(frustum[10].second, (ZMath::Vec3<float>{-50.0f, 25.0f, 100.0f}));
    EXPECT_EQ(frustum[11].second, (ZMath::Vec3<float>{50.0f, 25.0f, 100.0f}));

    select(mOther.get());
    EXPECT_TRUE(lines(0).empty());
}

TEST_F(CameraGizmo, AnOrthographicCamerasFrustumIsABox)
{
    mCamera->setOrthographic(true);
    show();
    select(mEntry.get());
    const Segments frustum = lines(0);
    ASSERT_EQ(frustum.size(), 12u);
    // Only the depth differs from the front corner; a perspective camera would have -50, -25 here.
    EXPECT_EQ(frustum[4].first, (ZMath::Vec3<float>{-0.5f, -0.25f, 100.0f}));
    EXPECT_EQ(frustum[6].first, (ZMath::Vec3<float>{0.5f, 0.25f, 100.0f}));
}

TEST_F(CameraGizmo, ASelectionChangeThatLeavesTheCameraAloneRebuildsNothing)
{
    show();
    // The holder is fetched once and its counter read again later, so the test relies on a rebuild
    // clearing this same holder instead of replacing it.
    auto* holder = [&] {
        Ptr<ZUtils::Unknown> drawn;
        partOf(1)->getNode(drawn.put());
        return dynamic_cast<StudioHost::LineSetHolder*>(drawn.get());
    }();
    ASSERT_NE(holder, nullptr);
    // Showing the gizmo may already have cleared the holder, so later counts are compared with
    // this one.
    const uint32_t clears = holder->clears;
    // The camera goes from unselected to unselected in both steps, first with another entry chosen
    // and then with none.
    select(mOther.get());
    select(nullptr);
    EXPECT_EQ(holder->clears, clears);
    select(mEntry.get());
    // Part 1 is the wire model, so selecting the camera rebuilds that too, exactly once, and not
    // just the frustum.
    EXPECT_EQ(holder->clears, clears + 1);
}

} // namespace
