// A transform's page in the editor: a database made here holds a carrier at (10, 0, 0),
// an arm placed by it at (1, 0, 0) and a pivot at (5, 0, 0). The arm's page shows its
// values in the local, world and origin frames; what is typed in a frame lands in the
// arm's own position and orientation (one undo step each), angles beyond 360 degrees
// are refused, and the saved database holds the changes.
#include <cmath>
#include <numbers>

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "ActionManagerImpl.h"
#include "EntryManagerImpl.h"
#include "HostTestSupport.h"
#include "zscene/Transform.h"
#include "zsdescriptions/HostServices.h"
#include "zsframework/EulerAngles.h"
#include "zsscene/TransformEditor.h"
#include "zstudiohosttest/StoredDatabase.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"

namespace {

using HostTest::typeInto;
using ZStudio::kTransformCoordSystemKey;
using ZStudio::kTransformEulerOrientationKey;
using ZStudio::kTransformOrientationKey;
using ZStudio::kTransformPositionKey;
using ZStudio::kTransformScaleKey;

void writePageTransforms(const std::string& path)
{
    ZStudioHostTest::DatabaseWriter writer(path);
    auto carrier = writer.create<ZScene::Transform>("carrier", ZScene::CTransform::kCLSID);
    auto arm = writer.create<ZScene::Transform>("arm", ZScene::CTransform::kCLSID);
    auto pivot = writer.create<ZScene::Transform>("pivot", ZScene::CTransform::kCLSID);
    ASSERT_TRUE(carrier && arm && pivot);
    carrier->setPosition({10.0f, 0.0f, 0.0f});
    arm->setPosition({1.0f, 0.0f, 0.0f});
    arm->setScale({2.0f, 2.0f, 2.0f});
    arm->setInput(ZScene::kAttrWorldMatrix, 0, carrier.get(), ZScene::kAttrWorldMatrix, 0);
    pivot->setPosition({5.0f, 0.0f, 0.0f});
}

// The scene's frame step for the nodes that the test places by: their world matrices.
void update(ZScene::Transform* transform)
{
    ZScene::UpdateState state;
    transform->update(nullptr, state, 0);
}

ZMath::Vec3<float> shown(ZStudioHost::MainWindow& window, const char* key)
{
    auto part = [&](const char* name) {
        auto* spin = HostTest::valueWidget<QDoubleSpinBox>(window, key, name);
        return spin ? static_cast<float>(spin->value()) : NAN;
    };
    return {part("component0"), part("component1"), part("component2")};
}

void expectShown(ZStudioHost::MainWindow& window, const char* key, ZMath::Vec3<float> expected, const char* what)
{
    const ZMath::Vec3<float> value = shown(window, key);
    EXPECT_NEAR(value.x, expected.x, 1e-3) << what;
    EXPECT_NEAR(value.y, expected.y, 1e-3) << what;
    EXPECT_NEAR(value.z, expected.z, 1e-3) << what;
}

// The frame picked as a person would: the list's next or previous entry by key (from
// the first when the box shows none, as after the origin's choice went).
void pickFrame(QComboBox* frames, uint32_t wanted)
{
    if (frames->currentIndex() < 0)
        QTest::keyClick(frames, Qt::Key_Home);
    while (static_cast<uint32_t>(frames->currentIndex()) < wanted)
        QTest::keyClick(frames, Qt::Key_Down);
    while (static_cast<uint32_t>(frames->currentIndex()) > wanted)
        QTest::keyClick(frames, Qt::Key_Up);
}

// The window on the database of writePageTransforms.
class HostTransformPage : public HostTest::WindowOnDatabaseTest {};

TEST_F(HostTransformPage, EditsInTheLocalWorldAndOriginFrames)
{
    ASSERT_NO_FATAL_FAILURE(open("transforms.zml2", writePageTransforms));
    ZUtils::Ptr<ZScene::Transform> carrier = HostTest::objectNamed<ZScene::Transform>("carrier"),
                                   arm = HostTest::objectNamed<ZScene::Transform>("arm"),
                                   pivot = HostTest::objectNamed<ZScene::Transform>("pivot");
    ASSERT_TRUE(carrier && arm && pivot);
    update(carrier.get());
    update(pivot.get());
    ASSERT_NO_FATAL_FAILURE(HostTest::selectEntry(window, "arm", "Transform"));

    auto* frames = HostTest::valueWidget<QComboBox>(window, kTransformCoordSystemKey);
    ASSERT_NE(frames, nullptr);
    EXPECT_EQ(frames->currentIndex(), 0);
    expectShown(window, kTransformPositionKey, {1, 0, 0}, "local position");
    expectShown(window, kTransformEulerOrientationKey, {0, 0, 0}, "local angles");
    expectShown(window, kTransformScaleKey, {2, 2, 2}, "scale");

    // World: the carrier's place added; a position typed there is stored relative to it.
    // Picking a frame changes the view only: no undo step.
    const uint32_t steps = ZStudioHost::hostActions()->stepCount();
    pickFrame(frames, ZStudio::kWorldCoordinates);
    EXPECT_EQ(ZStudioHost::hostActions()->stepCount(), steps);
    EXPECT_EQ(frames->currentText(), "World");
    expectShown(window, kTransformPositionKey, {11, 0, 0}, "world position");
    expectShown(window, kTransformScaleKey, {2, 2, 2}, "scale in the world");
    const uint32_t before = ZStudioHost::hostActions()->stepCount();
    typeInto(window, kTransformPositionKey, "component0", "12");
    ZMath::Vec3<float> position{0, 0, 0};
    arm->getPosition(position);
    EXPECT_FLOAT_EQ(position.x, 2.0f);
    EXPECT_EQ(ZStudioHost::hostActions()->stepCount(), before + 1);
    ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);
    arm->getPosition(position);
    EXPECT_FLOAT_EQ(position.x, 1.0f);
    expectShown(window, kTransformPositionKey, {11, 0, 0}, "undone");
    ASSERT_EQ(ZStudioHost::hostActions()->redo(), ZUtils::kSuccess);
    arm->getPosition(position);
    EXPECT_FLOAT_EQ(position.x, 2.0f);

