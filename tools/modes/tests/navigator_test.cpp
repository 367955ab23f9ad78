// The navigator driven by a mapping of plain attributes that the test sets: movement
// along its own axes and the fixed up axis, the shortest frame, opposite keys, speed
// changes, splitting an orientation into angles, its world matrix under a parent, and
// what it refuses.
#include <gtest/gtest.h>

#include <math.h>

#include <string>

#include "zscene/Node.h"
#include "zscene/Transform.h"
#include "zscenetest/StepContext.h"
#include "zshell/Attribute.h"
#include "ztest/LogRecorder.h"
#include "ztoolsmodes/Navigator.h"
#include "zutils/Implement.h"
#include "zutils/Symbol.h"

namespace {

// Drives a navigator through an input mapping whose attributes the tests switch on and off like
// keys. set() changes an action, update() runs one step of a given length, and position() or the
// matrices show the result; a change made by set() has no effect until the next update. The
// mapping and the navigator are shared by the helpers, and SetUp joins them before a test begins.
class NavigatorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(navigator);
        ASSERT_TRUE(mapping);
        ASSERT_EQ(navigator->setInputMapping(mapping.get()), ZUtils::kSuccess);
    }
    // The action's attribute in the mapping, made on first use.
    void set(const char* action, bool on)
    {
        ZUtils::CSymbolManager symbols;
        const uint32_t id = symbols->intern(action);
        ZUtils::Ptr<ZShell::Attribute> attribute;
        // Attributes are found by the interned id of the action's name, so a second set() of the
        // same action reuses the first one's attribute.
        if (ZUtils::failed(mapping->getAttribute(id, 0, attribute.put())) || !attribute) {
            ZShell::CAttribute made;
            ASSERT_TRUE(made);
            made->setId(id);
            ASSERT_EQ(mapping->addAttribute(made.get()), ZUtils::kSuccess);
            attribute = made;
            // A new attribute is bound at the next update.
            navigator->setInputMapping(mapping.get());
        }
        attribute->setBool(on);
    }
    ZScene::UpdateState update(float seconds = 0.1f)
    {
        // Each call passes a fresh state, so what a test reads from it was set by this one update.
        ZScene::UpdateState state;
        auto step = ZUtils::make<ZSceneTest::StepContext>(seconds);
        navigator->update(step.get(), state, 0);
        return state;
    }
    ZMath::Vec3<float> position()
    {
        ZMath::Vec3<float> at;
        navigator->getPosition(at);
        return at;
    }

    ZUtils::Ptr<ZScene::Navigator> navigator{ZScene::kNavigatorClass};
    ZInput::CInputMapping mapping;
};

void expectNear(const ZMath::Vec3<float>& actual, const ZMath::Vec3<float>& expected, const std::string& what)
{
    // The tolerance is absolute and applies to each axis by itself.
    for (int axis = 0; axis < 3; ++axis)
        EXPECT_NEAR(actual[axis], expected[axis], 1e-4f) << what << ", axis " << axis;
}

TEST_F(NavigatorTest, EachMoveActionMovesAlongItsAxisAtTheSpeed)
{
    const struct {
        const char* action;
        ZMath::Vec3<float> step; // per second at speed 1
    } cases[] = {
        {"MoveXPositive", {1, 0, 0}},  {"MoveXNegative", {-1, 0, 0}}, {"MoveYPositive", {0, 1, 0}},
        {"MoveYNegative", {0, -1, 0}}, {"MoveZPositive", {0, 0, 1}},  {"MoveZNegative", {0, 0, -1}},
    };
    // Speed 2 for half a second covers 1 unit, the same as the table's speed 1 for a whole second,
    // so the steps can be compared as they stand.
    navigator->setSpeed(2.0f);
    for (const auto& c : cases) {
        // Back to the origin, so that each case measures its own movement only.
        navigator->setPosition({0, 0, 0});
        set(c.action, true);
        const ZScene::UpdateState state = update(0.5f);
        EXPECT_TRUE(state.wantsUpdate) << "updated every frame";
        expectNear(position(), c.step, c.action);
        set(c.action, false);
        update(0.5f);
        // A further half second with the action off must leave the position where it was.
        expectNear(position(), c.step, std::string(c.action) + " released");
    }
}

