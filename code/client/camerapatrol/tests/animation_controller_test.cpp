// The animation controller playing a ten-second camera animation: the rig moves from
// the origin to (10, 0, 0) and the mount sits at (0, 2, 0) on it. Each update writes the
// pose sampled before time moves on; the screen's fades and the end of the playback are
// recorded by stand-ins of the fader and the start-up service.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "camerapatrol/AnimationController.h"
#include "misc/ScreenOverlays.h"
#include "navigator/Startup.h"
#include "zanimation/KeyTrack.h"
#include "zscene/Transform.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"
#include "zutils/Implement.h"

namespace {

using Vec3f = ZMath::Vec3<float>;
using ZUtils::Ptr;

// play() gets these same numbers, and with them the controller finds the rig's and the mount's
// tracks in the set. Any other number, such as the 7 asked for in the last test, reaches no node.
constexpr uint32_t kRigSlot = 1;
constexpr uint32_t kMountSlot = 2;

// One log shared by both recorders, which the factories create out of the tests' reach. The
// entries keep the order of the calls across the two services. Being static, the log outlives each
// test, so SetUp() has to clear it.
std::vector<std::string>& screenLog()
{
    static std::vector<std::string> sLog;
    return sLog;
}

// Keeps the alpha alone; the cast drops any fraction, so only whole alphas can be told apart in
// the log.
std::string text(const HV::Color& colour)
{
    return std::to_string(int(colour.a));
}

class FaderRecorder final : public ZUtils::Implement<HV::Fader> {
public:
    ZUtils::Result setColor(const HV::Color& colour) override
    {
        screenLog().push_back("alpha " + text(colour));
        return ZUtils::kSuccess;
    }
    // Records that a fade was asked for but runs none: isFading() stays false whatever the length.
    // The seconds are cut to whole ones, so 3.0 reads "in 3".
    ZUtils::Result fadeTo(const HV::Color& colour, float seconds) override
    {
        screenLog().push_back("to alpha " + text(colour) + " in " + std::to_string(int(seconds)));
        return ZUtils::kSuccess;
    }
    bool isVisible() override { return false; }
    bool isFading() override { return false; }
};

class StartupRecorder final : public ZUtils::Implement<HV::StartupService> {
public:
    bool isDeveloperModeAllowed() override { return false; }
    ZUtils::Result setDeveloperCaption(const char* caption) override
    {
        screenLog().push_back(std::string("caption '") + caption + "'");
        return ZUtils::kSuccess;
    }
    ZUtils::Result setDeveloperMode(bool) override { return ZUtils::kSuccess; }
    ZUtils::Result enablePixProfile() override { return ZUtils::kSuccess; }
};

// Both registrations run during static initialisation, before any test. They put the recorders
// under the class ids of the fader and the start-up service, which is how the controller's own
// calls end up in screenLog().
const ZUtils::FactoryRegistration<ZUtils::SingletonFactoryImpl<FaderRecorder>> sFader(HV::kFaderClass, "HV::CFader",
                                                                                      "Fader recorder");
const ZUtils::FactoryRegistration<ZUtils::SingletonFactoryImpl<StartupRecorder>> sStartup(HV::kStartupServiceClass,
                                                                                          "HV::CStartupService",
                                                                                          "Start-up service recorder");

// Both tracks are linear over the same ten seconds, so the pose at time t is simply (t, 2, 0): the
// rig gives x = t and the mount adds the constant 2. The tests read the sampled time straight off
// the position's x. The returned Ptr keeps the animation alive once the local wrapper is gone.
Ptr<ZAnimation::Animation> flight()
{
    ZAnimation::CVec3fKeyTrack rig;
    rig->addKey(ZAnimation::kKeyLinear, 0.0f, Vec3f(0.0f, 0.0f, 0.0f), nullptr);
    rig->addKey(ZAnimation::kKeyLinear, 10.0f, Vec3f(10.0f, 0.0f, 0.0f), nullptr);
    ZAnimation::CVec3fKeyTrack mount;
    mount->addKey(ZAnimation::kKeyLinear, 0.0f, Vec3f(0.0f, 2.0f, 0.0f), nullptr);
    mount->addKey(ZAnimation::kKeyLinear, 10.0f, Vec3f(0.0f, 2.0f, 0.0f), nullptr);
    ZAnimation::CTrackSet tracks;
    tracks->setTrack(ZScene::kAttrPosition, kRigSlot, rig.get());
    tracks->setTrack(ZScene::kAttrPosition, kMountSlot, mount.get());
    ZAnimation::CTrackAnimation animation;
    animation->setTrackSet(tracks.get());
    animation->setStart(0.0f);
    animation->setEnd(10.0f);
    return Ptr<ZAnimation::Animation>(animation.get());
}

// The controller is attached with one plain transform as both camera and target of its writes, so
// a test steps the playback and reads the pose back from that transform, while the screen's side
// of it shows in screenLog().
class AnimationControllerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        screenLog().clear();
        // A missing class would leave a null Ptr here; the fatal assertion ends the test before
        // attach() is called through it.
        ASSERT_TRUE(controller && transform);
        ASSERT_EQ(controller->attach(transform.get(), transform.get()), ZUtils::kSuccess);
    }
    // The camera's position after one update.
    Vec3f step(float timeStep)
    {
        controller->update(timeStep);
        Vec3f position;
        transform->getPosition(position);
        return position;
    }

    Ptr<HV::AnimationController> controller{HV::CAnimationController::kCLSID};
    Ptr<ZScene::Transform> transform{ZScene::CTransform::kCLSID};
};

