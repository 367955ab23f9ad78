// The jovian renderer ("HV::CJovianRenderer"): the chunk renderer of a jovian's render
// planet. It is queued once per phase of its near shader; each phase lets the jovian
// set its surface values and the render planet its draw states, then draws every
// chunk slot of the view whose chunk it renders with the near shader (the camera near
// the jovian) or the simple one. Stored form: "shader" and "simpleshader"; the jovian
// and the planet attach themselves at run time.
#pragma once

#include "jovian/JovianRenderer.h"
#include "stars/SurfaceRendererBase.h"
#include "zio/StoredVersion.h"

namespace HV {

class JovianRendererImpl final : public SurfaceRendererBase<JovianRenderer, Jovian> {
public:
    explicit JovianRendererImpl(ZUtils::Unknown* outer) : SurfaceRendererBase(outer) {}

    ZUtils::Result setJovian(Jovian* jovian) override
    {
        attachBody(jovian);
        return ZUtils::kSuccess;
    }
    ZUtils::Result getJovian(Jovian** out) override { return giveBody(out); }

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, kJovianRendererClass, 1);
    }

protected:
    // The render planet's own draw states.
    void beforePhase(ZRender::RenderContext* context, ZDraw::Renderer* device,
                     ZRender::ShaderProfile* profile) override;
};

} // namespace HV