TEST_F(NavigatorTest, AFrameShorterThanTheShortestMovesAsFarAsTheShortest)
{
    set("MoveZPositive", true);
    navigator->setSpeed(1.0f);
    // The step counts as 0.016 seconds, so speed 1 gives 0.016 units instead of 0.001.
    update(0.001f);
    expectNear(position(), {0, 0, 0.016f}, "0.001 s");
}

TEST_F(NavigatorTest, OfTwoOppositeKeysTheLaterPressedWins)
{
    navigator->setSpeed(1.0f);
    set("MoveZPositive", true);
    update(1.0f);
    set("MoveZNegative", true);
    update(1.0f);
    // The first second reaches z = 1 and the second returns to 0. Keys that cancelled each other
    // would have left z at 1.
    expectNear(position(), {0, 0, 0}, "the later press wins");
    set("MoveZPositive", false);
    update(1.0f);
    // Z goes from 0 to -1 because the later key is still held and still decides the direction.
    expectNear(position(), {0, 0, -1}, "releasing the earlier key changes nothing");
    set("MoveZNegative", false);
    update(1.0f);
    expectNear(position(), {0, 0, -1}, "releasing the later key stops, though nothing is held");
}

TEST_F(NavigatorTest, UpIsFixedWhateverThePitch)
{
    navigator->setSpeed(1.0f);
    set("RotXPositive", true);
    update(0.5f);
    set("RotXPositive", false);
    // This update takes in the release, so the pitch no longer changes while the next action moves
    // the navigator.
    update(0.5f);
    set("MoveYPositive", true);
    update(1.0f);
    // Along the navigator's own y axis, the pitch would have tilted part of this step into z.
    expectNear(position(), {0, 1, 0}, "pitched");
}

TEST_F(NavigatorTest, SpeedChangesScaleAndAreLogged)
{
    ZTest::LogRecorder log;
    // Raising the speed from 0 must give 0.11, which scaling alone could not do; lowering 3 takes
    // off a tenth, giving 2.7; lowering 0 stays at 0.
    const struct {
        float from;
        const char* action;
        float to;
    } cases[] = {{0.0f, "IncreaseSpeed", 0.11f}, {3.0f, "DecreaseSpeed", 2.7f}, {0.0f, "DecreaseSpeed", 0.0f}};
    for (const auto& c : cases) {
        navigator->setSpeed(c.from);
        set(c.action, true);
        update();
        set(c.action, false);
        // The update after the release must not change the speed again, so each press counts once.
        update();
        EXPECT_NEAR(navigator->getSpeed(), c.to, 1e-5f) << c.action << " from " << c.from;
    }
    // One line for each of the three cases, even the one where the speed stays at 0, and none for
    // the releases.
    EXPECT_EQ(log.count("Speed is now"), 3u);
    EXPECT_EQ(log.count("Speed is now 0.110000"), 1u);
}

TEST_F(NavigatorTest, AnOrientationIsSplitIntoAnglesAndReadBack)
{
    ZMath::Vec3<float> slanted;
    // An axis and an angle make a unit quaternion only if the axis has length 1, which the slanted
    // one gets here.
    ZMath::normalize(slanted, ZMath::Vec3<float>(0.3f, 0.8f, 0.2f));
    const ZMath::Quat4f turns[] = {
        ZMath::Quat4f(ZMath::Vec3<float>(0, 1, 0), 0.7f),
        ZMath::Quat4f(ZMath::Vec3<float>(1, 0, 0), -0.4f),
        ZMath::Quat4f(slanted, 1.1f),
    };
    for (const ZMath::Quat4f& turn : turns) {
        ASSERT_EQ(navigator->setOrientation(turn), ZUtils::kSuccess);
        update();
        // Rotations are compared as matrices because a quaternion and its negative stand for the
        // same turn, so comparing the components could fail on a correct result.
        ZMath::Matrix4f expected, actual;
        expected.setIdentity();
        expected.setRotation(turn);
        ZMath::Quat4f back;
        ASSERT_EQ(navigator->getOrientation(back), ZUtils::kSuccess);
        actual.setIdentity();
        actual.setRotation(back);
        for (unsigned row = 0; row < 3; ++row)
            for (unsigned column = 0; column < 3; ++column)
                EXPECT_NEAR(actual[row][column], expected[row][column], 1e-4f) << row << "," << column;
    }
}