TEST_F(AnimationControllerTest, PlaysThePoseFadesInAndOutAndEndsAfterTheLength)
{
    // The last three arguments are the position scale, the fade-in and the fade-out in seconds.
    // The fade-in begins within play() itself: the screen is set to alpha 1 at once and then sent
    // to 0 over 2 s, before any update.
    ASSERT_EQ(controller->play(flight().get(), kRigSlot, kMountSlot, 1.0f, 2.0f, 3.0f), ZUtils::kSuccess);
    EXPECT_EQ(screenLog(), (std::vector<std::string>{"alpha 1", "to alpha 0 in 2"}));
    // A second play() during a playback is refused, and the loop below shows the first one running
    // on undisturbed.
    EXPECT_EQ(controller->play(flight().get(), kRigSlot, kMountSlot, 1.0f, 0.0f, 0.0f), ZUtils::kFailure);
    screenLog().clear();

    // Eleven updates for ten seconds: update 1 writes time 0 and update 11 writes time 10, so the
    // last key is still shown before the playback ends.
    for (int update = 1; update <= 11; ++update) {
        const Vec3f position = step(1.0f);
        // The pose sampled at the time before this update: the rig at x = update - 1,
        // held at the end.
        EXPECT_NEAR(position.x, float(std::min(update - 1, 10)), 1e-4f) << update;
        EXPECT_NEAR(position.y, 2.0f, 1e-4f) << update;
        EXPECT_EQ(controller->isPlaying(), update < 11) << update;
        // Update 7 moves the time from 6 to 7, which leaves exactly the 3 s of the fade-out. The
        // log is not cleared afterwards, so a second start would show in the comparison after the
        // loop.
        if (update == 7) {
            EXPECT_EQ(screenLog(), (std::vector<std::string>{"to alpha 1 in 3"})) << "the fade to black starts once";
        }
    }
    // An end reached by itself logs the caption but no "alpha 0", unlike stop() in the next test:
    // the screen is left as the fade-out made it.
    EXPECT_EQ(screenLog(), (std::vector<std::string>{"to alpha 1 in 3", "caption ''"}));
    EXPECT_EQ(controller->stop(), ZUtils::kFailure) << "already idle";
}

