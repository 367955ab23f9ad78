#include "NavigatorTestSupport.h"

#include <gtest/gtest.h>
#include <math.h>
#include <string.h>

#include "zio/StoredVersion.h"
#include "zio/Streams.h"
#include "zstore/Clip.h"
#include "zstore/Database.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"

namespace NavigatorTest {

namespace {

std::string number(float value)
{
    char text[32];
    snprintf(text, sizeof(text), "%g", value);
    return text;
}

const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<ClickableManagerDouble>> sClickables(
    kStoredClickablesClass, "NavigatorTest::StoredClickables", "Stored clickables", "navigator_tests");
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<CameraTransformDouble>> sCameraTransform(
    kStoredCameraTransformClass, "NavigatorTest::CameraTransform", "Camera transform", "navigator_tests");
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<StoredElement>> sElement(
    kStoredElementClass, "NavigatorTest::StoredElement", "Stored element", "navigator_tests");
const ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<TransitionControllerDouble>> sTransition(
    HV::CTransitionController::kCLSID, "HV::CTransitionController", "Transition controller", "navigator_tests");
const ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<InteractiveControllerDouble>> sInteractive(
    HV::CInteractiveController::kCLSID, "HV::CInteractiveController", "Interactive controller", "navigator_tests");

} // namespace

ZUtils::Result MarkerDouble::getNode(ZScene::Node** out)
{
    return ZUtils::handOut(Ptr<ZScene::Node>(node.get()), out);
}

ClickableDouble::ClickableDouble(const Vec3<float>& position, float regionRadius)
    : position(position), regionRadius(regionRadius), node(placedAt(position))
{}

ZUtils::Result ClickableDouble::getNode(ZScene::Node** out)
{
    return ZUtils::handOut(otherNode ? otherNode : Ptr<ZScene::Node>(node.get()), out);
}

ZUtils::Result ClickableDouble::intersectRay(const ZMath::Rayf& ray, float& distance)
{
    if (regionRadius <= 0.0f)
        return ZUtils::kFalse;
    const Vec3<float> offset = ray.start().xyz() - position;
    const Vec3<float> direction = ray.direction().xyz();
    const float b = ZMath::dot(offset, direction);
    const float c = ZMath::dot(offset, offset) - regionRadius * regionRadius;
    const float discriminant = b * b - c;
    if (discriminant < 0.0f || -b - sqrtf(discriminant) < 0.0f)
        return ZUtils::kFalse;
    distance = -b - sqrtf(discriminant);
    return ZUtils::kSuccess;
}

ZUtils::Result ClickableManagerDouble::getClickable(uint32_t index, HV::Clickable** out)
{
    if (index >= clickables.size())
        return ZUtils::kNoInterface;
    return ZUtils::handOut(clickables[index], out);
}

ZUtils::Result CameraTransformDouble::getWorldMatrix(ZMath::Matrix4f& out)
{
    out = ZMath::Matrix4f::identity;
    out.setRotation(orientation);
    out[3] = ZMath::Vec4f(position, 1.0f);
    return ZUtils::kSuccess;
}

ZUtils::Result CameraTransformDouble::persist(ZIO::Codec* codec, uint32_t)
{
    ZMath::Vec4f stored(position, 0.0f);
    ZMath::Vec4f turned = orientation.vec();
    ZUtils::Result result = codec->codeVec4f("position", &stored);
    if (ZUtils::succeeded(result))
        result = codec->codeVec4f("orientation", &turned);
    position = stored.xyz();
    orientation = ZMath::Quat4f(turned);
    return result;
}

ZUtils::Result StoredElement::persist(ZIO::Codec* codec, uint32_t)
{
    return codec->codeUInt32("value", &value);
}

ZUtils::Result BubbleDouble::getMarkup(uint32_t index, HV::Markup** out)
{
    if (index >= members.size())
        return ZUtils::kFailure;
    return ZUtils::handOut(members[index], out);
}

std::vector<std::string>& transitionLog()
{
    static std::vector<std::string> log;
    return log;
}

bool& flightRunning()
{
    static bool running = false;
    return running;
}

std::vector<std::string>& interactiveLog()
{
    static std::vector<std::string> log;
    return log;
}

ZUtils::Result InteractiveControllerDouble::log(const std::string& entry)
{
    interactiveLog().push_back(entry);
    return ZUtils::kSuccess;
}

ZUtils::Result InteractiveControllerDouble::log(const char* name, float value)
{
    return log(std::string(name) + " " + number(value));
}

ZUtils::Result CameraTransformDouble::getInput(uint32_t id, uint32_t slot, ZScene::Node** sourceNode,
                                               uint32_t* sourceId, uint32_t* sourceSlot)
{
    if (id != ZScene::kAttrWorldMatrix || slot != 0)
        return ZUtils::kNotImplemented;
    *sourceId = ZScene::kAttrWorldMatrix;
    *sourceSlot = 0;
    return ZUtils::handOut(parent, sourceNode);
}

ZUtils::Result CameraTransformDouble::setController(HV::CameraPatroller* next, ZUtils::Unknown* camera)
{
    if (controller)
        controller->detach();
    controller = next;
    if (controller)
        controller->attach(camera, this);
    return ZUtils::kSuccess;
}

std::string targetEntry(HV::Clickable* target)
{
    char text[48];
    snprintf(text, sizeof(text), "target %p", static_cast<void*>(target));
    return text;
}

ZUtils::Result TransitionControllerDouble::setTarget(HV::Clickable* target)
{
    mTarget = target;
    transitionLog().push_back(targetEntry(target));
    return ZUtils::kSuccess;
}

ZUtils::Result TransitionControllerDouble::getTarget(HV::Clickable** out)
{
    return ZUtils::handOut(mTarget, out);
}

ZUtils::Result TransitionControllerDouble::setArcHeight(float height)
{
    transitionLog().push_back("arc " + number(height));
    return ZUtils::kSuccess;
}

ZUtils::Result TransitionControllerDouble::setSpeed(float speed)
{
    transitionLog().push_back("speed " + number(speed));
    return ZUtils::kSuccess;
}

ZUtils::Result TransitionControllerDouble::setMoving(bool moving)
{
    transitionLog().push_back(moving ? "moving" : "turning");
    return ZUtils::kSuccess;
}

ZUtils::Result TransitionControllerDouble::setTimeScale(float scale)
{
    transitionLog().push_back("time scale " + number(scale));
    return ZUtils::kSuccess;
}

ZUtils::Result TransitionControllerDouble::start()
{
    mStarted = true;
    transitionLog().push_back("start");
    return ZUtils::kSuccess;
}

bool TransitionControllerDouble::isRunning()
{
    return mStarted && flightRunning();
}

ZUtils::Result TransitionControllerDouble::attach(ZUtils::Unknown*, ZScene::Transform*)
{
    transitionLog().push_back("attach");
    return ZUtils::kSuccess;
}

ZUtils::Result TransitionControllerDouble::detach()
{
    transitionLog().push_back("detach");
    return ZUtils::kSuccess;
}

namespace {

// The memory database of the object store, made by class id.
constexpr ZUtils::UUID kMemoryDatabaseClass = ZUtils::UUID::literal("{E3FFF936-F92B-11D9-8F03-000FEAE922AD}");

// Holds the clip "navigator" while the tests run and closes its database after them.
class SceneScriptEnvironment final : public ::testing::Environment {
public:
    void SetUp() override
    {
        ASSERT_EQ(database.create(kMemoryDatabaseClass), ZUtils::kSuccess);
        ASSERT_EQ(database->setMode(ZStore::ReadWrite), ZUtils::kSuccess);
        ASSERT_EQ(database->open(), ZUtils::kSuccess);
        ASSERT_EQ(database->createObject(0, "navigator", ZStore::CClip::kCLSID, ZStore::Clip::kIID, clip.putVoid()),
                  ZUtils::kSuccess);
        clip->setMimeType("text/x-script.zscript");
    }
    void TearDown() override
    {
        clip = nullptr;
        database = nullptr;
    }

