// A camera's page in the editor: the scene editors' plug-in describes the camera; its
// front clip is changed by typing, undone, changed again and saved, and the database
// opened again holds the saved value.
#include <QDoubleSpinBox>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "ActionManagerImpl.h"
#include "EntryManagerImpl.h"
#include "HostTestSupport.h"
#include "zscenerenderables/Camera.h"
#include "zsscene/CameraEditor.h"
#include "zstudiohost/SceneViewport.h"
#include "zstudiohosttest/StoredDatabase.h"
#include "ztest/TestSupport.h"

namespace {

void writeCamera(const std::string& path)
{
    ZStudioHostTest::DatabaseWriter writer(path);
    auto camera = writer.create<ZScene::Camera>("lens", ZScene::CCamera::kCLSID);
    ASSERT_TRUE(camera);
    camera->setFrontClip(1.0f);
    camera->setBackClip(1000.0f);
}

float storedFrontClip(const std::string& path)
{
    ZStudioHostTest::DatabaseReader database(path);
    ZUtils::Ptr<ZScene::Camera> camera = database.object<ZScene::Camera>("lens");
    return camera ? camera->getFrontClip() : -1.0f;
}

// The window on the database of writeCamera.
class HostCameraPage : public HostTest::WindowOnDatabaseTest {};

TEST_F(HostCameraPage, ChangesTheFrontClipUndoesAndSaves)
{
    ASSERT_NO_FATAL_FAILURE(open("camera.zml2", writeCamera));
    // The class description names the class.
    ASSERT_NO_FATAL_FAILURE(HostTest::selectEntry(window, "lens", "Camera"));
    ZUtils::Ptr<ZScene::Camera> camera = HostTest::objectNamed<ZScene::Camera>("lens");
    ASSERT_TRUE(camera);
    // The viewport looks through the selected camera.
    EXPECT_EQ(window.viewport()->camera().get(), camera.get());

    auto* front = HostTest::valueWidget<QDoubleSpinBox>(window, ZStudio::kCameraFrontClipKey, "number");
    ASSERT_NE(front, nullptr);
    EXPECT_DOUBLE_EQ(front->value(), 1.0);
    for (const char* key : {ZStudio::kCameraBackClipKey, ZStudio::kCameraHorizontalAngleKey,
                            ZStudio::kCameraVerticalAngleKey, ZStudio::kCameraOrthographicKey})
        EXPECT_NE(window.findChild<QWidget*>(key), nullptr) << key;

    HostTest::typeInto(front, "2.5");
    EXPECT_FLOAT_EQ(camera->getFrontClip(), 2.5f);
    EXPECT_EQ(ZStudioHost::hostActions()->stepCount(), 1u);
    ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);
    EXPECT_FLOAT_EQ(camera->getFrontClip(), 1.0f);
    EXPECT_DOUBLE_EQ(front->value(), 1.0);
    ASSERT_EQ(ZStudioHost::hostActions()->redo(), ZUtils::kSuccess);
    EXPECT_FLOAT_EQ(camera->getFrontClip(), 2.5f);

    camera = nullptr;
    ASSERT_TRUE(window.save(&problem)) << problem;
    // Another database in the window lets the camera's go.
    const std::string other = folder / "samples.zml2";
    HostTest::writeSamples(other);
    ASSERT_TRUE(window.openDatabase(other, &problem)) << problem;
    EXPECT_FLOAT_EQ(storedFrontClip(path), 2.5f);
}

} // namespace
