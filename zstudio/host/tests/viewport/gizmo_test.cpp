// The gizmos in the viewport: a gizmo part of the host drawing its line sets over a
// camera's scene (read back in their colours, following the node they are tied to),
// and the scene editors' light visualiser in the main window: the light's marker is
// always drawn, its range only while the light is selected, built again when the
// range is typed on its page; its switches and colour on the page beside the range;
// the camera visualiser's frustum of a selected camera, drawn in the view of another.
#include <cmath>
#include <string>

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "ActionManagerImpl.h"
#include "EntryManagerImpl.h"
#include "GizmoPartImpl.h"
#include "HostTestSupport.h"
#include "zrender/Light.h"
#include "zscene/Lights.h"
#include "zscene/Transform.h"
#include "zscene/Zone.h"
#include "zscenerenderables/Camera.h"
#include "zsdescriptions/HostServices.h"
#include "zsscene/LightEditor.h"
#include "zstudiohost/SceneViewport.h"
#include "zstudiohosttest/CameraPlacement.h"
#include "zstudiohosttest/StoredDatabase.h"
#include "ztest/TestSupport.h"

namespace {

using Vec3 = ZMath::Vec3<float>;

bool near(QRgb pixel, uint32_t colour)
{
    const auto close = [](int a, uint32_t b) { return std::abs(a - static_cast<int>(b & 0xFF)) < 24; };
    return close(qRed(pixel), colour >> 16) && close(qGreen(pixel), colour >> 8) && close(qBlue(pixel), colour);
}

// The pixels of the colour, and the farthest of them from the picture's centre.
struct Found {
    int count = 0;
    double farthest = 0.0;
};

Found find(const QImage& picture, uint32_t colour)
{
    Found found;
    const QPointF centre(picture.width() / 2.0, picture.height() / 2.0);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (near(picture.pixel(x, y), colour)) {
                ++found.count;
                found.farthest = std::max(found.farthest, std::hypot(x - centre.x(), y - centre.y()));
            }
    return found;
}

TEST(HostGizmos, APartDrawsItsLineSetsOverTheSceneWhereItsNodeIs)
{
    ZUtils::Ptr<ZScene::Zone> zone(ZScene::CZone::kCLSID);
    ASSERT_TRUE(zone);
    ZUtils::Ptr<ZScene::Camera> lens = HostTest::cameraInto(zone.get());
    ASSERT_TRUE(lens);
    // The part follows a transform to the right of the view's centre.
    ZUtils::Ptr<ZScene::Transform> holder(ZScene::CTransform::kCLSID);
    holder->setPosition(Vec3(2.0f, 0.0f, 0.0f));
    zone->addNode(holder.get());

    ZUtils::Ptr<ZStudio::GizmoPart> part(ZStudio::kGizmoPartClass);
    ZUtils::Ptr<ZStudio::LineSetHolder> sets(ZStudio::kLineSetHolderClass);
    ZUtils::Ptr<ZStudio::LineSet> highlighted(ZStudio::kLineSetClass), plain(ZStudio::kLineSetClass);
    ASSERT_TRUE(part && sets && highlighted && plain);
    // A vertical stroke in the highlight colour, a horizontal one below it in the plain.
    highlighted->addSegment(Vec3(0.0f, -1.0f, 0.0f), Vec3(0.0f, 1.0f, 0.0f), ZMath::Matrix4f::identity);
    highlighted->setOption(1);
    ZMath::Matrix4f lower = ZMath::Matrix4f::identity;
    lower[3] = ZMath::Vec4f(0.0f, -2.0f, 0.0f, 1.0f);
    plain->addSegment(Vec3(-1.0f, 0.0f, 0.0f), Vec3(1.0f, 0.0f, 0.0f), lower);
    plain->setOption(0);
    sets->addLineSet(highlighted.get());
    sets->addLineSet(plain.get());
    part->setNode(sets.get());
    ZUtils::Ptr<ZScene::Node> node;
    ASSERT_EQ(node.query(part.get()), ZUtils::kSuccess);
    node->setInput(ZScene::kAttrWorldMatrix, 0, holder.get(), ZScene::kAttrWorldMatrix, 0);
    ASSERT_EQ(zone->addTransientNode(node.get()), ZUtils::kSuccess);

    ZStudioHost::SceneViewport viewport;
    HostTest::showThrough(viewport, lens.get());
    const QImage drawn = HostTest::drawnPicture(viewport);
    HostTest::keepPicture(drawn, "zstudio_gizmo_part.png");
    // Right of the centre (the camera looks along +z with +x to the right), the stroke
    // runs up and down; the plain line lies across below it.
    const Found high = find(drawn, ZStudioHost::GizmoPartImpl::kHighlightColour);
    const Found low = find(drawn, ZStudioHost::GizmoPartImpl::kGizmoColour);
    EXPECT_GT(high.count, 10);
    EXPECT_GT(low.count, 10);
    int rightOfCentre = 0, belowCentre = 0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x) {
            if (near(drawn.pixel(x, y), ZStudioHost::GizmoPartImpl::kHighlightColour) && x > 90)
                ++rightOfCentre;
            if (near(drawn.pixel(x, y), ZStudioHost::GizmoPartImpl::kGizmoColour) && x > 90 && y > 70)
                ++belowCentre;
        }
    EXPECT_EQ(rightOfCentre, high.count) << "the stroke is where its node is";
    EXPECT_EQ(belowCentre, low.count) << "the plain line is placed below it";