// One controller plays all cases in turn, and play() refuses while a playback runs, so each case
// has to end idle. At speed 2 the sampled times are 0, 2, 4, 6, 8 and 10, hence six updates. Scale
// 0.5 shrinks the whole position, to x = 5 and y = 1, but not the time.
TEST_F(AnimationControllerTest, SpeedAndPositionScale)
{
    struct Case {
        float speed, scale;
        int updates;
        float lastX;
    };
    // Speed 0 never ends by itself: 12 updates and still playing, the pose unmoved.
    for (const Case& c : {Case{2.0f, 1.0f, 6, 10.0f}, Case{1.0f, 0.5f, 11, 5.0f}, Case{0.0f, 1.0f, 12, 0.0f}}) {
        controller->setSpeed(c.speed);
        ASSERT_EQ(controller->play(flight().get(), kRigSlot, kMountSlot, c.scale, 0.0f, 3.0f), ZUtils::kSuccess);
        // Drops what play() logged, so that the checks below see only entries from the updates and
        // from stop().
        screenLog().clear();
        int updates = 0;
        Vec3f position;
        // The limit of 12 ends the loop at speed 0; it lies above the 11 updates of the longest
        // playback that ends by itself.
        while (controller->isPlaying() && updates < 12) {
            position = step(1.0f);
            ++updates;
        }
        EXPECT_EQ(updates, c.updates) << "speed " << c.speed;
        EXPECT_NEAR(position.x, c.lastX, 1e-4f) << "speed " << c.speed;
        EXPECT_NEAR(position.y, 2.0f * c.scale, 1e-4f) << "speed " << c.speed;
        // At speed 0 the time stays at 0 and never reaches second 7, where the 3 s fade-out would
        // start. Stopping by hand then sets alpha 0 as well as the caption, so the screen does not
        // stay covered.
        if (c.speed == 0.0f) {
            EXPECT_TRUE(screenLog().empty()) << "no fade-out starts";
            EXPECT_EQ(controller->stop(), ZUtils::kSuccess);
            EXPECT_EQ(screenLog(), (std::vector<std::string>{"caption ''", "alpha 0"}));
        }
    }
}

TEST_F(AnimationControllerTest, RefusalsAndTheNodesReachedBySlot)
{
    Ptr<HV::AnimationController> detached(HV::CAnimationController::kCLSID);
    EXPECT_EQ(detached->play(flight().get(), kRigSlot, kMountSlot, 1.0f, 0.0f, 0.0f), ZUtils::kFailure);
    EXPECT_EQ(controller->play(nullptr, kRigSlot, kMountSlot, 1.0f, 0.0f, 0.0f), ZUtils::kFailure);
    // The refused attach leaves the attachment made in SetUp() in force: play() succeeds a few
    // lines below, though it fails on a controller that is not attached.
    EXPECT_EQ(controller->attach(nullptr, transform.get()), ZUtils::kFailure);
    EXPECT_EQ(controller->stop(), ZUtils::kFailure);

    ASSERT_EQ(controller->play(flight().get(), kRigSlot, kMountSlot, 1.0f, 0.0f, 0.0f), ZUtils::kSuccess);
    Ptr<ZShell::AttributeProvider> provider;
    ASSERT_EQ(provider.query(controller.get()), ZUtils::kSuccess);
    for (const auto& [slot, result] : {std::pair{kRigSlot, ZUtils::kSuccess}, std::pair{kMountSlot, ZUtils::kSuccess},
                                       std::pair{7u, ZUtils::kFailure}}) {
        // Declared inside the loop so that each slot starts from null; a failed lookup must leave
        // it so.
        Ptr<ZShell::Attribute> attribute;
        EXPECT_EQ(provider->getAttribute(ZScene::kAttrPosition, slot, attribute.put()), result) << slot;
        EXPECT_EQ(bool(attribute), result == ZUtils::kSuccess) << slot;
    }
    EXPECT_EQ(controller->detach(), ZUtils::kSuccess);
    EXPECT_FALSE(controller->isPlaying()) << "detaching stops the playback";
}

} // namespace
