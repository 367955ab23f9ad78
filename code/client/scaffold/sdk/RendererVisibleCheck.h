// The view test a node list hands to its render list: a box against the view-projection
// matrix the draw device holds at the moment of the question, inside the clip rectangle
// (-1, -1) to (1, 1).
#pragma once

#include "zdraw/Renderer.h"
#include "zscene/RenderList.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace HV {

class RendererVisibleCheck final : public ZUtils::Implement<ZScene::VisibilityCheck> {
public:
    explicit RendererVisibleCheck(ZDraw::Renderer* device) : mDevice(device) {}

    // The w components play no part.
    int32_t isVisible(const ZMath::Box4f& box) override;
    int32_t isBoxVisible(const ZMath::Box3f& box) override;

private:
    ZUtils::Ptr<ZDraw::Renderer> mDevice;
};

} // namespace HV
