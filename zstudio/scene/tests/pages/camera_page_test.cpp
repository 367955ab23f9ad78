// A camera's page in the editor host, as a person uses it: a database made here holds
// the camera "lens". Its page shows the six lens rows read from the camera, the view
// angles in degrees; a front clip typed beyond the back clip stops at the back clip
// (and a back clip typed below the front clip at the front clip); typing an angle in
// degrees stores radians; each typed number is one undo step, undone and redone, and
// the saved database holds the changes.
#include <cstdlib>
#include <numbers>
#include <string>

#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "ActionManagerImpl.h"
#include "EntryManagerImpl.h"
#include "ShaderPagesSupport.h"
#include "zscenerenderables/Camera.h"
#include "zsscene/CameraEditor.h"
#include "zstore/DatabaseManager.h"
#include "zstore/Index.h"
#include "zstudiohost/MainWindow.h"
#include "ztest/TestSupport.h"

namespace {

using ZUtils::Ptr;

void writeCamera(const std::string& path)
{
    ZStudioHostTest::DatabaseWriter writer(path);
    auto camera = writer.create<ZScene::Camera>("lens", ZScene::CCamera::kCLSID);
    ASSERT_TRUE(camera);
    camera->setFrontClip(1.0f);
    camera->setBackClip(100.0f);
    camera->setFrustumScreen(ZMath::Box2f(-0.5f, -0.25f, 0.5f, 0.25f));
}

struct Lens {
    float front = -1.0f, back = -1.0f, hAngle = -1.0f;
};

Lens storedLens(const std::string& path)
{
    ZStudioHostTest::DatabaseReader database(path);
    Lens lens;
    if (Ptr<ZScene::Camera> camera = database.object<ZScene::Camera>("lens"))
        lens = {camera->getFrontClip(), camera->getBackClip(), camera->getHAngle()};
    return lens;
}

class HostCameraEditor : public ShaderPages::PagesTest {};

TEST_F(HostCameraEditor, ThePageShowsTheLensAndKeepsTheClipsInOrder)
{
    ASSERT_NO_FATAL_FAILURE(open("camera.zml2", writeCamera));
    Ptr<ZScene::Camera> camera = select<ZScene::Camera>("lens");
    ASSERT_TRUE(camera);

    auto* front = ShaderPages::valueWidget<QDoubleSpinBox>(window, ZStudio::kCameraFrontClipKey, "number");
    auto* back = ShaderPages::valueWidget<QDoubleSpinBox>(window, ZStudio::kCameraBackClipKey, "number");
    auto* horizontal = ShaderPages::valueWidget<QDoubleSpinBox>(window, ZStudio::kCameraHorizontalAngleKey, "number");
    auto* vertical = ShaderPages::valueWidget<QDoubleSpinBox>(window, ZStudio::kCameraVerticalAngleKey, "number");
    ASSERT_TRUE(front && back && horizontal && vertical);
    EXPECT_DOUBLE_EQ(front->value(), 1.0);
    EXPECT_DOUBLE_EQ(back->value(), 100.0);
    // The angles read in degrees, from 0 to a half turn.
    const float hAngle = camera->getHAngle();
    EXPECT_NEAR(horizontal->value(), hAngle * 180.0 / std::numbers::pi, 1e-3);
    EXPECT_NEAR(vertical->value(), camera->getVAngle() * 180.0 / std::numbers::pi, 1e-3);
    EXPECT_NEAR(horizontal->maximum(), 180.0, 1e-3);
    EXPECT_NEAR(horizontal->singleStep(), 1.0, 1e-4);
    EXPECT_NE(window.findChild<QWidget*>(ZStudio::kCameraViewportKey), nullptr);
    EXPECT_NE(window.findChild<QWidget*>(ZStudio::kCameraOrthographicKey), nullptr);
    if (const char* keep = std::getenv("Z_CAMERA_PAGE_SHOT"))
        window.grab().toImage().save(keep);

    // A front clip past the back clip stops at the back clip, in one step.
    type(front, "500");
    EXPECT_EQ(ZStudioHost::hostActions()->stepCount(), 1u);
    EXPECT_FLOAT_EQ(camera->getFrontClip(), 100.0f);
    EXPECT_DOUBLE_EQ(front->value(), 100.0);
    EXPECT_FLOAT_EQ(camera->getBackClip(), 100.0f);
    ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);
    EXPECT_FLOAT_EQ(camera->getFrontClip(), 1.0f);
    // A back clip below the front clip stops at the front clip.
    type(front, "10");
    type(back, "5");
    EXPECT_FLOAT_EQ(camera->getBackClip(), 10.0f);
    ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);
    EXPECT_FLOAT_EQ(camera->getBackClip(), 100.0f);

    // 90 degrees are stored as a quarter turn in radians.
    ZStudioHost::hostActions()->clear();
    type(horizontal, "90");
    EXPECT_NEAR(camera->getHAngle(), std::numbers::pi / 2, 1e-5);
    EXPECT_EQ(ZStudioHost::hostActions()->stepCount(), 1u);
    ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);
    EXPECT_FLOAT_EQ(camera->getHAngle(), hAngle);
    EXPECT_NEAR(horizontal->value(), hAngle * 180.0 / std::numbers::pi, 1e-3);
    ASSERT_EQ(ZStudioHost::hostActions()->redo(), ZUtils::kSuccess);
    EXPECT_NEAR(camera->getHAngle(), std::numbers::pi / 2, 1e-5);
    EXPECT_NEAR(horizontal->value(), 90.0, 1e-3);

    camera = nullptr;
    ASSERT_NO_FATAL_FAILURE(saveAndLeave());
    const Lens stored = storedLens(path);
    EXPECT_FLOAT_EQ(stored.front, 10.0f);
    EXPECT_FLOAT_EQ(stored.back, 100.0f);
    EXPECT_NEAR(stored.hAngle, std::numbers::pi / 2, 1e-5);
}

} // namespace
