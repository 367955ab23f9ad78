// The pole drawer ("HV::CPoleRenderer", one per process): draws every pole data
// registered with it whose fade is not 0 and whose two ends are set and apart, as one
// draw of the unit pole each, stretched from the start to the end.
#pragma once

#include <vector>

#include "MarkupDrawer.h"
#include "markup/Markups.h"

namespace HV {

class PoleRendererImpl final : public MarkupDrawer<PoleRenderer, PoleRendererImpl> {
public:
    PoleRendererImpl();

    // The world matrix that maps the unit pole (y from 0 to 1) onto the line from
    // `start` to `end` (which must differ).
    static ZMath::Matrix4f poleMatrix(const ZMath::Vec3<float>& start, const ZMath::Vec3<float>& end);

    ZUtils::Result addPole(PoleData* pole) override;

    ZUtils::Ptr<ZDraw::Model> buildModel(ZDraw::Renderer* device);
    void drawItems(ZDraw::Renderer* device, ZDraw::Shader* shader, ZDraw::Model* model);

private:
    std::vector<ZUtils::Ptr<PoleData>> mPoles;
};

} // namespace HV
