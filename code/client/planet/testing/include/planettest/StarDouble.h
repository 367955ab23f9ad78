/*
 * Gives a scene node that satisfies the star interface without simulating or drawing a star. Calls
 * neither change it nor depend on one another, so a value passed to a setter is not seen by the
 * matching getter. All but one of the overrides are answered inline, and a derived test class can
 * replace just the ones it needs.
 */
#pragma once
// A star for tests (tests may derive from it): a node with a parent link that answers
// the star's interface and holds nothing (setters answer kNotImplemented, getters 0).
#include "planet/Star.h"
#include "zscenehelp/NodeBase.h"
#include "zutils/Implement.h"

namespace PlanetTest {

class StarDouble : public ZScene::ChildNodeBaseExt<ZUtils::Implement<HV::Star, ZScene::Cloneable>> {
public:
    // The empty body means an update pass stops here: neither the context nor the state is
    // touched, and no base class update is called.
    void update(ZScene::UpdateContext*, ZScene::UpdateState&, uint32_t) override {}
    float getIntensityAtDistance(float) override { return 0.0f; }
    // After setRadius(5.0f) the caller gets kNotImplemented and getRadius() still gives 0, so a
    // caller that ignores the result works on with a zero radius.
    ZUtils::Result setRadius(float) override { return ZUtils::kNotImplemented; }
    float getRadius() override { return 0.0f; }
    ZUtils::Result setMagnitude(float) override { return ZUtils::kNotImplemented; }
    float getMagnitude() override { return 0.0f; }
    ZUtils::Result setBV(float) override { return ZUtils::kNotImplemented; }
    float getBV() override { return 0.0f; }
    ZUtils::Result setStarField(HV::StarField*) override { return ZUtils::kNotImplemented; }
    ZUtils::Result setParallax(float) override { return ZUtils::kNotImplemented; }
    float getParallax() override { return 0.0f; }
    ZUtils::Result setNoiseTextures(ZRender::Texture*, ZRender::Texture*) override { return ZUtils::kNotImplemented; }
    // Neither output pointer is written, not even to null, so callers must initialise theirs and
    // check the result before reading them.
    ZUtils::Result getNoiseTextures(ZRender::Texture**, ZRender::Texture**) override { return ZUtils::kNotImplemented; }
    ZUtils::Result setSurfaceBrightness(float) override { return ZUtils::kNotImplemented; }
    float getSurfaceBrightness() override { return 0.0f; }
    ZUtils::Result setMaxSurfaceBrightness(float) override { return ZUtils::kNotImplemented; }
    float getMaxSurfaceBrightness() override { return 0.0f; }
    ZUtils::Result setNoiseScale(float) override { return ZUtils::kNotImplemented; }
    float getNoiseScale() override { return 0.0f; }
    ZUtils::Result setNoiseSpeed(float) override { return ZUtils::kNotImplemented; }
    float getNoiseSpeed() override { return 0.0f; }
    ZUtils::Result setNoiseMultiplier(float) override { return ZUtils::kNotImplemented; }
    float getNoiseMultiplier() override { return 0.0f; }
    ZUtils::Result setRenderPlanet(HV::Planet*) override { return ZUtils::kNotImplemented; }
    // As with the noise textures, the output keeps whatever the caller had in it.
    ZUtils::Result getRenderPlanet(HV::Planet**) override { return ZUtils::kNotImplemented; }
    ZUtils::Result applySurfaceStates(ZRender::RenderContext*, ZDraw::Renderer*, bool&) override;
};

} // namespace PlanetTest
