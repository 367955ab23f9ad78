// The application spot light: its placement by the parent, its device light and box,
// the two cone sets (set 1 never touching the device light), changes reaching the
// container, and its stored form keeping both sets.
#include <gtest/gtest.h>

#include <cmath>

#include "render/HVSpotLight.h"
#include "zdraw/Resources.h"
#include "zio/BinaryCodec.h"
#include "zio/XMLCodec.h"
#include "ziotest/CodecRoundTrip.h"
#include "zmath/Quat.h"
#include "zscene/CloneContext.h"
#include "zscene/Lights.h"
#include "zscene/Transform.h"
#include "zscenetest/NullDevice.h"
#include "zscenetest/TestNodes.h"
#include "ztest/LogRecorder.h"
#include "ztest/Queried.h"
#include "ztest/TestSupport.h"

namespace {

using ZTest::as;
using ZUtils::Ptr;

// Radians per degree. The light's angles are in radians, and its defaults are easier to recognise
// as 10 and 15 degrees.
constexpr float kDegree = 0.017453292f;

// A container that counts the changes its children report.
class ChangeCounter final : public ZSceneTest::Group {
public:
    // Counts each report, whichever child or change it concerns; the tests compare the count
    // before and after a setter.
    ZUtils::Result onChildChanged(ZScene::Node*, uint32_t, ZScene::ContainerEntry*) override
    {
        ++changes;
        return ZUtils::kSuccess;
    }
    int changes = 0;
};

struct SpotLightTest : ::testing::Test {
    // Must be declared before node, whose initialiser queries it.
    Ptr<HV::HVSpotLight> light = ZTest::create<HV::HVSpotLight>(HV::kHVSpotLightClass);
    // The same object as light seen through its scene interface, so inputs, updates and boxes
    // asked for here act on that light.
    Ptr<ZScene::Node> node = as<ZScene::Node>(light.get());
    ZSceneTest::NullDevice device;

