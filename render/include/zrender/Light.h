// Render lights: light parameters mirrored onto a device light of the draw device,
// made on first demand. Renderables hand them to RenderContext::setLights, which
// groups their device lights into light lists; lights that cast shadows also have
// the per-light phases replayed for them.
//
// The device light's attenuation factors are (1 / intensityO, 0,
// (intensityO - intensityR) / (intensityO * intensityR * range^2)), so that the
// intensity 1 / (k0 + k1 d + k2 d^2) is intensityO at distance 0 and intensityR at
// distance range.
#pragma once

#include <stdint.h>

#include "zutils/Ptr.h"
#include "zutils/Unknown.h"

namespace ZDraw {
class Light;
class Renderer;
} // namespace ZDraw

namespace ZRender {

// The device light's attenuation factors for a light of those intensities and range.
struct Attenuation {
    float constant;
    float linear;
    float quadratic;
};
inline Attenuation attenuationOf(float intensityO, float intensityR, float range)
{
    return {1.0f / intensityO, 0.0f, (intensityO - intensityR) / (intensityO * intensityR * range * range)};
}

class Light : public ZUtils::Unknown {
public:
    Z_INTERFACE(Light, ZUtils::Unknown, "{6754E114-ACDA-11DD-8658-001BFC65C205}");

    // The device light, made with the first device asked for and kept afterwards
    // (whatever device later calls pass). The result carries a reference.
    virtual ZUtils::Result getDrawLight(ZDraw::Renderer* device, ZDraw::Light** out) = 0;
    virtual ZUtils::Result setPosition(float x, float y, float z) = 0;
    virtual ZUtils::Result getPosition(float& x, float& y, float& z) = 0;
    // Lights without a direction answer kNotImplemented.
    virtual ZUtils::Result setDirection(float x, float y, float z) = 0;
    virtual ZUtils::Result getDirection(float& x, float& y, float& z) = 0;
    virtual uint8_t isEnabled() = 0;
    virtual ZUtils::Result setEnabled(uint8_t enabled) = 0;
    virtual ZUtils::Result getColor(float& red, float& green, float& blue) = 0;
    virtual ZUtils::Result setColor(float red, float green, float blue) = 0;
    virtual float getRange() = 0;
    virtual ZUtils::Result setRange(float range) = 0;
    virtual float getIntensityR() = 0;
    virtual float getIntensityO() = 0;
    virtual ZUtils::Result setIntensityR(float intensity) = 0;
    virtual ZUtils::Result setIntensityO(float intensity) = 0;
    // Whether the light casts shadows; read by the render context, never handed to
    // the device light.
    virtual ZUtils::Result setShadows(uint8_t shadows) = 0;
    virtual uint8_t getShadows() = 0;
};

// A light with a cone (angles in radians).
class SpotLight : public Light {
public:
    Z_INTERFACE(SpotLight, Light, "{10F240C4-AF42-11DD-8658-001BFC65C205}");

    virtual float getMinAngle() = 0;
    virtual float getMaxAngle() = 0;
    virtual ZUtils::Result setMinAngle(float angle) = 0;
    virtual ZUtils::Result setMaxAngle(float angle) = 0;
    virtual ZUtils::Result setFrontClip(float distance) = 0;
    virtual float getFrontClip() = 0;
};

// A new point light: white, range 10, intensities 2.5 at the light and 0.5 at the
// range, enabled, casting no shadows.
class CPointLight : public ZUtils::Ptr<Light> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{6754E115-ACDA-11DD-8658-001BFC65C205}");
    CPointLight() : Ptr(kCLSID) {}
};

// A new spot light: as the point light, with a cone of 10 to 15 degrees and front
// clip 0.5.
class CSpotLight : public ZUtils::Ptr<SpotLight> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{10F240C5-AF42-11DD-8658-001BFC65C205}");
    CSpotLight() : Ptr(kCLSID) {}
};

} // namespace ZRender
