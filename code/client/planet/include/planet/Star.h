// The star node: one star of the sky, most often the sun of a planet. Far away it is a
// sprite that its star field draws; when its disc would cover more than 5/1024 of the
// screen height it switches to its surface, a render planet whose chunk renderer asks
// the star for the animated surface's shader values (applySurfaceStates). The planet
// reads the star's world matrix through its attribute provider (kAttrWorldMatrix).
//
//     star->setStarField(field);      // the field draws the sprite while the star is far
//     star->setParallax(379.21f);     // milliarcseconds: distance and brightness follow
//     star->setRenderPlanet(surface); // drawn instead of the sprite close up
//
// Setters of stored values mark the star modified only when the value changes.
#pragma once

#include "zscene/Node.h"
#include "zutils/Unknown.h"

namespace ZDraw {
class Renderer;
}
namespace ZRender {
class RenderContext;
class Texture;
} // namespace ZRender

namespace HV {

class Planet;
class StarField;

class Star : public ZScene::Node {
public:
    Z_INTERFACE(Star, ZScene::Node, "{9D6E0A35-C86D-11DE-8BCB-00044B03032B}");

    // 1e26 / distance², at most 60000.
    virtual float getIntensityAtDistance(float distance) = 0;
    // Metres.
    virtual ZUtils::Result setRadius(float radius) = 0;
    virtual float getRadius() = 0;
    // Apparent magnitude.
    virtual ZUtils::Result setMagnitude(float magnitude) = 0;
    virtual float getMagnitude() = 0;
    // B-V colour index.
    virtual ZUtils::Result setBV(float bv) = 0;
    virtual float getBV() = 0;
    // The field that draws the star's sprite (held).
    virtual ZUtils::Result setStarField(StarField* field) = 0;
    // Milliarcseconds.
    virtual ZUtils::Result setParallax(float parallax) = 0;
    virtual float getParallax() = 0;
    // Both are stored only when each differs from the one held.
    virtual ZUtils::Result setNoiseTextures(ZRender::Texture* permutation, ZRender::Texture* gradient) = 0;
    // Each with a reference, each written only when set.
    virtual ZUtils::Result getNoiseTextures(ZRender::Texture** permutation, ZRender::Texture** gradient) = 0;
    virtual ZUtils::Result setSurfaceBrightness(float brightness) = 0;
    virtual float getSurfaceBrightness() = 0;
    // 0: derived from the distance and magnitude at the first resolution change.
    virtual ZUtils::Result setMaxSurfaceBrightness(float brightness) = 0;
    virtual float getMaxSurfaceBrightness() = 0;
    // 0: derived.
    virtual ZUtils::Result setNoiseScale(float scale) = 0;
    virtual float getNoiseScale() = 0;
    // 0: derived.
    virtual ZUtils::Result setNoiseSpeed(float speed) = 0;
    virtual float getNoiseSpeed() = 0;
    virtual ZUtils::Result setNoiseMultiplier(float multiplier) = 0;
    virtual float getNoiseMultiplier() = 0;
    virtual ZUtils::Result setRenderPlanet(Planet* planet) = 0;
    // With a reference; null when none is held.
    virtual ZUtils::Result getRenderPlanet(Planet** out) = 0;
    // Sets the surface shader's values on the device; `detailed` is true within 16
    // radii of the camera. 0.
    virtual ZUtils::Result applySurfaceStates(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                              bool& detailed) = 0;
};

} // namespace HV
