// The hoop drawer ("HV::CHoopRenderer", one per process): draws every hoop data
// registered with it whose fade is not 0 and that has a transform, as one draw of the
// tube model each, bent by the hoop shader through the hoop's eight control points.
#pragma once

#include <vector>

#include "MarkupDrawer.h"
#include "markup/Markups.h"

namespace HV {

class HoopRendererImpl final : public MarkupDrawer<HoopRenderer, HoopRendererImpl> {
public:
    HoopRendererImpl();

    ZUtils::Result addHoop(HoopData* hoop) override;

    ZUtils::Ptr<ZDraw::Model> buildModel(ZDraw::Renderer* device);
    void drawItems(ZDraw::Renderer* device, ZDraw::Shader* shader, ZDraw::Model* model);

private:
    std::vector<ZUtils::Ptr<HoopData>> mHoops;
    // The hoop shader's constant: the tube's thickness.
    const float mThickness = 0.58f;
};

} // namespace HV