    // Without an origin the list has no third choice; with one it names it, and the
    // page measures from it. Once the origin is gone, Origin shows the World values.
    EXPECT_EQ(frames->count(), 2);
    ZUtils::Ptr<ZStudio::OriginService> origins(ZStudio::kOriginServiceClass);
    ASSERT_TRUE(origins);
    origins->setOrigin(HostTest::entryNamed("pivot"));
    window.selectItem(HostTest::itemOf(window, "pivot"));
    window.selectItem(HostTest::itemOf(window, "arm"));
    frames = HostTest::valueWidget<QComboBox>(window, kTransformCoordSystemKey);
    ASSERT_NE(frames, nullptr);
    ASSERT_EQ(frames->count(), 3);
    EXPECT_EQ(frames->itemText(2), "Origin: pivot");
    pickFrame(frames, ZStudio::kOriginCoordinates);
    expectShown(window, kTransformPositionKey, {7, 0, 0}, "from the origin");
    origins->setOrigin(nullptr);
    expectShown(window, kTransformPositionKey, {12, 0, 0}, "origin mode without origin");
    EXPECT_EQ(frames->count(), 2);

    // A yaw typed in the local frame turns the arm about its up axis; its scale stays.
    pickFrame(frames, ZStudio::kLocalCoordinates);
    typeInto(window, kTransformEulerOrientationKey, "component1", "90");
    expectShown(window, kTransformEulerOrientationKey, {0, 90, 0}, "yaw read back");
    ZMath::Matrix4f local;
    arm->getLocalMatrix(local);
    EXPECT_NEAR(local[2].x, 2.0f, 1e-4f);
    EXPECT_NEAR(local[2].z, 0.0f, 1e-4f);
    EXPECT_NEAR(local[1].y, 2.0f, 1e-4f);
    EXPECT_NEAR(local[3].x, 2.0f, 1e-4f);
    ZMath::Quat4f turned;
    arm->getOrientation(turned);

