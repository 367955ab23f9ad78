// The scene's lights: the ambient light's colour on the device, the point and spot
// lights' boxes, device lights and parameter changes, their storage and copies, the
// light tracker's bookkeeping, and a zone whose lights reach exactly the renderables
// they overlap.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "SceneTestSupport.h"
#include "ZoneTestNodes.h"
#include "zdraw/Resources.h"
#include "zdrawstates/States.h"
#include "zio/BinaryCodec.h"
#include "zio/XMLCodec.h"
#include "zrender/RenderContext.h"
#include "zrender/RenderPhases.h"
#include "zrendertest/NullRendererTest.h"
#include "zscene/CloneContext.h"
#include "zscene/Lights.h"
#include "zscene/Transform.h"
#include "zscene/Zone.h"
#include "zscenehelp/LightTracker.h"
#include "zscenehelp/ScheduleOnlyRenderable.h"
#include "zscenehelp/SimpleContainer.h"
#include "zshell/Attribute.h"
#include "zstore/DatabaseManager.h"
#include "zstore/Storable.h"
#include "zstoretest/MemoryDatabase.h"
#include "ztest/LogRecorder.h"
#include "ztest/Queried.h"
#include "ztest/TestSupport.h"

namespace {

using ZTest::as;
using ZUtils::Ptr;

// Degrees to radians, pi / 180: 45 * kDegree is about 0.785. The lights take and return their
// angles in radians.
constexpr float kDegree = 0.017453292f;

// A container that records the changes its children report.
class ChangeCounter final
    : public ZScene::SimpleContainer<ZUtils::Implement<ZScene::Container, ZScene::Cloneable, ZRender::Renderable,
                                                       ZScene::Intersectable, ZScene::Overlappable>> {
public:
    // The report is counted and not passed on to SimpleContainer, so a test sees the number of
    // calls whatever child or flags they carry.
    ZUtils::Result onChildChanged(ZScene::Node*, uint32_t, ZScene::ContainerEntry*) override
    {
        ++changes;
        return ZUtils::kSuccess;
    }
    int changes = 0;
};

// A light placed by a stored node whose world matrix the test sets.
struct PlacedLight {
    // The light takes its world matrix from the parent through an input, as it would from a
    // transform in a scene. The input is connected before the node is activated.
    explicit PlacedLight(const ZUtils::UUID& clsid) : light(ZTest::create<ZRender::Light>(clsid))
    {
        parent = SceneTest::makePlaced(1);
        node = as<ZScene::Node>(light.get());
        node->setInput(ZScene::kAttrWorldMatrix, 0, parent.get(), ZScene::kAttrWorldMatrix, 0);
        node->activate();
    }
    // This is a reference into the parent's own matrix. Writing through it notifies nobody, so a
    // device light that already exists follows only after update().
    ZMath::Matrix4f& world() { return SceneTest::placedOf(parent.get())->world; }
    ZScene::UpdateState update()
    {
        // A new state for each call, so that the box and the flags a test reads come from this
        // update and not from an earlier one.
        ZScene::UpdateState state;
        node->update(nullptr, state, 0);
        return state;
    }
    Ptr<ZRender::Light> light;
    Ptr<ZScene::Node> parent;
    Ptr<ZScene::Node> node;
};

using DeviceTest = ZRenderTest::NullRendererTest;

using AmbientLightTest = DeviceTest;

TEST_F(AmbientLightTest, SetsTheDeviceAmbientColourWhenScheduledAndQueuesNothing)
{
    auto ambient = ZTest::create<ZScene::AmbientLight>(ZScene::CAmbientLight::kCLSID);
    ASSERT_TRUE(ambient);
    auto renderable = as<ZRender::Renderable>(ambient.get());
    ZRender::CRenderContext context;
    context->setRenderer(device.get());
    ASSERT_EQ(context->render(renderable.get()), ZUtils::kSuccess);
    // The ambient light has nothing to draw. It sets the device state while it is being scheduled,
    // so the queue stays empty although render succeeded.
    EXPECT_EQ(context->getQueuedCount(), 0u);
    ZMath::Vec4f colour(0.0f);
    ASSERT_EQ(device->getState(ZDraw::StateAmbientLight, 0, colour), ZUtils::kSuccess);
    // The colour of a newly created ambient light: 0.3 in each channel, with alpha 1.
    EXPECT_EQ(colour, ZMath::Vec4f(0.3f, 0.3f, 0.3f, 1.0f));
    EXPECT_EQ(renderable->scheduleRender(context.get(), device.get(), nullptr, nullptr, 1), ZUtils::kFalse);

    // The colour attribute holds alpha too; setColor puts it back to 1.
    Ptr<ZShell::Attribute> attribute;
    ASSERT_EQ(as<ZShell::AttributeProvider>(ambient.get())->getAttribute(ZScene::kAttrColor, 0, attribute.put()),
              ZUtils::kSuccess);
    attribute->setVec4f(ZMath::Vec4f(0.1f, 0.2f, 0.3f, 0.5f));
    // The colour goes to the device during scheduling, so after each change the light is rendered
    // again before the state is read back.
    ASSERT_EQ(context->render(renderable.get()), ZUtils::kSuccess);
    device->getState(ZDraw::StateAmbientLight, 0, colour);
    EXPECT_EQ(colour, ZMath::Vec4f(0.1f, 0.2f, 0.3f, 0.5f));
    ambient->setColor(0.6f, 0.5f, 0.4f);
    ASSERT_EQ(context->render(renderable.get()), ZUtils::kSuccess);
    device->getState(ZDraw::StateAmbientLight, 0, colour);
    EXPECT_EQ(colour, ZMath::Vec4f(0.6f, 0.5f, 0.4f, 1.0f));

    // Stored as its colour; another version is refused without a message.
    auto persistent = as<ZIO::Persistent>(ambient.get());
    Ptr<ZIO::Persistent> read = SceneTest::roundTrip(persistent.get(), ZIO::CBinaryCodec::kCLSID);
    ASSERT_TRUE(read);
    float r = 0, g = 0, b = 0;
    as<ZScene::AmbientLight>(read.get())->getColor(r, g, b);
    EXPECT_EQ(ZMath::Vec3<float>(r, g, b), ZMath::Vec3<float>(0.6f, 0.5f, 0.4f));
    ZTest::LogRecorder log;
    auto codec = ZTest::create<ZIO::Codec>(ZIO::CXMLCodec::kCLSID);
    EXPECT_EQ(persistent->persist(codec.get(), 2), ZUtils::kFailure);
    EXPECT_EQ(log.count("Version not supported"), 0u);
    Ptr<ZUtils::Unknown> copy;
    // An ambient light can't be cloned, unlike the point and spot lights below, so the missing
    // clone context doesn't matter here.
    EXPECT_EQ(as<ZScene::Cloneable>(ambient.get())->clone(nullptr, copy.put()), ZUtils::kNotImplemented);
}

TEST(SceneLight, APointLightsBoxIsTheCubeOfItsRangeAroundItsWorldPosition)
{
    PlacedLight point(ZScene::CLight::kCLSID);
    ZMath::Matrix4f& world = point.world();
    world.setRotation(ZMath::Vec3<float>(1.0f, 1.0f, 0.0f), 0.7f);
    world.setPosition(ZMath::Vec3<float>(1.0f, 2.0f, 3.0f));
    // The light is turned and moved, but a point light reaches equally far in each direction, so
    // only the position should show in the box.
    ZScene::UpdateState state = point.update();
    EXPECT_TRUE(state.hasBox);
    EXPECT_FALSE(state.wantsUpdate);
    // The range is 10 by default, so the box runs from 1 - 10 = -9 to 1 + 10 = 11 in x, from -8 to
    // 12 in y and from -7 to 13 in z.
    EXPECT_EQ(state.box, ZMath::Box3f(-9.0f, -8.0f, -7.0f, 11.0f, 12.0f, 13.0f)) << "whatever the rotation";
    ZMath::Box3f box;
    ZMath::Matrix4f matrix;
    // Here the box is in the light's own space, around the origin, and the matrix that places it
    // is handed out beside it. The box in the update state above is already in world space.
    ASSERT_EQ(point.node->getBoundingBox(box, matrix), ZUtils::kSuccess);
    EXPECT_EQ(box, ZMath::Box3f(-10.0f, -10.0f, -10.0f, 10.0f, 10.0f, 10.0f));
    EXPECT_TRUE(matrix == world);
    float x = 0, y = 0, z = 0;
    point.light->getPosition(x, y, z);
    EXPECT_EQ(ZMath::Vec3<float>(x, y, z), ZMath::Vec3<float>(1.0f, 2.0f, 3.0f));
    // Position and direction come from the world matrix the light is linked to, so the setters are
    // refused. A light is moved by moving its parent.
    EXPECT_EQ(point.light->setPosition(0, 0, 0), ZUtils::kNotImplemented);
    EXPECT_EQ(point.light->setDirection(0, 0, 1), ZUtils::kNotImplemented);
    auto overlappable = as<ZScene::Overlappable>(point.light.get());
    // Lights take the active side in overlaps and this can't be switched off; the LightTracker
    // test below shows the opposite answer for a renderable.
    EXPECT_TRUE(overlappable->getOverlaps());
    EXPECT_EQ(overlappable->setOverlaps(false), ZUtils::kNotImplemented);
}

TEST(SceneLight, ASpotLightsBoxHoldsItsConeAlongTheWorldZAxis)
{
    PlacedLight spot(ZScene::CSpotLight::kCLSID);
    auto cone = as<ZRender::SpotLight>(spot.light.get());
    EXPECT_FLOAT_EQ(cone->getMinAngle(), 10.0f * kDegree);
    EXPECT_FLOAT_EQ(cone->getMaxAngle(), 15.0f * kDegree);
    EXPECT_EQ(cone->getFrontClip(), 0.5f);
    // The maximum angle is measured from the axis to the edge of the cone, so at 45 degrees the
    // cone is as wide to each side as it is long.
    cone->setMaxAngle(45.0f * kDegree);
    spot.world().setPosition(ZMath::Vec3<float>(5.0f, 0.0f, 0.0f));
    ZScene::UpdateState state = spot.update();
    // With range 10 and tan 45 degrees = 1, w is 10. The box spans x -5 to 15, y -10 to 10 and z 0
    // to 10: it starts at the light and ends at the range.
    const float w = 10.0f * std::tan(45.0f * kDegree);
    EXPECT_NEAR(state.box.min.x, 5.0f - w, 1e-4f);
    EXPECT_NEAR(state.box.max.y, w, 1e-4f);
    EXPECT_EQ(state.box.min.z, 0.0f);
    EXPECT_EQ(state.box.max.z, 10.0f);

    // Pointing down -y (z axis to -y): the cone hangs below the light.
    ZMath::Matrix4f& world = spot.world();
    // Rows 1 and 2 of the matrix are the y and z axes of the light. Row 3 is left as it was, so
    // the light stays at (5, 0, 0).
    world[1] = ZMath::Vec4f(0.0f, 0.0f, 1.0f, 0.0f);
    world[2] = ZMath::Vec4f(0.0f, -2.0f, 0.0f, 0.0f); // scaled: the direction is normalised
    state = spot.update();
    // The z axis has length 2, so the range of 10 becomes 20 units in the world and the cone ends
    // at y = -20.
    EXPECT_NEAR(state.box.min.y, -20.0f, 1e-4f) << "scaled by the world matrix";
    EXPECT_NEAR(state.box.max.y, 0.0f, 1e-4f);
    float x = 0, y = 0, z = 0;
    spot.light->getDirection(x, y, z);
    EXPECT_EQ(ZMath::Vec3<float>(x, y, z), ZMath::Vec3<float>(0.0f, -1.0f, 0.0f));

    // From a right angle on, the box is that of the whole reach.
    cone->setMaxAngle(100.0f * kDegree);
    world = ZMath::Matrix4f::identity;
    state = spot.update();
    EXPECT_EQ(state.box, ZMath::Box3f(-10.0f, -10.0f, -10.0f, 10.0f, 10.0f, 10.0f));
}

using SceneLightDeviceTest = DeviceTest;

TEST_F(SceneLightDeviceTest, TheDeviceLightCarriesThePlacementConeAndAttenuation)
{
    PlacedLight spot(ZScene::CSpotLight::kCLSID);
    ZDraw::Light* none = nullptr;
    // With neither a device nor a device light made earlier there is nothing to hand out, so the
    // call fails.
    EXPECT_EQ(spot.light->getDrawLight(nullptr, &none), ZUtils::kFailure);
    // The light is moved without an update. A device light takes the placement of the moment it is
    // made, so the position must already be right on it.
    spot.world().setPosition(ZMath::Vec3<float>(1.0f, 2.0f, 3.0f));
    spot.light->setRange(4.0f);
    spot.light->setColor(0.5f, 0.25f, 1.0f);
    Ptr<ZDraw::Light> drawn;
    ASSERT_EQ(spot.light->getDrawLight(device.get(), drawn.put()), ZUtils::kSuccess);
    EXPECT_EQ(drawn->getKind(), uint32_t{ZDraw::kLightSpot});
    float x = 0, y = 0, z = 0;
    drawn->getPosition(x, y, z);
    EXPECT_EQ(ZMath::Vec3<float>(x, y, z), ZMath::Vec3<float>(1.0f, 2.0f, 3.0f));
    drawn->getDirection(x, y, z);
    // The world matrix has no rotation, so the light shines along the world's z axis.
    EXPECT_EQ(ZMath::Vec3<float>(x, y, z), ZMath::Vec3<float>(0.0f, 0.0f, 1.0f));
    drawn->getColor(x, y, z);
    EXPECT_EQ(ZMath::Vec3<float>(x, y, z), ZMath::Vec3<float>(0.5f, 0.25f, 1.0f));
    EXPECT_EQ(drawn->getRange(), 4.0f);
    EXPECT_FLOAT_EQ(drawn->getSpotInnerAngle(), 10.0f * kDegree);
    EXPECT_FLOAT_EQ(drawn->getSpotOuterAngle(), 15.0f * kDegree);
    float k0 = 0, k1 = 0, k2 = 0;
    drawn->getAttenuation(k0, k1, k2);
    // 1 / (k0 + k2 d^2) is intensityO (2.5) at the light and intensityR (0.5) at the range.
    EXPECT_FLOAT_EQ(1.0f / k0, 2.5f);
    EXPECT_EQ(k1, 0.0f);
    EXPECT_FLOAT_EQ(1.0f / (k0 + k2 * 16.0f), 0.5f);
    // Kept: a later call with no device gives the same light.
    Ptr<ZDraw::Light> again;
    ASSERT_EQ(spot.light->getDrawLight(nullptr, again.put()), ZUtils::kSuccess);
    EXPECT_EQ(again.get(), drawn.get());

    // Changes reach the device light; moving reaches it at the next update.
    spot.light->setIntensityR(1.0f);
    // The same device light is read again with no update or getDrawLight in between, so the setter
    // itself must have passed the value on. k2 is now (1 - 0.4) / 16 = 0.0375.
    drawn->getAttenuation(k0, k1, k2);
    EXPECT_FLOAT_EQ(1.0f / (k0 + k2 * 16.0f), 1.0f);
    as<ZRender::SpotLight>(spot.light.get())->setMaxAngle(30.0f * kDegree);
    EXPECT_FLOAT_EQ(drawn->getSpotOuterAngle(), 30.0f * kDegree);
    Ptr<ZShell::Attribute> enabled;
    ASSERT_EQ(as<ZShell::AttributeProvider>(spot.light.get())->getAttribute(ZScene::kAttrEnabled, 0, enabled.put()),
              ZUtils::kSuccess);
    // The light is switched off through its attribute and not through setEnabled, which must reach
    // the device light and isEnabled alike.
    enabled->setBool(false);
    EXPECT_FALSE(drawn->isEnabled());
    EXPECT_EQ(spot.light->isEnabled(), 0);
    spot.world().setPosition(ZMath::Vec3<float>(7.0f, 0.0f, 0.0f));
    spot.update();
    drawn->getPosition(x, y, z);
    EXPECT_EQ(x, 7.0f);

    // The point light's device light is a point light.
    PlacedLight point(ZScene::CLight::kCLSID);
    ASSERT_EQ(point.light->getDrawLight(device.get(), drawn.put()), ZUtils::kSuccess);
    EXPECT_EQ(drawn->getKind(), uint32_t{ZDraw::kLightPoint});
}

TEST_F(SceneLightDeviceTest, ShadowsAreMarkedButNeverReachTheDeviceLightAndBoxChangesReachTheContainer)
{
    // The light is created inside a database because the test asks whether a change marks it as
    // modified.
    auto database = ZStoreTest::openMemoryDatabase();
    ASSERT_TRUE(database);
    Ptr<ZRender::Light> light;
    ASSERT_EQ(database->createObject(0, "lamp", ZScene::CLight::kCLSID, ZRender::Light::kIID, light.putVoid()),
              ZUtils::kSuccess);
    Ptr<ZDraw::Light> drawn;
    // The device light is made before the shadows change, so that there is one which the change
    // could wrongly reach.
    ASSERT_EQ(light->getDrawLight(device.get(), drawn.put()), ZUtils::kSuccess);
    auto stored = as<ZStore::Storable>(light.get());
    // Creating the object may leave it marked. Flushing first makes sure that the mark found below
    // comes from setShadows.
    database->flush();
    ASSERT_FALSE(stored->isModified());
    light->setShadows(1);
    EXPECT_TRUE(stored->isModified());
    EXPECT_EQ(light->getShadows(), 1);
    EXPECT_TRUE(drawn->isEnabled());

    // The point light reports every change to its container, the spot light only
    // those that move its box.
    auto container = ZUtils::make<ChangeCounter>();
    auto spot = ZTest::create<ZRender::SpotLight>(ZScene::CSpotLight::kCLSID);
    ASSERT_EQ(container->addNode(as<ZScene::Node>(light.get()).get()), ZUtils::kSuccess);
    ASSERT_EQ(container->addNode(as<ZScene::Node>(spot.get()).get()), ZUtils::kSuccess);
    // Counting starts here, so that calls made while the nodes were added are left out.
    container->changes = 0;
    light->setColor(1.0f, 0.0f, 0.0f);
    light->setShadows(0);
    // One report for the colour and one for the shadows, although neither changes the box of the
    // point light.
    EXPECT_EQ(container->changes, 2);
    container->changes = 0;
    spot->setColor(1.0f, 0.0f, 0.0f);
    spot->setFrontClip(2.0f);
    spot->setIntensityO(3.0f);
    EXPECT_EQ(container->changes, 0);
    spot->setRange(3.0f);
    spot->setMinAngle(0.1f);
    spot->setMaxAngle(0.2f);
    // One report each for the range and the two angles. Colour, front clip and intensity gave none
    // above.
    EXPECT_EQ(container->changes, 3);
    container->removeNode(as<ZScene::Node>(light.get()).get());
    container->removeNode(as<ZScene::Node>(spot.get()).get());
}

class SceneLightStorageTest : public ::testing::TestWithParam<ZUtils::UUID> {};

TEST_P(SceneLightStorageTest, LightsKeepTheirParametersAndParentLink)
{
    auto parent = SceneTest::makePlaced(7);
    // The parent link is a reference between two nodes. Storing a group that holds both lets the
    // reader connect the light to the parent it has just read.
    auto container = ZTest::create<ZScene::Container>(SceneTest::kStoredGroupClass);
    auto spot = ZTest::create<ZRender::SpotLight>(ZScene::CSpotLight::kCLSID);
    spot->setColor(0.1f, 0.2f, 0.3f);
    // The range, intensities, angles and front clip all differ from what a new spot light has (10,
    // 2.5 and 0.5, 10 and 15 degrees, 0.5), so a value lost in storage would show.
    spot->setRange(12.0f);
    spot->setIntensityO(3.0f);
    spot->setIntensityR(0.25f);
    spot->setMinAngle(0.2f);
    spot->setMaxAngle(0.4f);
    spot->setFrontClip(1.5f);
    spot->setEnabled(0);
    spot->setShadows(1);
    auto node = as<ZScene::Node>(spot.get());
    ASSERT_EQ(container->addNode(parent.get()), ZUtils::kSuccess);
    ASSERT_EQ(container->addNode(node.get()), ZUtils::kSuccess);
    ASSERT_EQ(node->setInput(ZScene::kAttrWorldMatrix, 0, parent.get(), ZScene::kAttrWorldMatrix, 0), ZUtils::kSuccess);

    Ptr<ZIO::Persistent> read = SceneTest::roundTrip(as<ZIO::Persistent>(container.get()).get(), GetParam());
    ASSERT_TRUE(read);
    Ptr<ZUtils::UnknownCollector> nodes;
    ASSERT_EQ(as<ZScene::Container>(read.get())->getNodes(nodes.put()), ZUtils::kSuccess);
    Ptr<ZRender::SpotLight> back;
    Ptr<ZScene::Node> backParent;
    for (ZUtils::Unknown* item : SceneTest::collected(nodes.get())) {
        // The order of the nodes is not relied on: the one that is no light must be the parent.
        if (!as<ZRender::Light>(item))
            backParent = as<ZScene::Node>(item);
        else
            back.query(item);
    }
    ASSERT_TRUE(back && backParent);
    float r = 0, g = 0, b = 0;
    back->getColor(r, g, b);
    // Compared exactly, so the XML form too must write enough digits for 0.1f to come back as the
    // same float.
    EXPECT_EQ(ZMath::Vec3<float>(r, g, b), ZMath::Vec3<float>(0.1f, 0.2f, 0.3f));
    EXPECT_EQ(back->getRange(), 12.0f);
    EXPECT_EQ(back->getIntensityO(), 3.0f);
    EXPECT_EQ(back->getIntensityR(), 0.25f);
    EXPECT_EQ(back->getMinAngle(), 0.2f);
    EXPECT_EQ(back->getMaxAngle(), 0.4f);
    EXPECT_EQ(back->getFrontClip(), 1.5f);
    EXPECT_EQ(back->isEnabled(), 0);
    EXPECT_EQ(back->getShadows(), 1);
    Ptr<ZScene::Node> source;
    ASSERT_EQ(as<ZScene::Node>(back.get())->getInput(ZScene::kAttrWorldMatrix, 0, source.put(), nullptr, nullptr),
              ZUtils::kSuccess);
    // The input leads to the parent that was read along with the light, not to the one the test
    // began with.
    EXPECT_EQ(source.get(), backParent.get());

    ZTest::LogRecorder log;
    auto codec = ZTest::create<ZIO::Codec>(GetParam());
    EXPECT_EQ(as<ZIO::Persistent>(spot.get())->persist(codec.get(), 2), ZUtils::kFailure);
    // Unlike the ambient light, these lights log a message when they refuse a version.
    EXPECT_EQ(log.count("Version not supported"), 1u);
}

INSTANTIATE_TEST_SUITE_P(Codecs, SceneLightStorageTest,
                         ::testing::Values(ZIO::CXMLCodec::kCLSID, ZIO::CBinaryCodec::kCLSID));

TEST(SceneLight, ACopyHasTheParametersAndThePlacementOfItsSource)
{
    PlacedLight point(ZScene::CLight::kCLSID);
    point.light->setRange(3.0f);
    point.light->setIntensityO(4.0f);
    point.light->setShadows(1);
    auto context = ZTest::create<ZScene::CloneContext>(ZScene::CDBCloneContext::kCLSID);
    Ptr<ZUtils::Unknown> made;
    ASSERT_EQ(as<ZScene::Cloneable>(point.light.get())->clone(context.get(), made.put()), ZUtils::kSuccess);
    auto copy = as<ZRender::Light>(made.get());
    ASSERT_TRUE(copy);
    EXPECT_NE(copy.get(), point.light.get());
    EXPECT_EQ(copy->getRange(), 3.0f);
    EXPECT_EQ(copy->getIntensityO(), 4.0f);
    EXPECT_EQ(copy->getShadows(), 1);
    Ptr<ZScene::Node> source;
    ASSERT_EQ(as<ZScene::Node>(copy.get())->getInput(ZScene::kAttrWorldMatrix, 0, source.put(), nullptr, nullptr),
              ZUtils::kSuccess);
    EXPECT_EQ(source.get(), point.parent.get()) << "a parent outside the copy stays the parent";

    PlacedLight spot(ZScene::CSpotLight::kCLSID);
    as<ZRender::SpotLight>(spot.light.get())->setMaxAngle(0.5f);
    // The clone context is used a second time, and made now takes the copy of the spot light in
    // place of the first copy.
    ASSERT_EQ(as<ZScene::Cloneable>(spot.light.get())->clone(context.get(), made.put()), ZUtils::kSuccess);
    EXPECT_EQ(as<ZRender::SpotLight>(made.get())->getMaxAngle(), 0.5f);
}

// A lit box: it collects the lights that reach it and draws in one lit phase with
// them, noting the device lights in force while it draws.
class LitBox final
    : public ZScene::LightTracker<ZScene::ChildNodeBaseExt<
          ZUtils::Implement<ZScene::Node, ZScene::Cloneable, ZRender::Renderable, ZScene::Overlappable>>> {
public:
    explicit LitBox(const ZMath::Box3f& box) : box(box) {}

    // Asks for an update every frame, so that the test can move it.
    void update(ZScene::UpdateContext*, ZScene::UpdateState& state, uint32_t) override
    {
        state.box = box;
        state.hasBox = true;
        state.wantsUpdate = true;
    }
    // The box is given in world coordinates, so the matrix that goes with it is the identity.
    ZUtils::Result getBoundingBox(ZMath::Box3f& out, ZMath::Matrix4f& matrix) override
    {
        out = box;
        matrix = ZMath::Matrix4f::identity;
        return ZUtils::kSuccess;
    }
    ZUtils::Result scheduleRender(ZRender::RenderContext* context, ZDraw::Renderer*, ZRender::ShaderProfile*,
                                  ZUtils::Unknown*, uint32_t) override
    {
        // The tracked lights are registered under the box's key, and the box is queued with the
        // same key, which links the two when it is drawn. The result is kept for the test to look
        // at.
        registered = registerLights(context, key.get());
        return context->queueRenderable(this, ZRender::kPhaseSimpleLighting, 0, key.get(), 1, 0);
    }
    ZUtils::Result render(ZRender::RenderContext*, ZDraw::Renderer* device, ZRender::ShaderProfile*, uint32_t,
                          ZUtils::Unknown*) override
    {
        // The set is emptied first, so that it describes the latest draw and not a mixture of
        // several frames.
        drawnWith.clear();
        Ptr<ZDraw::LightList> list;
        device->getLightList(list.put());
        // The device may have no light list, in which case the loop doesn't run and the set stays
        // empty.
        for (uint32_t i = 0; list && i < list->getLightCount(); ++i) {
            Ptr<ZDraw::Light> light;
            list->getLight(i, light.put());
            drawnWith.insert(light.get());
        }
        return ZUtils::kSuccess;
    }

    ZMath::Box3f box;
    // An object without content, one for each box: it serves purely to tell one box's lights from
    // another's.
    Ptr<ZUtils::Unknown> key = ZUtils::make<ZUtils::Implement<ZUtils::Unknown>>();
    // Starts as a failure, so that a box which was not scheduled can't pass for one that
    // registered its lights.
    ZUtils::Result registered = ZUtils::kFailure;
    std::set<ZDraw::Light*> drawnWith;
};

// Schedules its boxes.
class Boxes final : public ZScene::ScheduleOnlyRenderable<ZUtils::Implement<ZRender::Renderable>> {
public:
    ZUtils::Result scheduleRender(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                  ZRender::ShaderProfile* profile, ZUtils::Unknown* extra, uint32_t flags) override
    {
        // The results are not gathered here, since each box keeps its own in registered.
        for (auto& box : boxes)
            box->scheduleRender(context, device, profile, extra, flags);
        return ZUtils::kSuccess;
    }
    std::vector<Ptr<LitBox>> boxes;
};

TEST(LightTracker, KeepsALightOncePerOverlapAndIgnoresOtherObjects)
{
    auto box = ZUtils::make<LitBox>(ZoneTest::cube(0, 0, 0, 1));
    auto light = ZTest::create<ZRender::Light>(ZScene::CLight::kCLSID);
    auto lamp = as<ZScene::Overlappable>(light.get());
    auto stranger = ZUtils::make<LitBox>(ZoneTest::cube(0, 0, 0, 1));
    // The stranger can overlap but is no light, so it is turned away with kNoInterface and not
    // kept.
    EXPECT_EQ(box->trackOverlap(stranger.get()), ZUtils::kNoInterface);
    EXPECT_TRUE(box->trackedLights().empty());
    EXPECT_EQ(box->trackOverlap(lamp.get()), ZUtils::kSuccess);
    // The same light again: it stays a single entry, now held by two overlaps.
    box->trackOverlap(lamp.get());
    // Removing something that is not tracked has no effect. Removing the lamp once takes its count
    // from 2 to 1, and the second removal below takes it to 0 and drops the entry.
    box->untrackOverlap(stranger.get());
    box->untrackOverlap(lamp.get());
    ASSERT_EQ(box->trackedLights().size(), 1u) << "the second overlap still holds it";
    EXPECT_EQ(box->trackedLights()[0], light.get());
    box->untrackOverlap(lamp.get());
    EXPECT_TRUE(box->trackedLights().empty());
    // A tracker is the passive side: it is told about overlaps and doesn't look for them itself,
    // and that is fixed as well.
    EXPECT_FALSE(box->getOverlaps());
    EXPECT_EQ(box->setOverlaps(true), ZUtils::kNotImplemented);
}

// Lights and boxes in a zone; the lights are placed by transforms under the zone's root.
struct LitZoneTest : DeviceTest {
    void SetUp() override
    {
        // The base sets up the device, so it has to come before the line that hands the device to
        // the render context.
        DeviceTest::SetUp();
        context->setRenderer(device.get());
        zone->getRoot(root.put());
    }
    void TearDown() override
    {
        // The order is the reverse of SetUp: the zone is deactivated and the render context
        // released while the device still exists, and the base comes last.
        zone->deactivate();
        context = nullptr;
        DeviceTest::TearDown();
    }
    Ptr<ZScene::Node> place(ZUtils::Unknown* light, const ZMath::Vec3<float>& at)
    {
        auto transform = ZTest::create<ZScene::Transform>(ZScene::CTransform::kCLSID);
        transform->setPosition(at);
        // This builds the chain from root to transform to light. Each node is linked before it is
        // added to the zone, and the transform is returned so that the test can move the light
        // later.
        EXPECT_EQ(transform->setInput(ZScene::kAttrWorldMatrix, 0, root.get(), ZScene::kAttrWorldMatrix, 0),
                  ZUtils::kSuccess);
        EXPECT_EQ(zone->addNode(transform.get()), ZUtils::kSuccess);
        auto node = as<ZScene::Node>(light);
        EXPECT_EQ(node->setInput(ZScene::kAttrWorldMatrix, 0, transform.get(), ZScene::kAttrWorldMatrix, 0),
                  ZUtils::kSuccess);
        EXPECT_EQ(zone->addNode(node.get()), ZUtils::kSuccess);
        return transform;
    }
    LitBox* box(const ZMath::Box3f& where)
    {
        auto made = ZUtils::make<LitBox>(where);
        // The zone holds the box for updates and overlaps, the Boxes object holds it for drawing.
        // Both keep it alive, which is why a plain pointer can be returned.
        EXPECT_EQ(zone->addNode(made.get()), ZUtils::kSuccess);
        boxes->boxes.push_back(made);
        return made.get();
    }
    ZDraw::Light* drawLightOf(ZRender::Light* light)
    {
        Ptr<ZDraw::Light> drawn;
        EXPECT_EQ(light->getDrawLight(device.get(), drawn.put()), ZUtils::kSuccess);
        return drawn.get(); // the light keeps it
    }
    void frame()
    {
        // The zone is updated first, because that is when overlaps begin and end. Rendering then
        // registers the lights tracked at that moment; the other way round, a box would be drawn
        // with the lights of the previous frame.
        frames.run(zone.get());
        ASSERT_EQ(context->render(boxes.get()), ZUtils::kSuccess);
    }

