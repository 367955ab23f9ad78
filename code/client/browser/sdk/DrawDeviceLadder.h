// The main program's draw device: Direct3D 11, else Direct3D 10, else (on this system,
// where the Direct3D stand-ins make no device unless recording) OpenGL. Each driver is
// tried at the desktop size, then at a fallback size for the desktop's shape; the
// driver taken names the shader-profile suffix.
#pragma once

#include <stdint.h>

#include <functional>

#include "zdraw/Renderer.h"
#include "zutils/Ptr.h"

namespace HV {

struct DrawDeviceChoice {
    ZUtils::Ptr<ZDraw::Renderer> device;
    // The size the device was made at.
    uint32_t width = 0;
    uint32_t height = 0;
    // Appended to the profile names: "-hlsl5", "-hlsl4" or "-glsl" ("" without a device).
    const char* suffix = "";
};

struct DrawDeviceSize {
    uint32_t width;
    uint32_t height;
};

// 1280 x 768 for a wide desktop, else 1280 x 1024.
DrawDeviceSize fallbackSize(uint32_t desktopWidth, uint32_t desktopHeight);

// Makes and initialises a device of the driver class at a size; null when either fails.
using DrawDeviceMaker =
    std::function<ZUtils::Ptr<ZDraw::Renderer>(const ZUtils::UUID& driver, uint32_t width, uint32_t height)>;

// The first device the ladder makes; `skipDX11` starts at Direct3D 10.
DrawDeviceChoice chooseDrawDevice(const DrawDeviceMaker& make, uint32_t desktopWidth, uint32_t desktopHeight,
                                  bool skipDX11);

} // namespace HV
