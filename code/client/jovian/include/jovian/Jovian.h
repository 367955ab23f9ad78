// The jovian: a giant planet of the sky without a solid surface. It stands for a planet
// but keeps no terrain: a render planet carries the sphere's geometry and takes almost
// every planet operation; the jovian adds the surface, a colour ramp one texel high
// (given, or 2048 texels made from a seed at the first scheduling) that the render
// planet's jovian renderer animates with noise.
//
//     jovian->setRenderPlanet(sphere);        // its chunk renderer is a jovian renderer
//     jovian->setSurfaceTextureSeed(1234);    // the same seed gives the same ramp
//     jovian->setNoiseTextures(perm, grad);
//
// Setters of stored values mark the jovian modified only when the value changes.
#pragma once

#include <stdint.h>

#include "planet/Planet.h"
#include "zutils/UUID.h"

namespace ZDraw {
class Renderer;
}
namespace ZRender {
class RenderContext;
class Texture;
} // namespace ZRender

namespace HV {

class Jovian : public Planet {
public:
    Z_INTERFACE(Jovian, Planet, "{26DDBEF7-435A-11E1-B251-90FBA6984601}");

    // The given surface ramp; none: one is made from the seed.
    virtual ZUtils::Result setSurfaceTexture(ZRender::Texture* texture) = 0;
    // With a reference; null when none is held.
    virtual ZUtils::Result getSurfaceTexture(ZRender::Texture** out) = 0;
    // 0: a seed is drawn when the ramp is made.
    virtual ZUtils::Result setSurfaceTextureSeed(uint32_t seed) = 0;
    virtual uint32_t getSurfaceTextureSeed() = 0;
    virtual ZUtils::Result setNoiseFrequency(float frequency) = 0;
    virtual float getNoiseFrequency() = 0;
    virtual ZUtils::Result setNoiseAmplitude(float amplitude) = 0;
    virtual float getNoiseAmplitude() = 0;
    virtual ZUtils::Result setNoiseSpeed(float speed) = 0;
    virtual float getNoiseSpeed() = 0;
    virtual ZUtils::Result setRenderPlanet(Planet* planet) = 0;
    // With a reference; null when none is held.
    virtual ZUtils::Result getRenderPlanet(Planet** out) = 0;
    // Both are stored only when each differs from the one held.
    virtual ZUtils::Result setNoiseTextures(ZRender::Texture* permutation, ZRender::Texture* gradient) = 0;
    // Each with a reference, each written only when held.
    virtual ZUtils::Result getNoiseTextures(ZRender::Texture** permutation, ZRender::Texture** gradient) = 0;
    // Sets the surface shader's values on the device; `near` is true within 16 radii
    // of the render planet from the camera. kFailure (nothing set) without a render
    // planet.
    virtual ZUtils::Result applySurfaceStates(ZRender::RenderContext* context, ZDraw::Renderer* device, bool& near) = 0;
    // Octaves of the shader's noise; kInvalidData for 0. Not stored.
    virtual ZUtils::Result setNoiseOctaves(uint32_t octaves) = 0;
    virtual uint32_t getNoiseOctaves() = 0;
};

inline constexpr ZUtils::UUID kJovianClass = ZUtils::UUID::literal("{26DDBEF8-435A-11E1-B251-90FBA6984601}");

} // namespace HV
