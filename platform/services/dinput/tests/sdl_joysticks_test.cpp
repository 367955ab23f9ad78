// SDL's joysticks attached as DirectInput joysticks, through SDL's virtual joysticks.
#include <string.h>

#include <SDL.h>

#include <gtest/gtest.h>

#include "zdinput/DirectInput.h"
#include "zdinput/SdlJoysticks.h"

namespace {

using ZDInput::ObjectGuid;

TEST(SdlJoysticks, AJoystickIsAttachedWithItsAxesAndButtons)
{
    ZDInput::directInput().reset();
    // The virtual joystick must exist before startSdlJoysticks, which looks for joysticks only
    // once, so the test starts the subsystem itself.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
    int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_FLIGHT_STICK, 3, 4, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    ASSERT_TRUE(ZDInput::startSdlJoysticks());
    std::vector<ZDInput::DeviceInstance> instances;
    ZDInput::directInput().enumDevices([&instances](const ZDInput::DeviceInstance& instance) {
        instances.push_back(instance);
        return true;
    });
    ASSERT_EQ(instances.size(), 3u); // keyboard, mouse, the joystick
    EXPECT_EQ(instances[2].devType & 0xFF, ZDInput::kDevTypeJoystick);
    std::shared_ptr<ZDInput::Device> device = ZDInput::directInput().createDevice(instances[2].guid);
    int objects = 0;
    // The counter doubles as the visitor's answer: it is non-zero from the first object on, so the
    // enumeration goes through all 3 axes and 4 buttons.
    device->enumObjects([&objects](const ZDInput::ObjectInstance&) { return ++objects; });
    EXPECT_EQ(objects, 7);

    ZDInput::DataFormat format;
    format.dataSize = 8;
    format.objects = {{0, ZDInput::kTypeAbsAxis | (1u << 8)}, {4, ZDInput::kTypePushButton | (2u << 8)}};
    ASSERT_EQ(device->setDataFormat(format), ZDInput::kOk);
    // SDL hands back the joystick already open and counts the openings, so values set here reach
    // the attached device, and the close below leaves that one open.
    SDL_Joystick* joystick = SDL_JoystickOpen(index);
    SDL_JoystickSetVirtualAxis(joystick, 1, -32768);
    SDL_JoystickSetVirtualButton(joystick, 2, 1);
    // Acquiring polls SDL; without it the device would still hold the values from before.
    ASSERT_EQ(device->acquire(), ZDInput::kOk);
    uint8_t state[8];
    ASSERT_EQ(device->getDeviceState(sizeof state, state), ZDInput::kOk);
    int32_t y = 0;
    memcpy(&y, state, 4);
    EXPECT_EQ(y, -32768);
    EXPECT_EQ(state[4], 0x80);
    int32_t minimum = 0, maximum = 0;
    ASSERT_EQ(device->getRange(0, minimum, maximum), ZDInput::kOk);
    EXPECT_EQ(minimum, -32768);
    EXPECT_EQ(maximum, 32767);

    SDL_JoystickClose(joystick);
    // Closes the layer's own handle before the virtual joystick is detached.
    ZDInput::stopSdlJoysticks();
    SDL_JoystickDetachVirtual(index);
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    ZDInput::directInput().reset();
}

} // namespace
