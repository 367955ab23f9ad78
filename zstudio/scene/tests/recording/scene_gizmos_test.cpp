// The ray tester's and the mesh's visualisers on the recording host: the ray tester's
// arrows (three lines a ray, in ray order, in the view's colour, recoloured by the
// node's update once the hits are known; none without a view), the arrow of a ray of
// length 0 and of one along the world's up; the mesh's stand-ins (a drawn copy of
// collision-only mesh data, a pick copy of drawn mesh data without its slivers,
// nothing for mesh data drawn and picked, the part hidden without a view).
#include <vector>

#include <gtest/gtest.h>

#include "zmath/Color.h"
#include "zrender/Shader.h"
#include "zscene/RayTester.h"
#include "zscene/Transform.h"
#include "zscene/Zone.h"
#include "zscenerenderables/IntersectionMeshData.h"
#include "zscenerenderables/Mesh.h"
#include "zscenerenderables/MeshData.h"
#include "zsdescriptions/HostGizmos.h"
#include "zsdescriptionstest/StudioHost.h"
#include "zsscene/MeshEditor.h"
#include "zsscene/RayTesterEditor.h"
#include "zutils/EnumWalk.h"

namespace {

using ZUtils::Ptr;
using Vec3 = ZMath::Vec3<float>;

void expectNear(const Vec3& actual, const Vec3& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

void expectColour(const ZMath::Vec4f& actual, const ZMath::Vec4f& expected)
{
    EXPECT_EQ(ZMath::Color4b(actual).value(), ZMath::Color4b(expected).value());
}

// The lines of the ray tester's arrows: the only line set of the only part's holder.
StudioHost::LineSet* arrowLines(ZUtils::Unknown* content)
{
    Ptr<ZStudio::LineSetHolder> holder;
    if (!content || ZUtils::failed(holder.query(content)))
        return nullptr;
    auto* own = dynamic_cast<StudioHost::LineSetHolder*>(holder.get());
    return own && own->lineSets.size() == 1 ? dynamic_cast<StudioHost::LineSet*>(own->lineSets[0].get()) : nullptr;
}

class SceneGizmos : public testing::Test {
protected:
    SceneGizmos()
    {
        StudioHost::reset();
        mZone->addNode(mMount.get());
    }
    ~SceneGizmos() override { StudioHost::reset(); }

    // The node in the zone, placed by the mount (its gizmo's parts go where the mount is).
    void place(ZScene::Node* node)
    {
        node->setInput(ZScene::kAttrWorldMatrix, 0, mMount.get(), ZScene::kAttrWorldMatrix, 0);
        mZone->addNode(node);
    }
    // The visualiser of the handler shown over the object in the zone.
    Ptr<ZStudio::Visualizer> show(const ZUtils::UUID& handler, ZUtils::Unknown* object, bool withView = true)
    {
        Ptr<ZStudio::VisualizerPlugin> plugin(handler);
        Ptr<ZStudio::Visualizer> visualizer;
        EXPECT_TRUE(plugin);
        if (!plugin || ZUtils::failed(plugin->createVisualizer(visualizer.put())) || !visualizer)
            return nullptr;
        mEntry = StudioHost::entryOf(object);
        visualizer->setEntry(mEntry.get());
        visualizer->setObject(withView ? static_cast<ZStudio::GizmoView*>(mView.get()) : nullptr);
        return visualizer;
    }
    // What the gizmo parts in the zone draw.
    std::vector<Ptr<ZUtils::Unknown>> drawn() { return StudioHost::gizmoContents(mZone.get()); }
    // The mesh datas of the mesh that is the one thing the gizmo parts draw.
    void drawnMeshDatas(std::vector<Ptr<ZScene::MeshData>>& datas)
    {
        std::vector<Ptr<ZUtils::Unknown>> contents = drawn();
        ASSERT_EQ(contents.size(), 1u);
        Ptr<ZScene::Mesh> gizmo;
        ASSERT_EQ(gizmo.query(contents[0].get()), ZUtils::kSuccess);
        Ptr<ZUtils::UnknownCollector> listed;
        ASSERT_EQ(gizmo->getMeshDatas(listed.put()), ZUtils::kSuccess);
        datas = ZUtils::objectsOf<ZScene::MeshData>(listed.get());
    }

    // A ray tester shown by its visualiser: the one thing its gizmo parts draw, and that
    // thing's arrow lines.
    struct ShownRays {
        Ptr<ZScene::RayTester> tester;
        Ptr<ZStudio::Visualizer> visualizer;
        Ptr<ZUtils::Unknown> content;
        StudioHost::LineSet* lines = nullptr;
    };
    // Adds the rays to the tester of `shown` (made and placed first when it has none) and
    // shows it, with the view or without.
    void showRays(ShownRays& shown, const std::vector<ZMath::Rayf>& rays, bool withView = true)
    {
        if (!shown.tester) {
            shown.tester = Ptr<ZScene::RayTester>(ZScene::CRayTester::kCLSID);
            ASSERT_TRUE(shown.tester);
            place(shown.tester.get());
        }
        for (const ZMath::Rayf& ray : rays)
            shown.tester->addRay(ray);
        shown.visualizer = show(ZStudio::kRayTesterHandlerClass, shown.tester.get(), withView);
        ASSERT_TRUE(shown.visualizer);
        std::vector<Ptr<ZUtils::Unknown>> contents = drawn();
        ASSERT_EQ(contents.size(), 1u);
        shown.content = contents[0];
        shown.lines = arrowLines(shown.content.get());
        ASSERT_NE(shown.lines, nullptr);
    }

    ZScene::CZone mZone;
    ZScene::CTransform mMount;
    Ptr<StudioHost::Entry> mEntry;
    Ptr<StudioHost::ColouredGizmoView> mView = ZUtils::make<StudioHost::ColouredGizmoView>();
};

TEST_F(SceneGizmos, EachRayIsAnArrowOfThreeLinesRecolouredByItsHit)
{
    ShownRays shown;
    ASSERT_NO_FATAL_FAILURE(showRays(shown, {ZMath::Rayf(Vec3(0.0f, 0.0f, 0.0f), Vec3(0.0f, 0.0f, 10.0f)),
                                             ZMath::Rayf(Vec3(1.0f, 0.0f, 0.0f), Vec3(3.0f, 0.0f, 0.0f)),
                                             ZMath::Rayf(Vec3(0.0f, 0.0f, 0.0f), Vec3(0.0f, -4.0f, 0.0f))}));
    StudioHost::LineSet* lines = shown.lines;
    ASSERT_EQ(lines->segments.size(), 9u);
    EXPECT_EQ(lines->option, 0);
    // The first ray's shaft, then its head's strokes a unit to either side.
    expectNear(lines->segments[0].first, Vec3(0.0f, 0.0f, 0.0f));
    expectNear(lines->segments[0].second, Vec3(0.0f, 0.0f, 10.0f));
    expectNear(lines->segments[1].first, Vec3(-1.0f, 0.0f, 9.0f));
    expectNear(lines->segments[1].second, Vec3(0.0f, 0.0f, 10.0f));
    expectNear(lines->segments[2].first, Vec3(1.0f, 0.0f, 9.0f));
    expectNear(lines->segments[2].second, Vec3(0.0f, 0.0f, 10.0f));
    // Then the others' shafts, in ray order.
    expectNear(lines->segments[3].first, Vec3(1.0f, 0.0f, 0.0f));
    expectNear(lines->segments[6].second, Vec3(0.0f, -4.0f, 0.0f));
    for (const ZMath::Vec4f& colour : lines->colours)
        expectColour(colour, mView->colour);

    // Updated with nothing to hit: every arrow turns to the complement at once, and the
    // node asks to be updated again.
    Ptr<ZScene::Node> node;
    ASSERT_EQ(node.query(shown.content.get()), ZUtils::kSuccess);
    ZScene::UpdateState state;
    node->update(nullptr, state, 0);
    EXPECT_TRUE(state.wantsUpdate);
    const ZMath::Color4b hit(mView->colour);
    const ZMath::Vec4f miss(ZMath::Color4b(255 - hit.red(), 255 - hit.green(), 255 - hit.blue(), 255));
    for (const ZMath::Vec4f& colour : lines->colours)
        expectColour(colour, miss);
    shown.visualizer->setObject(nullptr);
}

TEST_F(SceneGizmos, NoRaysOrNoViewDrawNoLinesButTheNodeStillFollows)
{
    ShownRays shown;
    for (const bool withView : {true, false}) {
        SCOPED_TRACE(withView ? "no rays" : "no view");
        std::vector<ZMath::Rayf> rays;
        if (!withView)
            rays.push_back(ZMath::Rayf(Vec3(0.0f, 0.0f, 0.0f), Vec3(1.0f, 0.0f, 0.0f)));
        ASSERT_NO_FATAL_FAILURE(showRays(shown, rays, withView));
        EXPECT_TRUE(shown.lines->segments.empty());
        Ptr<ZScene::Node> node;
        ASSERT_EQ(node.query(shown.content.get()), ZUtils::kSuccess);
        ZScene::UpdateState state;
        node->update(nullptr, state, 0);
        EXPECT_TRUE(state.wantsUpdate);
        shown.visualizer->setObject(nullptr);
    }
    // Each visualiser asked for is a new one.
    Ptr<ZStudio::VisualizerPlugin> plugin(ZStudio::kRayTesterHandlerClass);
    Ptr<ZStudio::Visualizer> first, second;
    ASSERT_EQ(plugin->createVisualizer(first.put()), ZUtils::kSuccess);
    ASSERT_EQ(plugin->createVisualizer(second.put()), ZUtils::kSuccess);
    EXPECT_NE(first.get(), second.get());
}

// A ray of length 0 is three lines of length 0; one along the world's up takes its
// side across x, so its head still spreads.
TEST_F(SceneGizmos, DegenerateRaysStillGiveThreeLines)
{
    ShownRays shown;
    ASSERT_NO_FATAL_FAILURE(showRays(shown, {ZMath::Rayf(Vec3(1.0f, 2.0f, 3.0f), Vec3(1.0f, 2.0f, 3.0f)),
                                             ZMath::Rayf(Vec3(0.0f, 0.0f, 0.0f), Vec3(0.0f, 10.0f, 0.0f))}));
    StudioHost::LineSet* lines = shown.lines;
    ASSERT_EQ(lines->segments.size(), 6u);
    for (uint32_t line = 0; line < 3; ++line) {
        expectNear(lines->segments[line].first, Vec3(1.0f, 2.0f, 3.0f));
        expectNear(lines->segments[line].second, Vec3(1.0f, 2.0f, 3.0f));
    }
    for (uint32_t line = 4; line < 6; ++line) {
        const Vec3& from = lines->segments[line].first;
        EXPECT_NEAR(from.y, 9.0f, 1e-5f);
        EXPECT_NEAR(from.x * from.x + from.z * from.z, 1.0f, 1e-5f);
    }
    expectNear(lines->segments[4].first + lines->segments[5].first, Vec3(0.0f, 18.0f, 0.0f));
    shown.visualizer->setObject(nullptr);
}

// A triangle's mesh data of the kind given: indexed (drawn copy source) or not.
Ptr<ZScene::MeshData> triangles(bool drawn, bool picked, const std::vector<std::vector<Vec3>>& corners)
{
    Ptr<ZScene::IndexedMeshData> data(ZScene::CMeshData::kCLSID);
    if (!data)
        return nullptr;
    data->markVerticesChanged();
    data->addField(ZScene::kElementVec3f, ZScene::kSemanticPosition, 0);
    for (const std::vector<Vec3>& triangle : corners) {
        uint32_t first = data->getVertexCount();
        for (const Vec3& corner : triangle)
            data->setVertexField(data->addVertex(), ZScene::kSemanticPosition, 0, corner);
        data->addTriangle(first, first + 1, first + 2);
    }
    data->applyVertexChanges();
    data->setRenderable(drawn);
    data->setIntersectable(picked);
    return Ptr<ZScene::MeshData>(data.get());
}

TEST_F(SceneGizmos, AMeshShowsStandInsForWhatCannotBeSeenOrPicked)
{
    Ptr<ZScene::Mesh> mesh(ZScene::CMesh::kCLSID);
    ASSERT_TRUE(mesh);
    const std::vector<Vec3> plain = {Vec3(0.0f, 0.0f, 0.0f), Vec3(1.0f, 0.0f, 0.0f), Vec3(0.0f, 1.0f, 0.0f)};
    // A sliver: its third corner a ten-thousandth from its first.
    const std::vector<Vec3> sliver = {Vec3(0.0f, 0.0f, 0.0f), Vec3(1.0f, 0.0f, 1.0f), Vec3(0.0001f, 0.0f, 0.0f)};
    const std::vector<Vec3> deep = {Vec3(0.0f, 0.0f, 1.0f), Vec3(1.0f, 1.0f, 1.0f), Vec3(0.0f, 1.0f, 1.0f)};
    mesh->addMeshData(triangles(true, true, {plain}).get());
    mesh->addMeshData(triangles(false, true, {plain, deep}).get());
    mesh->addMeshData(triangles(true, false, {plain, sliver, deep}).get());
    place(mesh.get());

    Ptr<ZStudio::Visualizer> visualizer = show(ZStudio::kMeshHandlerClass, mesh.get());
    ASSERT_TRUE(visualizer);
    std::vector<Ptr<ZScene::MeshData>> copies;
    ASSERT_NO_FATAL_FAILURE(drawnMeshDatas(copies));
    ASSERT_EQ(copies.size(), 2u) << "nothing for the mesh data drawn and picked";

    // The collision-only data: drawn, not picked, each triangle on vertices of its own
    // with its face's normal.
    Ptr<ZScene::IndexedMeshData> drawnCopy;
    ASSERT_EQ(drawnCopy.query(copies[0].get()), ZUtils::kSuccess);
    EXPECT_TRUE(drawnCopy->isRenderable());
    EXPECT_FALSE(drawnCopy->isIntersectable());
    EXPECT_EQ(drawnCopy->getTriangleCount(), 2u);
    EXPECT_EQ(drawnCopy->getVertexCount(), 6u);
    Vec3 normal;
    ASSERT_EQ(drawnCopy->getVertexField(4, ZScene::kSemanticNormal, 0, normal), ZUtils::kSuccess);
    expectNear(normal, Vec3(0.0f, 0.0f, 1.0f));
    Ptr<ZRender::Shader> shader;
    EXPECT_EQ(drawnCopy->getShader(shader.put()), ZUtils::kSuccess);
    EXPECT_TRUE(shader);

    // The drawn but unpicked data: picked, not drawn, without the sliver.
    Ptr<ZScene::NonIndexedMeshData> pickCopy;
    ASSERT_EQ(pickCopy.query(copies[1].get()), ZUtils::kSuccess);
    EXPECT_FALSE(pickCopy->isRenderable());
    EXPECT_TRUE(pickCopy->isIntersectable());
    EXPECT_EQ(pickCopy->getTriangleCount(), 2u);
    Vec3 corner;
    ASSERT_EQ(pickCopy->getField(1, 1, ZScene::kSemanticPosition, 0, corner), ZUtils::kSuccess);
    expectNear(corner, Vec3(1.0f, 1.0f, 1.0f));
    visualizer->setObject(nullptr);

    // Without a view the part is hidden.
    visualizer = show(ZStudio::kMeshHandlerClass, mesh.get(), false);
    ASSERT_TRUE(visualizer);
    EXPECT_TRUE(drawn().empty());
}

// A flat mesh data (no depth) has tolerance 0: only triangles with two equal corners
// are left out of its pick copy.
TEST_F(SceneGizmos, AFlatMeshKeepsEveryTriangleButTheCollapsedOnes)
{
    Ptr<ZScene::Mesh> mesh(ZScene::CMesh::kCLSID);
    ASSERT_TRUE(mesh);
    mesh->addMeshData(triangles(true, false,
                                {{Vec3(0.0f, 0.0f, 0.0f), Vec3(1.0f, 0.0f, 0.0f), Vec3(0.0f, 1.0f, 0.0f)},
                                 {Vec3(0.0f, 0.0f, 0.0f), Vec3(0.5f, 0.00001f, 0.0f), Vec3(1.0f, 0.0f, 0.0f)},
                                 {Vec3(0.0f, 0.0f, 0.0f), Vec3(1.0f, 1.0f, 0.0f), Vec3(1.0f, 1.0f, 0.0f)}})
                          .get());
    place(mesh.get());
    Ptr<ZStudio::Visualizer> visualizer = show(ZStudio::kMeshHandlerClass, mesh.get());
    ASSERT_TRUE(visualizer);
    std::vector<Ptr<ZScene::MeshData>> copies;
    ASSERT_NO_FATAL_FAILURE(drawnMeshDatas(copies));
    ASSERT_FALSE(copies.empty());
    Ptr<ZScene::NonIndexedMeshData> pickCopy;
    ASSERT_EQ(pickCopy.query(copies[0].get()), ZUtils::kSuccess);
    EXPECT_EQ(pickCopy->getTriangleCount(), 2u);
    visualizer->setObject(nullptr);
}

} // namespace
