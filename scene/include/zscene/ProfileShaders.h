// The shader classes of the Screen's scene profile that a drawable keeps beside its own
// shader class and tells the render phase it draws in (the markers' pass shader, the
// UI draw blocks' profile steps).
#pragma once

#include <stdint.h>

#include "zdraw/DX11Renderer.h"
#include "zrender/Shader.h"
#include "zrender/ShaderFilter.h"
#include "zrender/ShaderProfile.h"
#include "zscene/SceneContext.h"
#include "zscene/Screen.h"
#include "zutils/Ptr.h"

namespace ZScene {

// The single-phase shader class that the profile of the Screen's scene context holds
// under `symbol`, or under `dx11Symbol` when `device` (the Screen's renderer when null)
// is a Direct3D 11 device; null when there is no such profile or entry.
inline ZUtils::Ptr<ZRender::SinglePhaseShaderClass> screenProfileShader(uint32_t symbol, uint32_t dx11Symbol,
                                                                        ZDraw::Renderer* device = nullptr)
{
    CScreen screen;
    ZUtils::Ptr<SceneContext> scene;
    ZUtils::Ptr<ZRender::ShaderProfile> profile;
    if (!screen || ZUtils::failed(screen->getSceneContext(scene.put())) || !scene ||
        ZUtils::failed(scene->getProfile(profile.put())) || !profile)
        return nullptr;
    ZUtils::Ptr<ZDraw::Renderer> screenDevice;
    if (!device && ZUtils::succeeded(screen->getRenderer(screenDevice.put())))
        device = screenDevice.get();
    ZUtils::Ptr<ZDraw::DX11Renderer> dx11;
    const bool onDX11 = device && ZUtils::succeeded(dx11.query(device));
    uint32_t typeName = 0, priority = 0;
    ZUtils::Ptr<ZRender::ShaderFilter> filter;
    ZUtils::Ptr<ZRender::ShaderClass> found;
    ZUtils::Ptr<ZRender::SinglePhaseShaderClass> shader;
    // A profile without the entry is no fault.
    ZUtils::ErrorSuppression missing(ZUtils::kInvalidData);
    if (ZUtils::failed(
            profile->getShaderClass(onDX11 ? dx11Symbol : symbol, typeName, priority, filter.put(), found.put())) ||
        !found || ZUtils::failed(shader.query(found.get())))
        return nullptr;
    return shader;
}

} // namespace ZScene
