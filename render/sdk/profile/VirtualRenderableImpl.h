// The virtual renderable (class "ZRender::CVirtualRenderable"): members by key, one
// chosen afresh for each call by the shader profile; stored form version 1.
#pragma once

#include <stdint.h>

#include <map>

#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "zrender/VirtualRenderable.h"
#include "zutils/Implement.h"

namespace ZRender {

class VirtualRenderableImpl final : public ZUtils::ImplementAggregatable<VirtualRenderable, ZIO::Persistent> {
public:
    // The version of the stored form this build writes.
    static constexpr uint32_t kVersion = 1;

    explicit VirtualRenderableImpl(ZUtils::Unknown* outer) : ImplementAggregatable(outer) {}

    ZUtils::Result scheduleRender(RenderContext* context, ZDraw::Renderer* device, ShaderProfile* profile,
                                  ZUtils::Unknown* extra, uint32_t flags) override;
    ZUtils::Result render(RenderContext* context, ZDraw::Renderer* device, ShaderProfile* profile, uint32_t phase,
                          ZUtils::Unknown* extra) override;
    ZUtils::Result setRenderable(Renderable* renderable, uint32_t key) override;
    ZUtils::Result getRenderable(RenderContext* context, ZDraw::Renderer* device, ShaderProfile* profile,
                                 Renderable** out) override;

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, CVirtualRenderable::kCLSID, kVersion);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }

private:
    // The first member, in key order, that suits the profile; null when none does.
    Renderable* choose(ShaderProfile* profile);

    std::map<uint32_t, ZUtils::Ptr<Renderable>> mMembers;
};

} // namespace ZRender