    Ptr<ZScene::Zone> zone = ZTest::create<ZScene::Zone>(ZScene::CZone::kCLSID);
    Ptr<ZScene::Node> root;
    ZoneTest::Frames frames;
    Ptr<ZRender::RenderContext> context = ZTest::create<ZRender::RenderContext>(ZRender::CRenderContext::kCLSID);
    Ptr<Boxes> boxes = ZUtils::make<Boxes>();
};

TEST_F(LitZoneTest, PointAndSpotLightsLightExactlyTheRenderablesTheyOverlap)
{
    auto point = ZTest::create<ZRender::Light>(ZScene::CLight::kCLSID);
    // With range 5 at the origin, the point light's box runs from -5 to 5 on each axis.
    point->setRange(5.0f);
    place(point.get(), ZMath::Vec3<float>(0.0f, 0.0f, 0.0f));
    auto spot = ZTest::create<ZRender::SpotLight>(ZScene::CSpotLight::kCLSID);
    spot->setMaxAngle(0.3f); // half-width 10 tan 0.3 = 3.09 at the range
    auto spotPlace = place(spot.get(), ZMath::Vec3<float>(20.0f, 0.0f, 0.0f));

    LitBox* near = box(ZoneTest::cube(3.0f, 0.0f, 0.0f, 1.0f));
    LitBox* inCone = box(ZoneTest::cube(20.0f, 1.0f, 8.0f, 1.0f));
    // The spot light shines along z from z = 0, so a box that lies wholly at negative z is out of
    // its reach, however close it is.
    LitBox* behindSpot = box(ZoneTest::cube(20.0f, 0.0f, -3.0f, 1.0f));
    // The spot light's box ends at about x = 20 + 3.09 = 23.09, and this one begins beyond that.
    LitBox* beside = box(ZoneTest::cube(25.5f, 0.0f, 8.0f, 1.0f));
    LitBox* between = box(ZoneTest::cube(4.0f, -1.0f, 0.0f, 14.0f)); // reaches both
    // Just out of reach for now: it lies past x = 5, but within the range of 8 that the point
    // light is given further down.
    LitBox* outside = box(ZoneTest::cube(7.0f, -1.0f, 0.0f, 0.5f));
    zone->activate();
    frame();

    ZDraw::Light* pointLight = drawLightOf(point.get());
    ZDraw::Light* spotLight = drawLightOf(spot.get());
    using Lights = std::set<ZDraw::Light*>;
    EXPECT_EQ(near->trackedLights(), std::vector<ZRender::Light*>{point.get()});
    EXPECT_EQ(inCone->trackedLights(), std::vector<ZRender::Light*>{spot.get()});
    EXPECT_TRUE(behindSpot->trackedLights().empty());
    EXPECT_TRUE(beside->trackedLights().empty());
    EXPECT_EQ(between->trackedLights().size(), 2u);
    EXPECT_TRUE(outside->trackedLights().empty());
    for (LitBox* lit : {near, inCone, behindSpot, beside, between, outside})
        EXPECT_EQ(lit->registered, ZUtils::kSuccess);
    EXPECT_EQ(near->drawnWith, Lights{pointLight});
    EXPECT_EQ(inCone->drawnWith, Lights{spotLight});
    EXPECT_EQ(between->drawnWith, (Lights{pointLight, spotLight}));
    // A renderable that no light reaches registers none and draws with the frame's
    // list, in which every light of the frame stands.
    EXPECT_EQ(beside->drawnWith, (Lights{pointLight, spotLight}));

    // Moving the spot light away ends its overlaps; moving the box back starts one.
    as<ZScene::Transform>(spotPlace.get())->setPosition(ZMath::Vec3<float>(100.0f, 0.0f, 0.0f));
    // Only the transform was moved. The new position reaches the light through its input during
    // this update.
    frame();
    EXPECT_TRUE(inCone->trackedLights().empty());
    // The large box loses the spot light and keeps the point light, so ending one overlap leaves
    // the other as it was.
    EXPECT_EQ(between->trackedLights(), std::vector<ZRender::Light*>{point.get()});
    EXPECT_EQ(between->drawnWith, Lights{pointLight});
    // The box is changed directly. LitBox asks for an update each frame, so the next frame picks
    // the new place up; at x = 9 it is beyond the range of 5.
    near->box = ZoneTest::cube(9.0f, 0.0f, 0.0f, 1.0f);
    frame();
    EXPECT_TRUE(near->trackedLights().empty());
    near->box = ZoneTest::cube(4.0f, 0.0f, 0.0f, 1.0f);
    frame();
    EXPECT_EQ(near->drawnWith, Lights{pointLight});

    // A longer range reaches further from the next update on.
    EXPECT_TRUE(outside->trackedLights().empty());
    point->setRange(8.0f);
    // The range now ends at x = 8, past the small box near x = 7. Neither the light nor the box
    // was moved.
    frame();
    EXPECT_EQ(outside->trackedLights(), std::vector<ZRender::Light*>{point.get()});
    EXPECT_EQ(outside->drawnWith, Lights{pointLight});

    // A shorter range lets go of what it no longer reaches, though its box still lies
    // within the box it was registered under.
    point->setRange(5.0f);
    frame();
    EXPECT_TRUE(outside->trackedLights().empty());
    // The box near x = 4 is still inside the shorter range and keeps its light, so shrinking drops
    // just what is out of reach.
    EXPECT_EQ(near->trackedLights(), std::vector<ZRender::Light*>{point.get()});
}

} // namespace
