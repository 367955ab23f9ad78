// Choosing the draw device: the class named by the configuration value "ZDraw"/"Driver"
// when it can be made and initialised, else the first installed renderer class (in the
// factory manager's order) that initialises.
#pragma once

#include <stdint.h>

#include "zdraw/Renderer.h"
#include "zutils/Ptr.h"

namespace ZScene {

struct DrawDeviceRequest {
    const char* title = "";
    uint32_t width = 800;
    uint32_t height = 600;
    ZDraw::WindowSetup* window = nullptr;
    bool fullscreen = false;
    // Asks a driver that has one for its reference rasteriser.
    bool referenceRasterizer = false;
};

// An initialised device, or null when none could be made.
ZUtils::Ptr<ZDraw::Renderer> createDrawDevice(const DrawDeviceRequest& request);

} // namespace ZScene