    // The light keeps the device light it makes, so a test can hold the returned pointer and watch
    // later setters change it. EXPECT does not end the test, so the result can be null after a
    // failure.
    Ptr<ZDraw::Light> drawLight()
    {
        Ptr<ZDraw::Light> out;
        EXPECT_EQ(light->getDrawLight(device.get(), out.put()), ZUtils::kSuccess);
        return out;
    }
    // Returns the box in the light's own space and drops the matrix, so the checks do not depend
    // on where the light is placed.
    ZMath::Box3f box()
    {
        ZMath::Box3f local;
        ZMath::Matrix4f matrix;
        EXPECT_EQ(node->getBoundingBox(local, matrix), ZUtils::kSuccess);
        return local;
    }
};

TEST_F(SpotLightTest, AnswersTheRenderLayersLightInterfaces)
{
    ASSERT_TRUE(light && node);
    EXPECT_TRUE(as<ZRender::SpotLight>(light.get()));
    EXPECT_TRUE(as<ZRender::Light>(light.get()));
    EXPECT_TRUE(as<ZScene::Cloneable>(light.get()));
    EXPECT_TRUE(as<ZIO::Persistent>(light.get()));
}

TEST_F(SpotLightTest, WithoutAParentSitsAtTheOriginAndPointsAlongZ)
{
    // Starting at 1 means a getter that writes nothing cannot pass for the expected zeros.
    float x = 1, y = 1, z = 1;
    EXPECT_EQ(light->getPosition(x, y, z), ZUtils::kSuccess);
    EXPECT_EQ(ZMath::Vec3<float>(x, y, z), ZMath::Vec3<float>(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(light->getDirection(x, y, z), ZUtils::kSuccess);
    EXPECT_EQ(ZMath::Vec3<float>(x, y, z), ZMath::Vec3<float>(0.0f, 0.0f, 1.0f));
    // Placement comes only from the parent's world matrix, so the direct setters refuse.
    EXPECT_EQ(light->setPosition(1, 2, 3), ZUtils::kNotImplemented);
    EXPECT_EQ(light->setDirection(1, 0, 0), ZUtils::kNotImplemented);
}

TEST_F(SpotLightTest, IsPlacedByItsParentsWorldMatrix)
{
    Ptr<ZScene::Transform> parent(ZScene::CTransform::kCLSID);
    ASSERT_TRUE(parent);
    auto parentNode = as<ZScene::Node>(parent.get());
    parent->setPosition(ZMath::Vec3<float>(1.0f, 2.0f, 3.0f));
    parent->setOrientation(ZMath::Quat4f(ZMath::Vec3<float>(0.0f, 1.0f, 0.0f), 90.0f * kDegree));
    ZScene::UpdateState parentState;
    // The parent is updated first so that its world matrix holds the new position and turn before
    // the light reads it.
    parentNode->update(nullptr, parentState, 0);
    ASSERT_EQ(node->setInput(ZScene::kAttrWorldMatrix, 0, parentNode.get(), ZScene::kAttrWorldMatrix, 0),
              ZUtils::kSuccess);

    // Fetched before the light's update, so the position checked below is that of a device light
    // which already existed when the update ran.
    Ptr<ZDraw::Light> shown = drawLight();
    ZScene::UpdateState state;
    node->update(nullptr, state, 0);
    float x, y, z;
    light->getPosition(x, y, z);
    EXPECT_EQ(ZMath::Vec3<float>(x, y, z), ZMath::Vec3<float>(1.0f, 2.0f, 3.0f));
    float dx, dy, dz;
    light->getDirection(dx, dy, dz);
    // The sign is left open here; the box check below uses the measured dx and dz and therefore
    // holds either way.
    EXPECT_NEAR(std::fabs(dx), 1.0f, 1e-5f) << "a quarter turn about y takes z to x";
    EXPECT_NEAR(dz, 0.0f, 1e-5f);
    float px, py, pz;
    shown->getPosition(px, py, pz);
    EXPECT_EQ(ZMath::Vec3<float>(px, py, pz), ZMath::Vec3<float>(1.0f, 2.0f, 3.0f));
    EXPECT_TRUE(state.hasBox);
    // The default range is 10, so a point 9.9 along the beam from (1, 2, 3) must lie in the box
    // the update reports.
    EXPECT_TRUE(state.box.contains(ZMath::Vec3<float>(1.0f + 9.9f * dx, 2.0f, 3.0f + 9.9f * dz)));
}

TEST_F(SpotLightTest, TheDeviceLightCarriesConeAndAttenuationOfSetZero)
{
    // A value far from set 0's 15 degrees, so that reading the wrong set would show in the outer
    // angle.
    light->setConeMaxAngle(1, 40.0f * kDegree);
    Ptr<ZDraw::Light> shown = drawLight();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->getKind(), uint32_t(ZDraw::kLightSpot));
    EXPECT_FLOAT_EQ(shown->getRange(), 10.0f);
    EXPECT_FLOAT_EQ(shown->getSpotInnerAngle(), 10.0f * kDegree);
    EXPECT_FLOAT_EQ(shown->getSpotOuterAngle(), 15.0f * kDegree);
    float c, l, q;
    shown->getAttenuation(c, l, q);
    // Brightness at distance d is 1 / (c + l * d + q * d * d). At the light it is 1 / 0.4 = 2.5;
    // at the range of 10 it is 1 / (0.4 + 1.6) = 0.5, which is what fixes q at 0.016.
    EXPECT_FLOAT_EQ(c, 0.4f);
    EXPECT_FLOAT_EQ(l, 0.0f);
    EXPECT_FLOAT_EQ(q, 0.016f);
    EXPECT_NEAR(1.0f / (c + q * 100.0f), 0.5f, 1e-6f) << "intensity R at the range";

    Ptr<ZDraw::Light> again;
    EXPECT_EQ(light->getDrawLight(nullptr, again.put()), ZUtils::kSuccess) << "kept for any later device";
    EXPECT_EQ(again.get(), shown.get());
}

TEST_F(SpotLightTest, WithoutADeviceNoDeviceLightIsMade)
{
    Ptr<ZDraw::Light> out;
    // A device is needed only for the first request. Here nothing has been made yet, so a null
    // device fails and the output stays null.
    EXPECT_EQ(light->getDrawLight(nullptr, out.put()), ZUtils::kFailure);
    EXPECT_FALSE(out);
}

// The box must hold the cone whatever its opening: the half-width at the range is
// range * tan(half the full cone angle).
TEST_F(SpotLightTest, TheBoxHoldsTheConeOfSetZero)
{
    struct Case {
        float maxAngle;
        float range;
    };
    // The half-widths are about 1.32, 15.57 and 23.19. The last two cones open 2.0 and 2.8
    // radians, where the box becomes much wider than the range.
    for (Case c : {Case{15.0f * kDegree, 10.0f}, Case{2.0f, 10.0f}, Case{2.8f, 4.0f}}) {
        light->setMaxAngle(c.maxAngle);
        light->setRange(c.range);
        // Set 1 gets a narrow, short cone, so a box built from it would miss the expected size.
        light->setConeMaxAngle(1, 0.1f);
        light->setConeRange(1, 1.0f);
        float edge = c.range * std::tan(c.maxAngle * 0.5f);
        ZMath::Box3f b = box();
        // The tolerance grows with the half-width, because the rounding error of a float does too.
        EXPECT_NEAR(b.max.x, edge, edge * 1e-5f) << c.maxAngle;
        EXPECT_NEAR(b.min.y, -edge, edge * 1e-5f) << c.maxAngle;
        EXPECT_FLOAT_EQ(b.min.z, 0.0f);
        EXPECT_FLOAT_EQ(b.max.z, c.range);
    }
}

TEST_F(SpotLightTest, ConeSetsAreStoredApartAndSetOneNeverReachesTheDeviceLight)
{
    auto counter = ZUtils::make<ChangeCounter>();
    ASSERT_EQ(counter->addTransientNode(node.get()), ZUtils::kSuccess);
    Ptr<ZDraw::Light> shown = drawLight();
    // Being added to the container may itself be reported, so later counts are taken relative to
    // this one.
    const int before = counter->changes;

    // The cone setters only store. For set 0 the new range shows at once in getRange and in the
    // box, but neither the device light nor the container hears of it.
    EXPECT_EQ(light->setConeRange(0, 20.0f), ZUtils::kSuccess);
    EXPECT_FLOAT_EQ(light->getRange(), 20.0f);
    EXPECT_FLOAT_EQ(box().max.z, 20.0f);
    EXPECT_FLOAT_EQ(shown->getRange(), 10.0f) << "the quiet setter leaves the device light";
    EXPECT_EQ(counter->changes, before) << "and the container";

    // The stored range is already 20, yet setRange must still pass it on and report it. Returning
    // early on an equal value would leave the device light at 10.
    EXPECT_EQ(light->setRange(20.0f), ZUtils::kSuccess);
    EXPECT_FLOAT_EQ(shown->getRange(), 20.0f);
    EXPECT_EQ(counter->changes, before + 1);

    // Writing set 1 must leave set 0 at its defaults of 10 degrees and front clip 0.5.
    EXPECT_EQ(light->setConeMinAngle(1, 0.3f), ZUtils::kSuccess);
    EXPECT_EQ(light->setConeFrontClip(1, 2.0f), ZUtils::kSuccess);
    EXPECT_FLOAT_EQ(light->getConeMinAngle(1), 0.3f);
    EXPECT_FLOAT_EQ(light->getMinAngle(), 10.0f * kDegree);
    EXPECT_FLOAT_EQ(light->getConeFrontClip(1), 2.0f);
    EXPECT_FLOAT_EQ(light->getFrontClip(), 0.5f);

    // An index past 1 is refused by the setter, while the getter has no result code and answers 0.
    EXPECT_EQ(light->setConeRange(2, 5.0f), ZUtils::kInvalidData) << "only sets 0 and 1 exist";
    EXPECT_FLOAT_EQ(light->getConeRange(2), 0.0f);

    light->setColor(0.5f, 0.25f, 1.0f);
    float r, g, b;
    shown->getColor(r, g, b);
    EXPECT_EQ(ZMath::Vec3<float>(r, g, b), ZMath::Vec3<float>(0.5f, 0.25f, 1.0f));
    EXPECT_EQ(counter->changes, before + 1) << "the colour does not move the box";
    // The outer angle sets the width of the box, so unlike the colour it counts as a change for
    // the container.
    light->setMaxAngle(0.5f);
    EXPECT_FLOAT_EQ(shown->getSpotOuterAngle(), 0.5f);
    EXPECT_EQ(counter->changes, before + 2);
    // The counter dies at the end of this test body, before the fixture's light, so the light is
    // detached first.
    counter->removeNode(node.get());
}

// The parameter is the class id of the codec, so the same checks run for XML and binary storage.
class SpotLightStorageTest : public SpotLightTest, public ::testing::WithParamInterface<ZUtils::UUID> {};

TEST_P(SpotLightStorageTest, KeepsBothConeSetsInOrder)
{
    light->setColor(0.1f, 0.2f, 0.3f);
    light->setIntensityO(3.0f);
    light->setIntensityR(0.25f);
    light->setEnabled(0);
    light->setShadows(1);
    // The sets differ by 1 in every field and the fields differ among themselves, so swapped sets
    // or a wrong field order would show: the ranges are 11 and 12, the inner angles 0.1 and 1.1.
    for (uint32_t set = 0; set < 2; ++set) {
        light->setConeRange(set, 11.0f + float(set));
        light->setConeMinAngle(set, 0.1f + float(set));
        light->setConeMaxAngle(set, 0.2f + float(set));
        light->setConeFrontClip(set, 0.3f + float(set));
    }
    auto copy = as<HV::HVSpotLight>(ZIOTest::roundTrip(as<ZIO::Persistent>(light.get()).get(), GetParam()).get());
    ASSERT_TRUE(copy);
    for (uint32_t set = 0; set < 2; ++set) {
        EXPECT_FLOAT_EQ(copy->getConeRange(set), 11.0f + float(set));
        EXPECT_FLOAT_EQ(copy->getConeMinAngle(set), 0.1f + float(set));
        EXPECT_FLOAT_EQ(copy->getConeMaxAngle(set), 0.2f + float(set));
        EXPECT_FLOAT_EQ(copy->getConeFrontClip(set), 0.3f + float(set));
    }
    float r, g, b;
    copy->getColor(r, g, b);
    EXPECT_EQ(ZMath::Vec3<float>(r, g, b), ZMath::Vec3<float>(0.1f, 0.2f, 0.3f));
    EXPECT_FLOAT_EQ(copy->getIntensityO(), 3.0f);
    EXPECT_FLOAT_EQ(copy->getIntensityR(), 0.25f);
    EXPECT_EQ(copy->isEnabled(), 0);
    EXPECT_EQ(copy->getShadows(), 1);

    // Must exist before the refused call so that it catches the message, which is expected exactly
    // once.
    ZTest::LogRecorder log;
    auto codec = ZTest::create<ZIO::Codec>(GetParam());
    EXPECT_EQ(as<ZIO::Persistent>(light.get())->persist(codec.get(), 2), ZUtils::kFailure);
    EXPECT_EQ(log.count("Version not supported"), 1u);
}

INSTANTIATE_TEST_SUITE_P(Codecs, SpotLightStorageTest,
                         ::testing::Values(ZIO::CXMLCodec::kCLSID, ZIO::CBinaryCodec::kCLSID), ZIOTest::codecCaseName);

// A copy keeps both cone sets; its parent is the source's parent, or that parent's copy
// when the parent is copied in the same operation.
TEST_F(SpotLightTest, ACopyKeepsBothSetsAndFollowsACopiedParent)
{
    Ptr<ZScene::Node> parent(ZScene::CTransform::kCLSID);
    ASSERT_TRUE(parent);
    ASSERT_EQ(node->setInput(ZScene::kAttrWorldMatrix, 0, parent.get(), ZScene::kAttrWorldMatrix, 0), ZUtils::kSuccess);
    light->setConeMaxAngle(1, 0.75f);
    light->setMaxAngle(0.5f);
    light->setShadows(1);

    struct Case {
        bool parentCopied;
    };
    // Each case gets its own clone context, so a parent copied in one case is not known in the
    // other.
    for (Case c : {Case{false}, Case{true}}) {
        auto context = ZTest::create<ZScene::CloneContext>(ZScene::CDBCloneContext::kCLSID);
        Ptr<ZUtils::Unknown> parentCopy;
        if (c.parentCopied) {
            // The parent is cloned first and through the same context; that is how the light's
            // clone finds the copy to attach to.
            ASSERT_EQ(as<ZScene::Cloneable>(parent.get())->clone(context.get(), parentCopy.put()), ZUtils::kSuccess);
        }
        Ptr<ZUtils::Unknown> made;
        ASSERT_EQ(as<ZScene::Cloneable>(light.get())->clone(context.get(), made.put()), ZUtils::kSuccess);
        auto copy = as<HV::HVSpotLight>(made.get());
        ASSERT_TRUE(copy);
        EXPECT_NE(copy.get(), light.get());
        EXPECT_FLOAT_EQ(copy->getConeMaxAngle(1), 0.75f);
        EXPECT_FLOAT_EQ(copy->getMaxAngle(), 0.5f);
        EXPECT_EQ(copy->getShadows(), 1);
        Ptr<ZScene::Node> source;
        ASSERT_EQ(as<ZScene::Node>(copy.get())->getInput(ZScene::kAttrWorldMatrix, 0, source.put(), nullptr, nullptr),
                  ZUtils::kSuccess);
        // Without a copied parent the clone hangs on the original one; otherwise its input must be
        // the very object made above.
        EXPECT_EQ(source.get(), c.parentCopied ? as<ZScene::Node>(parentCopy.get()).get() : parent.get());
    }
}

} // namespace
