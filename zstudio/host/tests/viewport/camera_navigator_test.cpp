// The host's camera navigator on a scene viewport, driven by mouse events sent to the
// viewport widget and checked on the camera's transform read back: a drag orbits the
// point looked at (staying at its distance, never over the top), a middle or Shift
// drag pans across the view, the wheel zooms within the limits (nearer for a
// perspective camera, a smaller frustum for an orthographic one), each change is told
// from the navigator, and a navigator disabled or without a placed camera moves
// nothing.
#include <cmath>
#include <vector>

#include <QApplication>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include "CameraNavigatorImpl.h"
#include "zmath/Quat.h"
#include "zmessage/Message.h"
#include "zscene/Node.h"
#include "zscene/Transform.h"
#include "zscenerenderables/Camera.h"
#include "zsdescriptions/HostNavigator.h"
#include "zsdescriptions/StudioServices.h"
#include "zstudiohost/SceneViewport.h"
#include "zstudiohosttest/MessageCounter.h"

namespace {

using Vec3 = ZMath::Vec3<float>;

class CameraNavigation : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(camera && transform && navigator);
        // Ten units before the origin, looking at it along +z.
        transform->setPosition(Vec3(0.0f, 0.0f, -10.0f));
        transform->setOrientation(ZMath::Quat4f::identity());
        camera->setInput(ZScene::kAttrWorldMatrix, 0, transform.get(), ZScene::kAttrWorldMatrix, 0);
        camera->setHAngle(1.0f);
        viewport.resize(400, 300);
        viewport.setCamera(camera.get());
        viewport.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewport));
        host = dynamic_cast<ZStudioHost::CameraNavigatorImpl*>(navigator.get());
        ASSERT_TRUE(host);
        host->watch(&viewport);
        ZUtils::Ptr<ZStudio::MessageService> messages = ZStudio::getMessageService();
        messages->subscribe(navigator.get(), recorder.get());
    }
    void TearDown() override
    {
        ZStudio::getMessageService()->unsubscribe(navigator.get(), recorder.get());
        viewport.clear();
    }

    void drag(Qt::MouseButton button, QPoint from, QPoint to, Qt::KeyboardModifiers keys = {})
    {
        QTest::mousePress(&viewport, button, keys, from);
        QTest::mouseMove(&viewport, to);
        QTest::mouseRelease(&viewport, button, keys, to);
    }
    void wheel(int steps)
    {
        const QPointF at(200, 150);
        QWheelEvent event(at, viewport.mapToGlobal(at), QPoint(), QPoint(0, 120 * steps), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(&viewport, &event);
    }
    Vec3 position()
    {
        Vec3 at;
        transform->getPosition(at);
        return at;
    }
    ZMath::Quat4f orientation()
    {
        ZMath::Quat4f turned;
        transform->getOrientation(turned);
        return turned;
    }

    ZUtils::Ptr<ZScene::Camera> camera{ZScene::CCamera::kCLSID};
    ZScene::CTransform transform;
    ZUtils::Ptr<ZStudio::CameraNavigator> navigator{ZStudio::kCameraNavigatorClass};
    ZStudioHost::CameraNavigatorImpl* host = nullptr;
    ZUtils::Ptr<ZStudioHostTest::MessageCounter> recorder = ZUtils::make<ZStudioHostTest::MessageCounter>();
    ZStudioHost::SceneViewport viewport;
};

TEST_F(CameraNavigation, ADragOrbitsThePointLookedAt)
{
    drag(Qt::LeftButton, {200, 150}, {250, 150});
    Vec3 at = position();
    EXPECT_NEAR(at.length(), 10.0f, 1e-3f) << "the distance stays";
    EXPECT_NEAR(std::abs(at.x), 10.0f * std::sin(50 * ZStudioHost::CameraNavigatorImpl::kRadiansPerPixel), 1e-3f);
    EXPECT_NEAR(at.y, 0.0f, 1e-4f) << "across: about the up axis";
    EXPECT_NEAR(ZMath::dot(orientation().direction(), at * (-1.0f / at.length())), 1.0f, 1e-4f)
        << "still looking at the origin";

    drag(Qt::LeftButton, {200, 150}, {200, 110});
    at = position();
    EXPECT_NEAR(at.length(), 10.0f, 1e-3f);
    EXPECT_GT(std::abs(at.y), 3.0f) << "up and down: about the camera's right axis";
    EXPECT_NEAR(ZMath::dot(orientation().direction(), at * (-1.0f / at.length())), 1.0f, 1e-4f);

    // One move far past the top or the bottom: the camera stops short of looking
    // straight down or up, and never turns over.
    for (int far : {2000, -2000}) {
        drag(Qt::LeftButton, {200, 150}, {200, 150 + far});
        EXPECT_NEAR(std::abs(orientation().direction().y), std::sin(ZStudioHost::CameraNavigatorImpl::kMaxElevation),
                    1e-3f);
        EXPECT_GT(orientation().up().y, 0.0f) << far;
        EXPECT_NEAR(position().length(), 10.0f, 1e-3f);
    }

    ASSERT_GE(recorder->types.size(), 2u);
    EXPECT_EQ(recorder->types[0], ZStudio::kCameraMovedMessage);
    EXPECT_EQ(recorder->types[1], ZStudio::kRedrawMessage);
}