    // Cleared, the part draws nothing.
    sets->clear();
    const QImage cleared = HostTest::drawnPicture(viewport, 1);
    EXPECT_EQ(find(cleared, ZStudioHost::GizmoPartImpl::kHighlightColour).count, 0);
    EXPECT_EQ(find(cleared, ZStudioHost::GizmoPartImpl::kGizmoColour).count, 0);
    viewport.clear();
    zone->removeNode(node.get());
}

TEST(HostGizmos, ALightShowsItsMarkerAndWhileSelectedItsRange)
{
    ZTest::TempFolder folder;
    HostTest::writeLampStage(folder / "lamp.zml2");
    ZStudioHost::MainWindow window;
    ASSERT_NO_FATAL_FAILURE(HostTest::showOpened(window, folder / "lamp.zml2"));
    ZStudioHost::SceneViewport* viewport = window.viewport();
    ASSERT_TRUE(viewport->camera());
    const auto draw = [&] { return HostTest::drawnPicture(*viewport); };
    const double shortSide = std::min(viewport->width(), viewport->height());

    // Not selected: the marker, small about the centre; no range.
    QImage drawn = draw();
    HostTest::keepPicture(drawn, "zstudio_lamp_unselected.png");
    Found marker = find(drawn, ZStudioHost::GizmoPartImpl::kGizmoColour);
    EXPECT_GT(marker.count, 10);
    EXPECT_LT(marker.farthest, shortSide * 0.1);
    EXPECT_EQ(find(drawn, ZStudioHost::GizmoPartImpl::kHighlightColour).count, 0);

    // Selected: the range's axes and circles of radius 3 reach far out.
    QTreeWidgetItem* lamp = HostTest::itemOf(window, "lamp");
    ASSERT_NE(lamp, nullptr);
    window.selectItem(lamp);
    drawn = draw();
    HostTest::keepPicture(drawn, "zstudio_lamp_selected.png");
    const Found range = find(drawn, ZStudioHost::GizmoPartImpl::kHighlightColour);
    EXPECT_GT(range.count, 200);
    EXPECT_GT(range.farthest, shortSide * 0.2);
    EXPECT_GT(find(drawn, ZStudioHost::GizmoPartImpl::kGizmoColour).count, 0) << "the marker stays";

    // The range typed on the light's page: the gizmo is built again, a third as large.
    auto* rangeBox = HostTest::valueWidget<QDoubleSpinBox>(window, ZStudio::kLightRangeKey, "number");
    ASSERT_NE(rangeBox, nullptr);
    EXPECT_DOUBLE_EQ(rangeBox->value(), 3.0);
    HostTest::typeInto(rangeBox, "1");
    drawn = draw();
    const Found smaller = find(drawn, ZStudioHost::GizmoPartImpl::kHighlightColour);
    EXPECT_GT(smaller.count, 50);
    EXPECT_NEAR(smaller.farthest, range.farthest / 3.0, range.farthest * 0.05);

    // A spot light made now, placed by the bulb, has its visualiser too: selected, its
    // cone is drawn.
    ZUtils::Ptr<ZStudioHost::EntryImpl> spot = ZStudioHost::hostEntries()->createEntry(ZScene::CSpotLight::kCLSID, 0);
    ASSERT_TRUE(spot);
    ZUtils::Ptr<ZRender::SpotLight> spotLight;
    ZUtils::Ptr<ZScene::Node> spotNode;
    ASSERT_EQ(spot->getObject(ZRender::SpotLight::kIID, spotLight.putVoid()), ZUtils::kSuccess);
    ASSERT_EQ(spotNode.query(spotLight.get()), ZUtils::kSuccess);
    ZUtils::Ptr<ZScene::Zone> stage = HostTest::objectNamed<ZScene::Zone>("stage");
    ASSERT_TRUE(stage);
    spotLight->setRange(3.0f);
    spotLight->setMaxAngle(1.0f);
    spotLight->setMinAngle(0.5f);
    ZUtils::Ptr<ZScene::Node> bulb = HostTest::objectNamed<ZScene::Node>("bulb");
    ASSERT_TRUE(bulb);
    spotNode->setInput(ZScene::kAttrWorldMatrix, 0, bulb.get(), ZScene::kAttrWorldMatrix, 0);
    ASSERT_EQ(stage->addNode(spotNode.get()), ZUtils::kSuccess);
    ZUtils::Ptr<ZStudio::SelectionService> selection(ZStudio::kSelectionServiceClass);
    ASSERT_TRUE(selection);
    selection->select(spot.get());
    drawn = draw();
    HostTest::keepPicture(drawn, "zstudio_spot_selected.png");
    EXPECT_GT(find(drawn, ZStudioHost::GizmoPartImpl::kHighlightColour).count, 50);

    // The light's switches and colour are on its page too; shadows ticked are one step.
    window.selectItem(HostTest::itemOf(window, "lamp"));
    EXPECT_NE(window.findChild<QWidget*>(ZStudio::kLightEnabledKey), nullptr);
    EXPECT_NE(window.findChild<QWidget*>(ZStudio::kLightColorKey), nullptr);
    auto* shadows = HostTest::valueWidget<QCheckBox>(window, ZStudio::kLightShadowsKey);
    ASSERT_NE(shadows, nullptr);
    ZUtils::Ptr<ZRender::Light> lampLight = HostTest::objectNamed<ZRender::Light>("lamp");
    ASSERT_TRUE(lampLight);
    const bool before = lampLight->getShadows() != 0;
    EXPECT_EQ(shadows->isChecked(), before);
    QTest::keyClick(shadows, Qt::Key_Space);
    EXPECT_EQ(lampLight->getShadows() != 0, !before);
    ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);
    EXPECT_EQ(lampLight->getShadows() != 0, before);

    // Another entry selected: the range goes, the marker stays.
    window.selectItem(HostTest::itemOf(window, "area"));
    drawn = draw();
    EXPECT_EQ(find(drawn, ZStudioHost::GizmoPartImpl::kHighlightColour).count, 0);
    EXPECT_GT(find(drawn, ZStudioHost::GizmoPartImpl::kGizmoColour).count, 10);
}

