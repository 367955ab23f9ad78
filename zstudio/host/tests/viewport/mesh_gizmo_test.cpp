// The mesh's visualiser in the main window's viewport: a collision-only mesh data,
// which the scene never draws, is shown flat in the gizmo colour at three quarters
// opacity where the mesh stands, and shown no more once it is drawn itself.
#include <cstdlib>
#include <string>

#include <QTest>
#include <gtest/gtest.h>

#include "EntryManagerImpl.h"
#include "GizmoPartImpl.h"
#include "HostTestSupport.h"
#include "ViewportDrawing.h"
#include "zscene/Transform.h"
#include "zscene/Zone.h"
#include "zscenerenderables/Camera.h"
#include "zscenerenderables/Mesh.h"
#include "zscenerenderables/MeshData.h"
#include "zstudiohost/SceneViewport.h"
#include "zstudiohosttest/StoredDatabase.h"
#include "ztest/TestSupport.h"

namespace {

using Vec3 = ZMath::Vec3<float>;

// The zone "stage" with the camera "lens" (placed by "eye" at (0, 0, -10) looking
// along +z), the transform "mount" at (2, 0, 0) and placed by it the mesh "block"
// holding "collider": a collision-only square of side 2 about the mount, facing the
// camera.
void writeBlockStage(const std::string& path)
{
    ZStudioHostTest::DatabaseWriter writer(path);
    ZUtils::Ptr<ZScene::Zone> stage = HostTest::createFrontStage(writer.database());
    auto mount = writer.create<ZScene::Transform>("mount", ZScene::CTransform::kCLSID);
    auto block = writer.create<ZScene::Mesh>("block", ZScene::CMesh::kCLSID);
    auto collider = writer.create<ZScene::IndexedMeshData>("collider", ZScene::CMeshData::kCLSID);
    ASSERT_TRUE(stage && mount && block && collider);
    mount->setPosition(Vec3(2.0f, 0.0f, 0.0f));
    collider->markVerticesChanged();
    collider->addField(ZScene::kElementVec3f, ZScene::kSemanticPosition, 0);
    const Vec3 corners[] = {Vec3(-1.0f, -1.0f, 0.0f), Vec3(1.0f, -1.0f, 0.0f), Vec3(1.0f, 1.0f, 0.0f),
                            Vec3(-1.0f, 1.0f, 0.0f)};
    for (const Vec3& corner : corners)
        collider->setVertexField(collider->addVertex(), ZScene::kSemanticPosition, 0, corner);
    collider->addTriangle(0, 1, 2);
    collider->addTriangle(0, 2, 3);
    collider->applyVertexChanges();
    collider->setRenderable(false);
    collider->setIntersectable(true);
    ASSERT_EQ(block->addMeshData(collider.get()), ZUtils::kSuccess);
    block->setInput(ZScene::kAttrWorldMatrix, 0, mount.get(), ZScene::kAttrWorldMatrix, 0);
    for (ZScene::Node* node : {static_cast<ZScene::Node*>(mount.get()), static_cast<ZScene::Node*>(block.get())})
        ASSERT_EQ(stage->addNode(node), ZUtils::kSuccess);
}

// The gizmo colour at three quarters over the viewport's background.
uint32_t standInColour()
{
    const uint32_t gizmo = ZStudioHost::GizmoPartImpl::kGizmoColour;
    const auto mix = [&](int shift, float background) {
        const float over = static_cast<float>((gizmo >> shift) & 0xFF) * 0.75f + background * 255.0f * 0.25f;
        return static_cast<uint32_t>(over + 0.5f) << shift;
    };
    return mix(16, ZStudioHost::ViewportDrawing::kBackground[0]) |
           mix(8, ZStudioHost::ViewportDrawing::kBackground[1]) | mix(0, ZStudioHost::ViewportDrawing::kBackground[2]);
}

// The pixels of the colour (within a few steps) left and right of the picture's centre.
std::pair<int, int> sides(const QImage& picture, uint32_t colour)
{
    std::pair<int, int> found{0, 0};
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb pixel = picture.pixel(x, y);
            const auto close = [&](int a, uint32_t b) { return std::abs(a - static_cast<int>(b & 0xFF)) <= 6; };
            if (close(qRed(pixel), colour >> 16) && close(qGreen(pixel), colour >> 8) && close(qBlue(pixel), colour))
                (x < picture.width() / 2 ? found.first : found.second) += 1;
        }
    return found;
}

TEST(MeshGizmo, ACollisionOnlyMeshDataIsShownFlatInTheGizmoColour)
{
    ZTest::TempFolder folder;
    ASSERT_NO_FATAL_FAILURE(writeBlockStage(folder / "block.zml2"));
    ZStudioHost::MainWindow window;
    ASSERT_NO_FATAL_FAILURE(HostTest::showOpened(window, folder / "block.zml2"));
    ZStudioHost::SceneViewport* viewport = window.viewport();
    ASSERT_TRUE(viewport->camera());
    const auto draw = [&] { return HostTest::drawnPicture(*viewport); };
    QImage drawn = draw();
    HostTest::keepPicture(drawn, "zstudio_mesh_gizmo.png");
    // The square of side 2 stands right of the centre, where the mount is.
    const std::pair<int, int> shown = sides(drawn, standInColour());
    EXPECT_GT(shown.second, 200);
    EXPECT_EQ(shown.first, 0);

    // Drawn by the scene itself (with no shader of its own it then draws nothing), the
    // mesh data needs no stand-in: the square goes once the host hears of the change.
    ZUtils::Ptr<ZScene::MeshData> collider = HostTest::objectNamed<ZScene::MeshData>("collider");
    ASSERT_TRUE(collider);
    collider->setRenderable(true);
    ZStudioHost::hostEntries()->notifyChanged(HostTest::entryNamed("block"));
    drawn = draw();
    EXPECT_EQ(sides(drawn, standInColour()).second, 0);
}

} // namespace