TEST_F(NavigatorTest, StraightUpOrDownPutsTheWholeTurnInYaw)
{
    // Pitched a quarter turn, then turned about the up axis: looking straight down or
    // up, the split finds no roll and the navigator turns the same way.
    for (float pitch : {1.5707964f, -1.5707964f}) {
        ZMath::Matrix4f pitched, yawed, expected;
        pitched.setIdentity();
        pitched.setRotation(ZMath::Vec3<float>(1, 0, 0), pitch);
        yawed.setIdentity();
        yawed.setRotation(ZMath::Vec3<float>(0, 1, 0), 0.5f);
        expected.product(pitched, yawed);
        // Guards the case itself: an entry of magnitude 1 means the z row lies along the up axis.
        // With less, the loop below would test an ordinary orientation.
        ASSERT_NEAR(fabsf(expected[2][1]), 1.0f, 1e-5f) << "looking straight up or down";
        navigator->setOrientation(ZMath::Quat4f(expected, true));
        update();
        ZMath::Matrix4f local;
        navigator->getLocalMatrix(local);
        // Near a quarter turn of pitch, a tiny error in a sine becomes a large one in the angle: a
        // sine 0.000001 short of 1 is about 0.0014 radians off. The tolerance is therefore wider
        // than the 0.0001 used for ordinary turns.
        for (unsigned row = 0; row < 3; ++row)
            for (unsigned column = 0; column < 3; ++column)
                EXPECT_NEAR(local[row][column], expected[row][column], 2e-3f) << pitch << ": " << row << "," << column;
    }
}

TEST_F(NavigatorTest, TheWorldMatrixFollowsTheParent)
{
    ZScene::CTransform parent;
    ASSERT_TRUE(parent);
    parent->setPosition({10, 0, 0});
    ZScene::UpdateState parentState;
    auto step = ZUtils::make<ZSceneTest::StepContext>(0.1f);
    // The parent is updated first, so that its world matrix already holds the 10 when the
    // navigator reads it.
    parent->update(step.get(), parentState, 0);
    // Connects the parent's world matrix to the navigator's attribute of the same id; the
    // navigator's own position is then applied under it.
    ASSERT_EQ(navigator->setInput(ZScene::kAttrWorldMatrix, 0, parent.get(), ZScene::kAttrWorldMatrix, 0),
              ZUtils::kSuccess);
    navigator->setPosition({0, 2, 0});
    update();
    ZUtils::Ptr<ZShell::AttributeProvider> attributes;
    ASSERT_EQ(attributes.query(navigator.get()), ZUtils::kSuccess);
    ZUtils::Ptr<ZShell::Attribute> world;
    ASSERT_EQ(attributes->getAttribute(ZScene::kAttrWorldMatrix, 0, world.put()), ZUtils::kSuccess);
    EXPECT_TRUE(world->isReadOnly());
    const ZMath::Matrix4f* matrix = world->getMatrix4f();
    ASSERT_NE(matrix, nullptr);
    // The parent's 10 on x and the navigator's 2 on y add up to (10, 2, 0).
    expectNear(matrix->position(), {10, 2, 0}, "world position");
}

TEST_F(NavigatorTest, ScaleBoundsAndCopiesAreRefused)
{
    EXPECT_EQ(navigator->setScale({2, 2, 2}), ZUtils::kNotImplemented);
    ZMath::Box3f box;
    ZMath::Matrix4f matrix;
    EXPECT_EQ(navigator->getBoundingBox(box, matrix), ZUtils::kNotImplemented);
    ZUtils::Ptr<ZScene::Cloneable> cloneable;
    // The interface is there even though cloning is refused, so a caller learns of the refusal
    // from the result of clone, not from the query.
    ASSERT_EQ(cloneable.query(navigator.get()), ZUtils::kSuccess);
    ZUtils::Ptr<ZUtils::Unknown> copy;
    EXPECT_EQ(cloneable->clone(nullptr, copy.put()), ZUtils::kNotImplemented);
    ZMath::Vec3<float> scale;
    navigator->getScale(scale);
    // The refused setScale above must have left the scale at 1.
    expectNear(scale, {1, 1, 1}, "scale");
}

} // namespace