// A stage seen by "lens" from (0, 5, -10), with a second camera "watched" at the origin
// looking along z.
void writeTwoCameras(const std::string& path)
{
    ZStudioHostTest::DatabaseWriter writer(path);
    auto stage = writer.create<ZScene::Zone>("stage", ZScene::CZone::kCLSID);
    auto eye = writer.create<ZScene::Transform>("eye", ZScene::CTransform::kCLSID);
    auto lens = writer.create<ZScene::Camera>("lens", ZScene::CCamera::kCLSID);
    auto place = writer.create<ZScene::Transform>("place", ZScene::CTransform::kCLSID);
    auto watched = writer.create<ZScene::Camera>("watched", ZScene::CCamera::kCLSID);
    ASSERT_TRUE(stage && eye && lens && place && watched);
    ZStudioHostTest::aimAtOrigin(eye.get(), lens.get(), Vec3(0.0f, 5.0f, -10.0f));
    watched->setFrontClip(0.5f);
    watched->setBackClip(4.0f);
    ZUtils::Ptr<ZScene::Node> watchedNode;
    ASSERT_EQ(watchedNode.query(watched.get()), ZUtils::kSuccess);
    watchedNode->setInput(ZScene::kAttrWorldMatrix, 0, place.get(), ZScene::kAttrWorldMatrix, 0);
    for (ZScene::Node* node :
         {static_cast<ZScene::Node*>(eye.get()), static_cast<ZScene::Node*>(place.get()), watchedNode.get()})
        ASSERT_EQ(stage->addNode(node), ZUtils::kSuccess);
    ZUtils::Ptr<ZScene::Node> lensNode;
    ASSERT_EQ(lensNode.query(lens.get()), ZUtils::kSuccess);
    ASSERT_EQ(stage->addNode(lensNode.get()), ZUtils::kSuccess);
}

// The selected camera's frustum, seen through the other camera in the host's viewport:
// drawn while it is selected, gone when another object is.
TEST(HostGizmos, ASelectedCamerasFrustumIsDrawnInTheViewOfAnother)
{
    ZTest::TempFolder folder;
    ASSERT_NO_FATAL_FAILURE(writeTwoCameras(folder / "cameras.zml2"));
    ZStudioHost::MainWindow window;
    ASSERT_NO_FATAL_FAILURE(HostTest::showOpened(window, folder / "cameras.zml2"));
    ZStudioHost::SceneViewport* viewport = window.viewport();
    ZUtils::Ptr<ZScene::Camera> lens = HostTest::objectNamed<ZScene::Camera>("lens");
    ASSERT_TRUE(lens);
    const auto throughLens = [&] {
        viewport->setCamera(lens.get());
        return HostTest::drawnPicture(*viewport);
    };
    window.selectItem(HostTest::itemOf(window, "place"));
    QImage drawn = throughLens();
    const int before = find(drawn, ZStudioHost::GizmoPartImpl::kHighlightColour).count;

    window.selectItem(HostTest::itemOf(window, "watched"));
    drawn = throughLens();
    HostTest::keepPicture(drawn, "zstudio_frustum_selected.png");
    const Found frustum = find(drawn, ZStudioHost::GizmoPartImpl::kHighlightColour);
    EXPECT_GT(frustum.count, before + 100) << "no frustum drawn for the selected camera";
    // Its lines reach out from the middle, where the camera stands, by its back clip.
    EXPECT_GT(frustum.farthest, std::min(viewport->width(), viewport->height()) * 0.1);

    window.selectItem(HostTest::itemOf(window, "place"));
    drawn = throughLens();
    EXPECT_LE(find(drawn, ZStudioHost::GizmoPartImpl::kHighlightColour).count, before + 20);
}

} // namespace
