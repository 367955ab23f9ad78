// The atmosphere of a planet: one screen-filling pass over the finished scene that
// scatters the sun's light, drawn by its shader from the scene's colour and depth and
// a sun-extinction table that it renders once. Its scattering constants reach the
// shader as draw states (below).
//
//     atmosphere->setEnabled(true);
//     atmosphere->setShader(shader);      // the profile's scattering programs
//     planet->setAtmosphere(atmosphere);  // the planet schedules it after its renderers
#pragma once

#include <stdint.h>

#include "zmath/Vec4f.h"
#include "zrender/Renderable.h"
#include "zutils/UUID.h"

namespace ZDraw {
class Sampler;
}
namespace ZRender {
class Shader;
class ShaderProfile;
} // namespace ZRender

namespace HV {

class Planet;

class Atmosphere : public ZRender::Renderable {
public:
    Z_INTERFACE(Atmosphere, ZRender::Renderable, "{293C833A-6F4A-11DB-88F7-00508DE5EA5D}");

    virtual ZUtils::Result setEnabled(bool enabled) = 0;
    virtual bool isEnabled() = 0;
    virtual ZUtils::Result setMieScatteringConstant(float value) = 0;
    virtual float getMieScatteringConstant() = 0;
    virtual ZUtils::Result setMiePhaseConstant(float value) = 0;
    virtual float getMiePhaseConstant() = 0;
    virtual ZUtils::Result setRayleighScatteringConstant(float value) = 0;
    virtual float getRayleighScatteringConstant() = 0;
    virtual ZUtils::Result setInScatteringModulation(const ZMath::Vec4f& value) = 0;
    virtual ZUtils::Result getInScatteringModulation(ZMath::Vec4f* out) = 0;
    virtual ZUtils::Result setAtmosphereSizeScale(float value) = 0;
    virtual float getAtmosphereSizeScale() = 0;
    virtual ZUtils::Result setSunIlluminanceAtAtmosphere(float value) = 0;
    virtual float getSunIlluminanceAtAtmosphere() = 0;
    virtual ZUtils::Result setAtmosphereFalloffConstant(float value) = 0;
    virtual float getAtmosphereFalloffConstant() = 0;
    // The planet drawn for (not held); the planet sets it every frame.
    virtual ZUtils::Result setPlanet(Planet* planet) = 0;
    virtual ZUtils::Result getPlanet(Planet** out) = 0;
    virtual ZUtils::Result setShader(ZRender::Shader* shader) = 0;
    virtual ZUtils::Result getShader(ZRender::Shader** out) = 0;
    // Draws the atmosphere over the current target in the shader's environment phase
    // with the given scene maps; kFailure when the phase cannot be begun.
    virtual ZUtils::Result renderWithSceneMaps(Planet* planet, ZDraw::Renderer* device, ZRender::RenderContext* context,
                                               ZRender::ShaderProfile* profile, ZDraw::Sampler* sceneColour,
                                               ZDraw::Sampler* sceneDepth) = 0;
};

inline constexpr ZUtils::UUID kAtmosphereClass = ZUtils::UUID::literal("{293C833B-6F4A-11DB-88F7-00508DE5EA5D}");

// The shader's phase for the environment map's faces.
inline constexpr uint32_t kAtmosphereEnvironmentPhase = 0x40014;

} // namespace HV
