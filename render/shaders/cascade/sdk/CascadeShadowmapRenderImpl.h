// The engine's cascaded shadow-map render: the shared cascade frame with the engine's
// names and rules (declarations every frame, no depth bias, a fixed overlap, the view
// used as given). Stored as version 1 with the map count kept.
#pragma once

#include "zattributes/AttributeProviderBase.h"
#include "zcascadebase/CascadeRenderBase.h"
#include "zio/Persistent.h"
#include "zrender/Renderable.h"
#include "zutils/Implement.h"

namespace ZRender {

class CascadeShadowmapRenderImpl final
    : public ZShell::AttributeProviderBase<ZUtils::ImplementAggregatable<Renderable, ZShell::AttributeProvider,
                                                                         ZShell::AttributeOwner, ZIO::Persistent>>,
      private CascadeRenderBase {
    using Base = ZShell::AttributeProviderBase<
        ZUtils::ImplementAggregatable<Renderable, ZShell::AttributeProvider, ZShell::AttributeOwner, ZIO::Persistent>>;

public:
    explicit CascadeShadowmapRenderImpl(ZUtils::Unknown* outer);

    ZUtils::Result scheduleRender(RenderContext*, ZDraw::Renderer*, ShaderProfile*, ZUtils::Unknown*, uint32_t) override
    {
        return ZUtils::kFalse;
    }
    ZUtils::Result render(RenderContext* context, ZDraw::Renderer* device, ShaderProfile* profile, uint32_t phase,
                          ZUtils::Unknown* extra) override
    {
        drawFrame(context, device, profile, phase, extra);
        return ZUtils::kSuccess;
    }

    // A write of "cascadeSlices" drops the maps; a count outside 1..16 is undone.
    ZUtils::Result attributeChanged(uint32_t id, uint32_t slot, ZShell::Attribute* attribute) override;

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override;
    // Only version 1; a stored count outside 1..16 is refused.
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    ZUtils::Result onLoaded() override
    {
        acceptMapCount();
        loaded();
        return ZUtils::kSuccess;
    }

protected:
    void declareAttributes() override;

private:
    void createDefaults() override;
    void markObjectModified() override { markChanged(); }
};

} // namespace ZRender
