// Moving the camera transform under another node keeps its place and orientation in
// the world; a target that follows a tracked ray, or whose node has no world matrix of
// its own, carries the camera under the node that places it.
#include <gtest/gtest.h>

#include "NavigatorTestSupport.h"
#include "SceneQueries.h"
#include "planet/Planet.h"
#include "planet/PlanetManager.h"

namespace {

using namespace NavigatorTest;
using ZUtils::kSuccess;

// Turns the node from `placedAt` by `angle` radians about `axis`. No scene runs frames here, so
// the update is called by hand after the turn, before a test reads the node's world matrix.
Ptr<ZScene::Transform> placedTurned(const Vec3<float>& position, const Vec3<float>& axis, float angle)
{
    Ptr<ZScene::Transform> transform = placedAt(position);
    transform->setOrientation(ZMath::Quat4f(axis, angle));
    ZScene::UpdateState placed;
    transform->update(nullptr, placed, 0);
    return transform;
}

struct AttachCameraTest : ::testing::Test {
    void SetUp() override
    {
        navigator = makeNavigator();
        cameraTransform = ZUtils::make<CameraTransformDouble>(nullptr);
        // Off the origin and turned about x, so that a mistake in either the offset or the
        // rotation shows in the comparison.
        cameraTransform->position = Vec3<float>(0.0f, 0.0f, -5.0f);
        cameraTransform->orientation = ZMath::Quat4f(Vec3<float>(1.0f, 0.0f, 0.0f), 0.5f);
        navigator->setCameraTransform(cameraTransform.get());
    }
    void TearDown() override
    {
        // The planet manager is fetched by class id rather than owned by the fixture, so any
        // navigator set in it is cleared before the next test.
        Ptr<HV::PlanetManager> planets(HV::kPlanetManagerClass);
        if (planets)
            planets->setNavigator(nullptr);
    }
    // The camera's world matrix as its new parent places it.
    void expectSameWorldPlace(ZScene::Node* parent)
    {
        // Runs after the attach: the local place the camera was given, carried through the parent,
        // must give its world matrix. With the camera at (0, 0, -5) and an unturned parent at (10,
        // 0, 0), the local position must be (-10, 0, -5). A null parent leaves the identity, so
        // local and world must agree.
        ZMath::Matrix4f before;
        cameraTransform->getWorldMatrix(before);
        ZMath::Matrix4f parentWorld = ZMath::Matrix4f::identity;
        if (parent) {
            // A failed ASSERT returns from this helper only; the calling test goes on.
            ASSERT_TRUE(HV::worldMatrixOf(parent, parentWorld));
        }
        ZMath::Matrix4f local = ZMath::Matrix4f::identity;
        local.setRotation(cameraTransform->localOrientation);
        local[3] = ZMath::Vec4f(cameraTransform->localPosition, 1.0f);
        ZMath::Matrix4f after;
        // Translation sits in row 3, so points are row vectors and the local matrix comes first;
        // swapped, a turned parent would give another place.
        after.product(local, parentWorld);
        for (unsigned int row = 0; row < 4; ++row) {
            EXPECT_NEAR(after[row].x, before[row].x, 1e-5f) << row;
            EXPECT_NEAR(after[row].y, before[row].y, 1e-5f) << row;
            EXPECT_NEAR(after[row].z, before[row].z, 1e-5f) << row;
        }
    }

    Ptr<HV::Navigator> navigator;
    Ptr<CameraTransformDouble> cameraTransform;
};

TEST_F(AttachCameraTest, KeepsThePlaceInTheWorld)
{
    struct Case {
        const char* name;
        Ptr<ZScene::Transform> parent;
    };
    // The cases share one camera, so each attach starts under the parent of the case before: the
    // last one takes it from the turned parent back to the world.
    const Case cases[] = {
        {"moved", placedAt({10.0f, 0.0f, 0.0f})},
        {"moved and turned", placedTurned({10.0f, -2.0f, 4.0f}, {0.0f, 1.0f, 0.0f}, 1.5707964f)},
        {"the world", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        implOf(navigator.get())->attachCamera(c.parent.get());
        EXPECT_EQ(cameraTransform->parent.get(), static_cast<ZScene::Node*>(c.parent.get()));
        expectSameWorldPlace(c.parent.get());
    }
}

TEST_F(AttachCameraTest, TargetsCarryTheCameraUnderTheirNodeOrWhatPlacesIt)
{
    auto place = ZUtils::make<ClickableDouble>(Vec3<float>(3.0f, 0.0f, 0.0f), 1.0f);
    implOf(navigator.get())->attachCameraToTarget(place.get());
    EXPECT_EQ(cameraTransform->parent.get(), static_cast<ZScene::Node*>(place->node.get()));

    // A tracking target's node is placed by another: the camera goes under that one.
    Ptr<ZScene::Transform> body = placedTurned({0.0f, 5.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, 0.3f);
    auto tracking = ZUtils::make<ClickableDouble>(Vec3<float>(0.0f, 6.0f, 0.0f), 1.0f);
    tracking->rayTracking = true;
    // The camera is expected under the source of this connection, not under `tracking->node`.
    ASSERT_EQ(tracking->node->setInput(ZScene::kAttrWorldMatrix, 0, body.get(), ZScene::kAttrWorldMatrix, 0), kSuccess);
    implOf(navigator.get())->attachCameraToTarget(tracking.get());
    EXPECT_EQ(cameraTransform->parent.get(), static_cast<ZScene::Node*>(body.get()));
    expectSameWorldPlace(body.get());

    // A planet publishes no world matrix of its own: the camera goes under its place.
    Ptr<HV::Planet> planet(HV::kPlanetClass);
    ASSERT_TRUE(planet);
    Ptr<ZScene::Node> planetNode;
    ASSERT_EQ(planetNode.query(planet.get()), kSuccess);
    Ptr<ZScene::Transform> planetPlace = placedTurned({-4.0f, 0.0f, 2.0f}, {0.0f, 1.0f, 0.0f}, 0.7f);
    ASSERT_EQ(planetNode->setInput(ZScene::kAttrWorldMatrix, 0, planetPlace.get(), ZScene::kAttrWorldMatrix, 0),
              kSuccess);
    auto planetTarget = ZUtils::make<ClickableDouble>(Vec3<float>(-4.0f, 0.0f, 2.0f), 1.0f);
    // `rayTracking` is not set on this target: what leads to `planetPlace` is the world matrix
    // input of the planet's node.
    planetTarget->otherNode = planetNode;
    implOf(navigator.get())->attachCameraToTarget(planetTarget.get());
    EXPECT_EQ(cameraTransform->parent.get(), static_cast<ZScene::Node*>(planetPlace.get()));
    expectSameWorldPlace(planetPlace.get());
}

} // namespace
