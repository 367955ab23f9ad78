// The camera node: its lens kept in step through setters and attributes, view and
// projection on the null device, the container it shows, and its stored form.
#include <gtest/gtest.h>

#include <cmath>

#include "CameraImpl.h"
#include "CodecRoundTrip.h"
#include "zdrawnull/NullRenderer.h"
#include "zdrawstates/States.h"
#include "zscene/Zone.h"
#include "zshell/Attribute.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"

namespace {

using ZMath::Box2f;
using ZUtils::Ptr;

// Covers the camera node around the lens: setters, device state, container and storage. A setter
// or a write through an attribute must leave frustum, angles and screen scale in agreement without
// a further call. Applying the camera puts its projection on the device, where it is compared with
// the one the camera computes. The last test follows the link between a camera and its zone, which
// the camera must not keep alive.
TEST(CameraTest, SettersKeepFrustumAnglesAndScaleInStep)
{
    auto camera = ZUtils::make<ZScene::CameraImpl>(nullptr);
    Box2f frustum;
    camera->getFrustumScreen(frustum);
    EXPECT_NEAR(frustum.max.x, 0.2f, 1e-6f);
    EXPECT_NEAR(camera->getScreenScale(), 2.0f / 3.0f, 1e-6f);

    // The setter raises 0 to the minimum at once, so a front clip of 0 can never be read back.
    camera->setFrontClip(0.0f);
    EXPECT_FLOAT_EQ(camera->getFrontClip(), 0.00001f);
    camera->setFrontClip(1.0f);
    // The front clip was set to 1 first, because the angles are worked out from the rectangle at
    // the current clip distance.
    camera->setFrustumScreen(Box2f(-1.0f, -0.5f, 1.0f, 0.5f));
    EXPECT_NEAR(camera->getHAngle(), static_cast<float>(M_PI / 2), 1e-5f);
    EXPECT_NEAR(camera->getVAngle(), 2.0f * atanf(0.5f), 1e-5f);

    // An orthographic camera keeps its rectangle when its angles change.
    camera->setOrthographic(true);
    EXPECT_FLOAT_EQ(camera->getScreenScale(), 1.0f);
    camera->setHAngle(0.3f);
    camera->getFrustumScreen(frustum);
    EXPECT_FLOAT_EQ(frustum.max.x, 1.0f);

    // The same change through the attribute.
    camera->setOrthographic(false);
    Ptr<ZShell::Attribute> angle;
    ASSERT_EQ(camera->getAttribute(ZScene::kAttrHAngle, 0, angle.put()), ZUtils::kSuccess);
    // A full angle of 90 degrees at front clip 1 gives a half width of tan(45 degrees) * 1 = 1.
    ASSERT_EQ(angle->setFloat(static_cast<float>(M_PI / 2)), ZUtils::kSuccess);
    camera->getFrustumScreen(frustum);
    EXPECT_NEAR(frustum.max.x, 1.0f, 1e-5f);
}

TEST(CameraTest, ViewAndProjectionGoToTheDevice)
{
    Ptr<ZDraw::Renderer> device;
    ASSERT_EQ(ZDraw::createNullRenderer(device.put()), ZUtils::kSuccess);
    auto camera = ZUtils::make<ZScene::CameraImpl>(nullptr);
    camera->setBackClip(0.0f);
    ASSERT_EQ(camera->applyToRenderer(device.get(), ZMath::Vec2<float>(200, 100), true), ZUtils::kSuccess);
    ZMath::Matrix4f projection;
    ASSERT_EQ(device->getState(ZDraw::StateProjectionMatrix, 0, projection), ZUtils::kSuccess);
    ZMath::Matrix4f expected;
    // Given the same size, unit scale and uniform scaling as the call that filled the device, so
    // the two matrices can be compared for exact equality.
    camera->getProjectionMatrix(expected, ZMath::Vec2<float>(200, 100), ZMath::Vec2<float>(1, 1), true);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(projection[r][c], expected[r][c]);
    EXPECT_FLOAT_EQ(projection[2][2], 1.0f) << "no back plane";
    // Without a back plane the depth offset is minus the front clip, here the default 0.3.
    EXPECT_FLOAT_EQ(projection[3][2], -0.3f);
    bool local = false;
    device->getState(ZDraw::StateLocalViewer, 0, local);
    EXPECT_TRUE(local);
    // There is no fixture here to take the device down, so it is shut down by hand.
    device->shutdown();
}

TEST(CameraTest, OnlyTheParentInputIsTakenAndTheStoredFormRoundTrips)
{
    ZTest::LogRecorder log;
    auto camera = ZUtils::make<ZScene::CameraImpl>(nullptr);
    // The world matrix is taken at index 0 only; index 1 is refused even with a null source.
    EXPECT_EQ(camera->setInput(ZScene::kAttrWorldMatrix, 1, nullptr, 0, 0), ZUtils::kFailure);
    Ptr<ZScene::Container> container;
    Ptr<ZUtils::WorkItem> pending;
    // A camera that has not been added to a container has nothing to show, and says so with a
    // failure rather than an empty success.
    EXPECT_EQ(camera->getContainer(container.put(), pending.put()), ZUtils::kFailure) << "no owner yet";
    uint32_t oid = 0;
    ZUtils::UUID database;
    EXPECT_EQ(camera->getContainerRef(oid, database), ZUtils::kFailure);
    EXPECT_EQ(log.count("Container is not peristent in Camera::getContainerRef"), 1u);

    camera->setFrontClip(2.0f);
    camera->setOrthographic(true);
    camera->setFrustumScreen(Box2f(-4, -3, 4, 3));
    // Both codecs have to carry the same fields, so a field stored by one alone would fail here.
    for (const ZUtils::UUID& codec : {ZIO::CXMLCodec::kCLSID, ZIO::CBinaryCodec::kCLSID}) {
        auto copy = RenderablesTest::storedCopy<ZScene::CameraImpl>(codec, camera.get(), 1);
        ASSERT_TRUE(copy);
        EXPECT_FLOAT_EQ(copy->getFrontClip(), 2.0f);
        EXPECT_TRUE(copy->isOrthographic());
        Box2f frustum;
        copy->getFrustumScreen(frustum);
        // The lower edge is read back to check the whole rectangle and not just its upper corner.
        EXPECT_FLOAT_EQ(frustum.min.y, -3.0f);
        // A scale of 1 shows that the orthographic switch took effect on loading; in perspective
        // this rectangle would give 4 / 2 = 2.
        EXPECT_FLOAT_EQ(copy->getScreenScale(), 1.0f);
    }
}

// A zone made in code holds the camera placed in it and shows through it while the
// camera is there; the camera does not hold it back, so the zone goes with its last
// holder (a cycle would keep both).
TEST(CameraTest, AZoneMadeInCodeIsShownWhileTheCameraIsInItAndNotKept)
{
    auto camera = ZUtils::make<ZScene::CameraImpl>(nullptr);
    // Turns a failed lookup into a null container. The zone is already in memory, so no work item
    // may be left pending.
    auto shown = [&] {
        Ptr<ZScene::Container> container;
        Ptr<ZUtils::WorkItem> pending;
        ZUtils::Result result = camera->getContainer(container.put(), pending.put());
        EXPECT_FALSE(pending);
        return ZUtils::succeeded(result) ? container : nullptr;
    };
    {
        auto zone = ZTest::create<ZScene::Zone>(ZScene::CZone::kCLSID);
        ASSERT_TRUE(zone);
        ASSERT_EQ(zone->addNode(camera.get()), ZUtils::kSuccess);
        EXPECT_EQ(shown().get(), static_cast<ZScene::Container*>(zone.get()));
        // The zone is still alive at this point, so the camera must drop its link on removal and
        // not only when the zone is destroyed.
        ASSERT_EQ(zone->removeNode(camera.get()), ZUtils::kSuccess);
        EXPECT_FALSE(shown()) << "out of the zone, nothing tells the camera when the zone goes";
        // Added again so that the end of the scope, and not an earlier removal, is what clears the
        // link.
        ASSERT_EQ(zone->addNode(camera.get()), ZUtils::kSuccess);
    }
    // The camera outlives the zone. A counted reference to it would still return the zone here,
    // and an uncounted one that was not cleared would dangle.
    EXPECT_FALSE(shown()) << "the zone went with its last holder";
}

} // namespace