    // The world frame turns an orientation without touching the scale.
    pickFrame(frames, ZStudio::kWorldCoordinates);
    typeInto(window, kTransformEulerOrientationKey, "component1", "45");
    ZMath::Vec3<float> scale{0, 0, 0};
    arm->getScale(scale);
    EXPECT_FLOAT_EQ(scale.x, 2.0f);
    ZMath::Quat4f quarter;
    arm->getOrientation(quarter);
    EXPECT_TRUE(quarter.equals(ZStudio::fromEulerAngles({0.0f, std::numbers::pi_v<float> / 4.0f, 0.0f}), 1e-3f));
    ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);
    arm->getOrientation(quarter);
    EXPECT_TRUE(quarter.equals(turned, 1e-4f));

    // Angles beyond a full turn are refused and change nothing.
    const uint32_t kept = ZStudioHost::hostActions()->stepCount();
    {
        ZTest::LogRecorder log;
        typeInto(window, kTransformEulerOrientationKey, "component0", "400");
        EXPECT_EQ(log.count("Couldn't set value"), 1u);
    }
    ZMath::Quat4f still;
    arm->getOrientation(still);
    EXPECT_TRUE(still.equals(turned, 1e-4f));
    expectShown(window, kTransformEulerOrientationKey, {0, 90, 0}, "refused angle");
    EXPECT_EQ(ZStudioHost::hostActions()->stepCount(), kept);
    pickFrame(frames, ZStudio::kLocalCoordinates);

    carrier = arm = pivot = nullptr;
    ASSERT_TRUE(window.save(&problem)) << problem;
    const std::string other = folder / "samples.zml2";
    HostTest::writeSamples(other);
    ASSERT_TRUE(window.openDatabase(other, &problem)) << problem;

    ZStudioHostTest::DatabaseReader database(path);
    ZUtils::Ptr<ZScene::Transform> stored = database.object<ZScene::Transform>("arm");
    ASSERT_TRUE(stored);
    stored->getPosition(position);
    EXPECT_FLOAT_EQ(position.x, 2.0f);
    ZMath::Quat4f orientation;
    stored->getOrientation(orientation);
    EXPECT_TRUE(orientation.equals(turned, 1e-4f));
}

// A quaternion component typed into Orientation is stored normalised: x 0.5 on the
// identity is (0.5, 0, 0, 1) scaled to length 1, so the matrix turns without scaling;
// all components zero is no rotation and is refused. The saved file holds the unit
// quaternion.
TEST_F(HostTransformPage, ATypedQuaternionComponentIsStoredNormalised)
{
    ASSERT_NO_FATAL_FAILURE(open("transforms.zml2", writePageTransforms));
    ASSERT_NO_FATAL_FAILURE(HostTest::selectEntry(window, "pivot", "Transform"));
    typeInto(window, kTransformOrientationKey, "component0", "0.5");
    const float length = std::sqrt(1.25f);
    const ZMath::Quat4f unit(0.5f / length, 0.0f, 0.0f, 1.0f / length);
    ZMath::Quat4f turned;
    HostTest::objectNamed<ZScene::Transform>("pivot")->getOrientation(turned);
    EXPECT_TRUE(turned.equals(unit, 1e-5f)) << turned.x << " " << turned.y << " " << turned.z << " " << turned.w;
    ZMath::Matrix4f local;
    HostTest::objectNamed<ZScene::Transform>("pivot")->getLocalMatrix(local);
    EXPECT_NEAR(local[0].x * local[0].x + local[0].y * local[0].y + local[0].z * local[0].z, 1.0f, 1e-4f)
        << "the matrix scales";
    auto* w = HostTest::valueWidget<QDoubleSpinBox>(window, kTransformOrientationKey, "component3");
    ASSERT_NE(w, nullptr);
    EXPECT_NEAR(w->value(), 1.0f / length, 1e-3) << "the page shows the stored quaternion";
    typeInto(window, kTransformOrientationKey, "component0", "0");
    const uint32_t steps = ZStudioHost::hostActions()->stepCount();
    {
        ZTest::LogRecorder log;
        typeInto(window, kTransformOrientationKey, "component3", "0");
    }
    EXPECT_EQ(ZStudioHost::hostActions()->stepCount(), steps) << "a zero quaternion was taken";
    ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);

    ASSERT_TRUE(window.save(&problem)) << problem;
    const std::string other = folder / "samples.zml2";
    HostTest::writeSamples(other);
    ASSERT_TRUE(window.openDatabase(other, &problem)) << problem;
    ZStudioHostTest::DatabaseReader database(path);
    ZUtils::Ptr<ZScene::Transform> stored = database.object<ZScene::Transform>("pivot");
    ASSERT_TRUE(stored);
    ZMath::Quat4f saved;
    stored->getOrientation(saved);
    EXPECT_TRUE(saved.equals(unit, 1e-5f)) << saved.x << " " << saved.y << " " << saved.z << " " << saved.w;
}

} // namespace
