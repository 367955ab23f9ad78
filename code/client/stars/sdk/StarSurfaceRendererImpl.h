// The star surface renderer ("HV::CStarSurfaceRenderer"): the chunk renderer of a star's
// render planet. It is queued once per phase of its near shader; each phase lets the
// star set its surface values, then draws every chunk slot of the view whose chunk it
// renders with the near shader (the camera within 16 star radii) or the simple one,
// with the planet's displacement range as "StarSurfaceDisplacementRange". Stored form:
// "shader" and "simpleshader"; the star and the planet attach themselves at run time.
#pragma once

#include "stars/StarSurfaceRenderer.h"
#include "stars/SurfaceRendererBase.h"
#include "zio/StoredVersion.h"

namespace HV {

class StarSurfaceRendererImpl final : public SurfaceRendererBase<StarSurfaceRenderer, Star> {
public:
    explicit StarSurfaceRendererImpl(ZUtils::Unknown* outer) : SurfaceRendererBase(outer) {}

    ZUtils::Result setStar(Star* star) override
    {
        attachBody(star);
        return ZUtils::kSuccess;
    }
    ZUtils::Result getStar(Star** out) override { return giveBody(out); }

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, kStarSurfaceRendererClass, 1);
    }

protected:
    // The planet's displacement range, for the near and the simple shader alike.
    void beforeDrawing(ZDraw::Renderer* device) override;
};

} // namespace HV
