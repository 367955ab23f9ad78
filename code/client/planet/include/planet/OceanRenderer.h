// The ocean renderer ("HV::COceanRenderer"): one of a planet's global renderers that
// draws the sea over every visible chunk with one of two ocean shaders (the second
// once the sea level has been raised above the level the planet was loaded with),
// with animated wave displacement and normal maps made each frame.
//
// Adding an ocean to a planet:
//
//     ZUtils::Ptr<HV::OceanRenderer> ocean(HV::kOceanRendererClass);
//     ocean->setOceanShaders(shader, shader);   // e.g. "planet-ocean" of the profile
//     ocean->setEnabled(true);
//     planet->addGlobalRenderer(ocean.get());
#pragma once

#include "planet/PlanetParts.h"
#include "zmath/Vector.h"
#include "zutils/UUID.h"

namespace HV {

class OceanRenderer : public Renderer {
public:
    Z_INTERFACE(OceanRenderer, Renderer, "{7C1559A2-A2BD-11DE-9B55-051404CD28D8}");

    // Whether the chunk's type map is bound besides its height map; takes effect at
    // the next initialisation (the next load).
    virtual ZUtils::Result setHasTypeData(bool hasTypeData) = 0;
    virtual bool hasTypeData() = 0;
    virtual ZUtils::Result setFalloff(float start, float end) = 0;
    virtual ZUtils::Result getFalloff(float& start, float& end) = 0;
    virtual ZUtils::Result setOpacity(float opacity) = 0;
    virtual float getOpacity() = 0;
    virtual ZUtils::Result setRefractionIndex(float index) = 0;
    virtual float getRefractionIndex() = 0;
    virtual ZUtils::Result setSpecular(float modulation, float shininess) = 0;
    virtual ZUtils::Result getSpecular(float& modulation, float& shininess) = 0;
    virtual ZUtils::Result setColours(const ZMath::Vec3<float>& blue, const ZMath::Vec3<float>& green) = 0;
    virtual ZUtils::Result getColours(ZMath::Vec3<float>& blue, ZMath::Vec3<float>& green) = 0;
    // The first is drawn with while the planet's base radius is not above its initial
    // one, the second once it is.
    virtual ZUtils::Result setOceanShaders(ZRender::Shader* first, ZRender::Shader* second) = 0;
    virtual ZUtils::Result setWaveReduction(float factor, float depthStart, float minimumSize) = 0;
    virtual ZUtils::Result getWaveReduction(float& factor, float& depthStart, float& minimumSize) = 0;
    // The wave shape: a change makes the wave table again.
    virtual ZUtils::Result setWaveBaseSize(float size) = 0;
    virtual float getWaveBaseSize() = 0;
    virtual ZUtils::Result setWaveSizeDecay(float decay) = 0;
    virtual float getWaveSizeDecay() = 0;
    virtual ZUtils::Result setWaveLengthScale(float scale) = 0;
    virtual float getWaveLengthScale() = 0;
    virtual ZUtils::Result setEnabled(bool enabled) = 0;
    virtual bool isEnabled() = 0;
    // Stored and given back; drawing does not depend on it.
    virtual ZUtils::Result setShadows(bool shadows) = 0;
    virtual bool hasShadows() = 0;
};

inline constexpr ZUtils::UUID kOceanRendererClass = ZUtils::UUID::literal("{8F00A7DE-FD87-11DB-88F9-00508DE5EA5D}");

} // namespace HV
