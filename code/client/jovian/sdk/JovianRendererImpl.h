// The jovian renderer ("HV::CJovianRenderer"): the chunk renderer of a jovian's render
// planet. It is queued once per phase of its near shader; each phase lets the jovian
// set its surface values and the render planet its draw states, then draws every
// chunk slot of the view whose chunk it renders with the near shader (the camera
// near the jovian) or the simple one. Stored form: "shader" and "simpleshader"; the
// jovian and the planet attach themselves at run time.
#pragma once

#include "jovian/JovianRenderer.h"
#include "zio/Persistent.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace HV {

class JovianRendererImpl final : public ZUtils::ImplementAggregatable<JovianRenderer, ZIO::Persistent> {
public:
    explicit JovianRendererImpl(ZUtils::Unknown* outer) : ImplementAggregatable(outer) {}

    // Renderable: 1 (nothing queued) without a near shader or when it gives no phases.
    ZUtils::Result scheduleRender(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                  ZRender::ShaderProfile* profile, ZUtils::Unknown* extra, uint32_t flags) override;
    // Renderable: draws nothing until the jovian and the planet are attached.
    ZUtils::Result render(ZRender::RenderContext* context, ZDraw::Renderer* device, ZRender::ShaderProfile* profile,
                          uint32_t phase, ZUtils::Unknown* extra) override;

    // Renderer: the jovian's surface reads no chunk map. 0.
    ZUtils::Result collectAttributes(AssetSource*, ZUtils::UnknownCollector*) override { return ZUtils::kSuccess; }
    ZUtils::Result setSource(ZRender::Shader* shader) override;
    ZUtils::Result getSource(ZRender::Shader** out) override;
    ZUtils::Result setPlanet(Planet* planet) override;

    ZUtils::Result setJovian(Jovian* jovian) override;
    ZUtils::Result getJovian(Jovian** out) override;
    ZUtils::Result setSimpleShader(ZRender::Shader* shader) override;
    ZUtils::Result getSimpleShader(ZRender::Shader** out) override;

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override;
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }

private:
    // Holds the shader in the slot; the stored object is modified when it changes.
    void replaceShader(ZUtils::Ptr<ZRender::Shader>& slot, ZRender::Shader* shader);

    Planet* mPlanet = nullptr;
    Jovian* mJovian = nullptr;
    ZUtils::Ptr<ZRender::Shader> mShader;
    ZUtils::Ptr<ZRender::Shader> mSimpleShader;
};

} // namespace HV