TEST_F(CameraNavigation, AMiddleOrShiftDragPansAcrossTheView)
{
    const ZMath::Quat4f before = orientation();
    // At the point looked at the view is 2 * 10 * tan(0.5) units across 400 pixels.
    const float perPixel = 20.0f * std::tan(0.5f) / 400.0f;
    struct Case {
        Qt::MouseButton button;
        Qt::KeyboardModifiers keys;
    };
    for (const Case& pan : {Case{Qt::MiddleButton, {}}, Case{Qt::LeftButton, Qt::ShiftModifier}}) {
        transform->setPosition(Vec3(0.0f, 0.0f, -10.0f));
        drag(pan.button, {200, 150}, {240, 130}, pan.keys);
        const Vec3 moved = position() - Vec3(0.0f, 0.0f, -10.0f);
        EXPECT_NEAR(moved.z, 0.0f, 1e-4f) << "across the view, not into it";
        EXPECT_NEAR(std::abs(moved.x), 40.0f * perPixel, 1e-3f);
        EXPECT_NEAR(std::abs(moved.y), 20.0f * perPixel, 1e-3f);
        EXPECT_TRUE(orientation().equals(before, 1e-5f)) << "panning does not turn";
    }
}

TEST_F(CameraNavigation, TheWheelZoomsWithinTheLimits)
{
    ASSERT_EQ(navigator->setZoomLimits(5.0f, 20.0f), ZUtils::kSuccess);
    wheel(1);
    EXPECT_NEAR(position().z, -10.0f * ZStudioHost::CameraNavigatorImpl::kZoomPerStep, 1e-4f);
    wheel(20);
    EXPECT_NEAR(position().z, -5.0f, 1e-4f) << "no nearer than the minimum";
    wheel(-40);
    EXPECT_NEAR(position().z, -20.0f, 1e-4f) << "no farther than the maximum";
    EXPECT_NEAR(position().x, 0.0f, 1e-5f);
    ASSERT_FALSE(recorder->types.empty());
    EXPECT_EQ(recorder->types[0], ZStudio::kZoomChangedMessage);

    for (auto [minimum, maximum] : {std::pair{0.0f, 1.0f}, std::pair{2.0f, 1.0f}, std::pair{-1.0f, 1.0f}})
        EXPECT_EQ(navigator->setZoomLimits(minimum, maximum), ZUtils::kInvalidData) << minimum << " " << maximum;
}

TEST_F(CameraNavigation, AnOrthographicCameraZoomsItsFrustum)
{
    camera->setOrthographic(true);
    camera->setFrustumScreen(ZMath::Box2f(-2.0f, -1.5f, 2.0f, 1.5f));
    // 400 pixels: at least 50 and at most 400 pixels per unit.
    ASSERT_EQ(navigator->setZoomLimits(50.0f, 400.0f), ZUtils::kSuccess);
    wheel(1);
    ZMath::Box2f frustum{};
    ASSERT_EQ(camera->getFrustumScreen(frustum), ZUtils::kSuccess);
    EXPECT_NEAR(frustum.width(), 4.0f * 0.8f, 1e-4f);
    EXPECT_NEAR(frustum.height(), 3.0f * 0.8f, 1e-4f);
    EXPECT_NEAR(frustum.min.x + frustum.max.x, 0.0f, 1e-5f) << "about its centre";
    wheel(30);
    camera->getFrustumScreen(frustum);
    EXPECT_NEAR(frustum.width(), 1.0f, 1e-4f);
    wheel(-60);
    camera->getFrustumScreen(frustum);
    EXPECT_NEAR(frustum.width(), 8.0f, 1e-3f);
    EXPECT_NEAR(position().z, -10.0f, 1e-5f) << "the camera itself stays";
}

TEST_F(CameraNavigation, MovesNothingDisabledOrWithoutAPlacedCamera)
{
    navigator->setEnabled(false);
    EXPECT_FALSE(navigator->isEnabled());
    drag(Qt::LeftButton, {200, 150}, {260, 190});
    wheel(2);
    EXPECT_NEAR(position().z, -10.0f, 1e-6f);
    EXPECT_NEAR(position().x, 0.0f, 1e-6f);
    navigator->setEnabled(true);

    // A camera bound to no transform has nothing to move.
    ZUtils::Ptr<ZScene::Camera> loose(ZScene::CCamera::kCLSID);
    ASSERT_EQ(navigator->setCamera(loose.get()), ZUtils::kSuccess);
    drag(Qt::LeftButton, {200, 150}, {260, 190});
    wheel(2);
    EXPECT_NEAR(position().z, -10.0f, 1e-6f);
    EXPECT_TRUE(recorder->types.empty());

    // The camera given is moved rather than the viewport's.
    ASSERT_EQ(navigator->setCamera(nullptr), ZUtils::kSuccess);
    wheel(1);
    EXPECT_NEAR(position().z, -8.0f, 1e-4f);
}

} // namespace
