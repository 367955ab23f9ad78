// A cascaded shadow-map render: it divides the camera's view depth into as many slices
// as it has shadow maps and draws one map per slice when its holder calls render.
#pragma once

#include <stdint.h>

#include "zrender/Renderable.h"

namespace HV {

class HVCascadeRender : public ZRender::Renderable {
public:
    Z_INTERFACE(HVCascadeRender, ZRender::Renderable, "{49EB5957-D5DB-11DF-A76F-90FBA6984601}");

    // 1 to 16 maps; kInvalidData otherwise (the count is kept).
    virtual ZUtils::Result setMapCount(uint32_t count) = 0;
    virtual uint32_t getMapCount() = 0;
    // The largest view distance the maps cover; 0 or less is the view's far clip.
    virtual ZUtils::Result setMaxDistance(float distance) = 0;
    virtual float getMaxDistance() = 0;
};

} // namespace HV
