// The view test a zone or node list hands to its render list: a box against the
// view-projection matrix the draw device holds at the moment of the question, inside
// the clip rectangle (-1, -1) to (1, 1).
#pragma once

#include "zdraw/Renderer.h"
#include "zscene/RenderList.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZScene {

class RendererVisible final : public ZUtils::Implement<VisibilityCheck> {
public:
    explicit RendererVisible(ZDraw::Renderer* device) : mDevice(device) {}

    // The w components play no part.
    int32_t isVisible(const ZMath::Box4f& box) override;
    int32_t isBoxVisible(const ZMath::Box3f& box) override;

    // Whether the test asks this device.
    bool isOver(const ZDraw::Renderer* device) const { return mDevice.get() == device; }

private:
    ZUtils::Ptr<ZDraw::Renderer> mDevice;
};

} // namespace ZScene
