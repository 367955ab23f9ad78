/*
 * Opens the joysticks SDL finds at the start, leaves out those SDL knows as game controllers, and
 * gives each of the others a DirectInput device. No values flow by themselves: Device::acquire
 * calls the hook set here, which polls SDL and writes the axes and buttons into the device. The
 * list of opened joysticks lets the stop function unhook the devices before it closes their SDL
 * handles. A second start returns at once without looking for new joysticks.
 */
#include "zdinput/SdlJoysticks.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "zdinput/DirectInput.h"

namespace ZDInput {

namespace {

constexpr ObjectGuid kAxes[] = {ObjectGuid::XAxis,  ObjectGuid::YAxis,  ObjectGuid::ZAxis,
                                ObjectGuid::RxAxis, ObjectGuid::RyAxis, ObjectGuid::RzAxis};
constexpr int kMaxAxes = 8; // six axes and two sliders
constexpr int kMaxButtons = 128;

struct Opened {
    SDL_Joystick* joystick;
    std::weak_ptr<Device> device;
};

std::vector<Opened> sOpened;
bool sStarted = false;

void refresh(SDL_Joystick* joystick, Device& device)
{
    // Without this the getters below return the values of SDL's last update.
    SDL_JoystickUpdate();
    int axes = std::min(SDL_JoystickNumAxes(joystick), kMaxAxes);
    for (int axis = 0; axis < axes; ++axis)
        device.setAxis(axis < 6 ? kAxes[axis] : ObjectGuid::Slider, SDL_JoystickGetAxis(joystick, axis));
    int buttons = std::min(SDL_JoystickNumButtons(joystick), kMaxButtons);
    for (int button = 0; button < buttons; ++button)
        device.setButton(static_cast<uint32_t>(button), SDL_JoystickGetButton(joystick, button) != 0);
}

} // namespace

bool startSdlJoysticks()
{
    if (sStarted)
        return true;
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER) != 0)
        return false;
    sStarted = true;
    for (int index = 0; index < SDL_NumJoysticks(); ++index) {
        if (SDL_IsGameController(index))
            continue;
        SDL_Joystick* joystick = SDL_JoystickOpen(index);
        if (!joystick)
            continue;
        std::vector<ObjectGuid> axes;
        int axisCount = std::min(SDL_JoystickNumAxes(joystick), kMaxAxes);
        for (int axis = 0; axis < axisCount; ++axis)
            axes.push_back(axis < 6 ? kAxes[axis] : ObjectGuid::Slider);
        uint32_t buttons = static_cast<uint32_t>(std::min(SDL_JoystickNumButtons(joystick), kMaxButtons));
        // The product fills the upper half and the vendor the lower: product 0x0012 and vendor
        // 0x0034 give 0x00120034.
        uint32_t productId =
            static_cast<uint32_t>(SDL_JoystickGetProduct(joystick)) << 16 | SDL_JoystickGetVendor(joystick);
        const char* name = SDL_JoystickName(joystick);
        std::shared_ptr<Device> device =
            directInput().attachJoystick(name ? name : "Joystick", productId, axes, buttons);
        for (ObjectGuid axis : axes)
            device->setAxisRange(axis, -32768, 32767);
        // The device owns the hook, so a shared_ptr inside it would keep the device alive for
        // good.
        std::weak_ptr<Device> weak = device;
        device->setRefresh([joystick, weak] {
            if (std::shared_ptr<Device> held = weak.lock())
                refresh(joystick, *held);
        });
        sOpened.push_back({joystick, device});
    }
    return true;
}

void stopSdlJoysticks()
{
    if (!sStarted)
        return;
    for (Opened& opened : sOpened) {
        // Unhooked before the close, or a later acquire would hand SDL a closed joystick.
        if (std::shared_ptr<Device> device = opened.device.lock())
            device->setRefresh(nullptr);
        SDL_JoystickClose(opened.joystick);
    }
    sOpened.clear();
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER);
    sStarted = false;
}

} // namespace ZDInput
