/*
 * Walks a fixed list of renderer classes and asks the caller's maker for each, first at the
 * desktop size and then at the fallback size. The first device made ends the walk and goes back
 * with its size and suffix. No state is kept between calls, and a run without any device returns
 * an empty choice.
 */
#include "DrawDeviceLadder.h"

#include "zdraw/DX10Renderer.h"
#include "zdraw/DX11Renderer.h"
#include "zdrawopengl/OGLRenderer.h"

namespace HV {

DrawDeviceSize fallbackSize(uint32_t desktopWidth, uint32_t desktopHeight)
{
    // A zero height gives aspect 0 instead of a division by zero, so 0 x 0 ends at 1280 x 1024.
    const float aspect = desktopHeight ? float(desktopWidth) / float(desktopHeight) : 0.0f;
    // Compared in extended precision, as the shape test has always been made.
    const long double wide = 16.0f / 9.0f;
    // True above an aspect of about 1.578: 1440 x 900 gives 1.6 and passes.
    if (wide < static_cast<long double>(aspect) + static_cast<long double>(0.2f))
        return {1280, 768};
    return {1280, 1024};
}

DrawDeviceChoice chooseDrawDevice(const DrawDeviceMaker& make, uint32_t desktopWidth, uint32_t desktopHeight,
                                  bool skipDX11)
{
    struct Driver {
        ZUtils::UUID classId;
        const char* suffix;
    };
    const Driver drivers[] = {{ZDraw::kDX11RendererClass, "-hlsl5"},
                              {ZDraw::kDX10RendererClass, "-hlsl4"},
                              {ZDraw::kGLRendererClass, "-glsl"}};
    const DrawDeviceSize fallback = fallbackSize(desktopWidth, desktopHeight);
    const DrawDeviceSize sizes[] = {{desktopWidth, desktopHeight}, fallback};
    for (const Driver& driver : drivers) {
        if (skipDX11 && driver.classId == ZDraw::kDX11RendererClass)
            continue;
        for (const DrawDeviceSize& size : sizes) {
            DrawDeviceChoice choice;
            choice.device = make(driver.classId, size.width, size.height);
            if (choice.device) {
                choice.width = size.width;
                choice.height = size.height;
                choice.suffix = driver.suffix;
                return choice;
            }
        }
    }
    return DrawDeviceChoice{};
}

} // namespace HV