    Ptr<ZStore::Database> database;
    Ptr<ZStore::Clip> clip;
};

SceneScriptEnvironment* const sSceneScript =
    static_cast<SceneScriptEnvironment*>(::testing::AddGlobalTestEnvironment(new SceneScriptEnvironment));

} // namespace

void storeSceneScript(const char* text)
{
    ASSERT_TRUE(sSceneScript->clip);
    ASSERT_EQ(sSceneScript->clip->truncate(0), ZUtils::kSuccess);
    Ptr<ZIO::WriteStream> out;
    ASSERT_EQ(sSceneScript->clip->openWrite(0, out.put()), ZUtils::kSuccess);
    uint32_t written = 0;
    ASSERT_EQ(out->write(text, static_cast<uint32_t>(strlen(text)), &written, true), ZUtils::kSuccess);
}

Ptr<HV::Navigator> makeNavigator()
{
    return Ptr<HV::Navigator>(HV::CNavigator::kCLSID);
}

Ptr<HV::Navigator> startedNavigator(int32_t era, ZScene::Zone* zone)
{
    Ptr<HV::Navigator> navigator = makeNavigator();
    navigator->setEra(era);
    navigator->setZone(zone);
    navigator->setEnabled(true);
    Ptr<ZSceneTest::StepContext> frameContext = ZUtils::make<ZSceneTest::StepContext>(0.1f);
    ZScene::UpdateState state;
    navigator->update(frameContext.get(), state, 0);
    return navigator;
}

HV::NavigatorImpl* implOf(HV::Navigator* navigator)
{
    return static_cast<HV::NavigatorImpl*>(navigator);
}

} // namespace NavigatorTest
