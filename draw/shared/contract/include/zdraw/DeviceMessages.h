// The messages a draw device sends about itself, with the device as sender, on its
// channel: the device's interface id (Renderer::kIID), which also carries its window's
// messages (zdrawwindow/DrawWindow.h, kinds 1 to 6). Whoever keeps objects made on a
// device hears of them by subscribing to the kind:
//
//     messages->subscribe(nullptr, receiver, ZDraw::kMessageDeviceObjectsReleased, 0, &ZDraw::Renderer::kIID);
#pragma once

#include <stdint.h>

namespace ZDraw {

enum DeviceMessage : uint32_t {
    // The device released its objects (it is being made again): what was made on it
    // is to be made again.
    kMessageDeviceObjectsReleased = 7,
    // The device shut down.
    kMessageDeviceShutDown = 8,
};

} // namespace ZDraw
