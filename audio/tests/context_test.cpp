// Contexts: settings kept while inactive and replayed at activation, effects, volumes.
#include "AudioFixture.h"
#include "zaudio/Context.h"
#include "zaudio/Sound.h"

namespace ZAudioTest {

namespace {

using Contexts = AudioFixture;

} // namespace

// The parameters are set out of order on purpose: the expected text shows that they are sorted on
// the way to the device.
TEST_F(Contexts, ParametersSetWhileInactiveReachTheDeviceInKeyOrderAtActivation)
{
    ZAudio::CContext context;
    context->setEffect(100);
    context->setFloatParameter(2, 1, 0.5f);
    context->setIntParameter(5, 0, 9);
    context->setIntParameter(1, 7, 3);
    context->setFloatParameter(1, 9, 0.4f);
    context->setVolume(6.0f);
    // A volume above 0 is lowered to 0, so the 6.0 never reaches the device.
    EXPECT_EQ(context->getVolume(), 0.0f);
    EXPECT_TRUE(device->calls.empty());
    ASSERT_EQ(context->setActive(true), ZUtils::kSuccess);
    // The effect comes first, then the integer parameters, then the floats. Within each group the
    // first key decides and then the second, so (1,7) comes before (5,0) although it was set
    // later.
    EXPECT_EQ(device->from("createContext"),
              "createContext(vol=0.0,effect=100) setContextEffect(1,100) setContextIntParameter(1,1,7,3) "
              "setContextIntParameter(1,5,0,9) setContextFloatParameter(1,1,9,0.4) "
              "setContextFloatParameter(1,2,1,0.5)");
    device->calls.clear();
    context->setVolume(-3.0f);
    EXPECT_EQ(context->setIntParameter(1, 7, 4), ZUtils::kSuccess);
    // Once the context is active, a change goes to the device at once. The text has both calls
    // because from returns all that follows the first match.
    EXPECT_EQ(device->from("setContextVolume"), "setContextVolume(1,-3.0) setContextIntParameter(1,1,7,4)");
    ASSERT_EQ(context->setActive(false), ZUtils::kSuccess);
    EXPECT_EQ(device->count("releaseContext(1)"), 1u);
    EXPECT_FALSE(context->isActive());
}

TEST_F(Contexts, NewEffectClearsTheParameters)
{
    ZAudio::CContext context;
    context->setIntParameter(1, 2, 5);
    uint32_t value = 0;
    EXPECT_EQ(context->getIntParameter(1, 2, &value), ZUtils::kSuccess);
    EXPECT_EQ(value, 5u);
    EXPECT_EQ(context->getIntParameter(1, 2, nullptr), ZUtils::kInvalidData);
    // Parameters belong to the effect they were set for, so a different effect drops both the
    // integers and the floats.
    context->setEffect(7);
    EXPECT_EQ(context->getIntParameter(1, 2, &value), ZAudio::kValueNotSet);
    float number = 0.0f;
    EXPECT_EQ(context->getFloatParameter(1, 2, &number), ZAudio::kValueNotSet);
    // The same effect again keeps what was set.
    context->setFloatParameter(3, 3, 1.0f);
    context->setEffect(7);
    EXPECT_EQ(context->getFloatParameter(3, 3, &number), ZUtils::kSuccess);
    context->setActive(true);
    device->calls.clear();
    // Effect 0 means none, and an active context passes it on as a clear and not as
    // setContextEffect with 0.
    context->setEffect(0);
    EXPECT_EQ(device->from("clearContextEffect"), "clearContextEffect(1)");
}

TEST_F(Contexts, RefusedEffectLeavesTheContextInactiveWithoutADeviceContext)
{
    // The device context is created before its effect is set, so handle 1 already exists when the
    // effect is refused. It has to be released, or the driver would keep a context that nobody
    // uses.
    device->failures["setContextEffect"] = ZUtils::resultCode(0x88780032);
    ZAudio::CContext context;
    context->setEffect(103);
    EXPECT_EQ(context->setActive(true), ZUtils::resultCode(0x88780032));
    EXPECT_FALSE(context->isActive());
    EXPECT_EQ(device->count("releaseContext(1)"), 1u);
}

TEST_F(Contexts, WithoutDeviceActivationChangesNothing)
{
    // TearDown calls shutdown again afterwards, so a second shutdown must do no harm.
    manager->shutdown();
    ZAudio::CContext context;
    // Success here does not mean active: callers have to ask isActive.
    EXPECT_EQ(context->setActive(true), ZUtils::kSuccess);
    EXPECT_FALSE(context->isActive());
}

TEST_F(Contexts, SoundsKeepPlayingWhenTheContextVolumeChanges)
{
    auto buffer = makeBuffer(true);
    ZAudio::CContext context;
    ZAudio::CSound2D sound;
    sound->setBuffer(buffer.get());
    sound->setContext(context.get());
    ASSERT_EQ(sound->play(), ZUtils::kSuccess);
    device->calls.clear();
    context->setVolume(-10.0f);
    // The handle is 2 because the buffer took 1. The test never activates the context itself;
    // attaching and playing the sound did that.
    EXPECT_EQ(device->from("setContextVolume"), "setContextVolume(2,-10.0)");
    EXPECT_EQ(sound->getState(), ZAudio::kSoundPlaying);
}

} // namespace ZAudioTest
