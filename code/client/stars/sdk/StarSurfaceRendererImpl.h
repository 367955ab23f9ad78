// The star surface renderer ("HV::CStarSurfaceRenderer"): the chunk renderer of a star's
// render planet. It is queued once per phase of its near shader; each phase lets the
// star set its surface values, then draws every chunk slot of the view whose chunk it
// renders with the near shader (the camera within 16 star radii) or the simple one,
// with the planet's displacement range as "StarSurfaceDisplacementRange". Stored form:
// "shader" and "simpleshader"; the star and the planet attach themselves at run time.
#pragma once

#include "stars/StarSurfaceRenderer.h"
#include "zio/Persistent.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace HV {

class StarSurfaceRendererImpl final : public ZUtils::ImplementAggregatable<StarSurfaceRenderer, ZIO::Persistent> {
public:
    explicit StarSurfaceRendererImpl(ZUtils::Unknown* outer) : ImplementAggregatable(outer) {}

    // Renderable: 1 (nothing queued) without a near shader or when it gives no phases.
    ZUtils::Result scheduleRender(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                  ZRender::ShaderProfile* profile, ZUtils::Unknown* extra, uint32_t flags) override;
    // Renderable: draws nothing until the star and the planet are attached.
    ZUtils::Result render(ZRender::RenderContext* context, ZDraw::Renderer* device, ZRender::ShaderProfile* profile,
                          uint32_t phase, ZUtils::Unknown* extra) override;

    // Renderer: the star's surface reads no chunk map. 0.
    ZUtils::Result collectAttributes(AssetSource*, ZUtils::UnknownCollector*) override { return ZUtils::kSuccess; }
    ZUtils::Result setSource(ZRender::Shader* shader) override;
    ZUtils::Result getSource(ZRender::Shader** out) override;
    ZUtils::Result setPlanet(Planet* planet) override;

    ZUtils::Result setStar(Star* star) override;
    ZUtils::Result getStar(Star** out) override;
    ZUtils::Result setSimpleShader(ZRender::Shader* shader) override;
    ZUtils::Result getSimpleShader(ZRender::Shader** out) override;

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override;
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }

private:
    // Holds the shader in the slot; the stored object is modified when it changes.
    void replaceShader(ZUtils::Ptr<ZRender::Shader>& slot, ZRender::Shader* shader);

    Planet* mPlanet = nullptr;
    Star* mStar = nullptr;
    ZUtils::Ptr<ZRender::Shader> mShader;
    ZUtils::Ptr<ZRender::Shader> mSimpleShader;
};

} // namespace HV
