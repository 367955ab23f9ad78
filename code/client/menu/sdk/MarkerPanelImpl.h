// The marker panel over the container base: margins with room for the arrow on the
// marker's side, the frame picture, the per-frame fade and layer, and the placement
// and depth drawing by the marker's screen point.
#pragma once

#include <stdint.h>

#include "menu/MarkerPanel.h"
#include "uihelp/UIControlContainerBaseExt.h"

namespace HV {

class MarkerPanelImpl final : public UIControlContainerBaseExt<MarkerPanel> {
public:
    // Between the marker point and the panel's near edge.
    static constexpr float kGap = 15.0f;

    ZUtils::Result setMarker(Marker* marker) override;
    ZUtils::Result getMargins(float (&margins)[4]) override;
    ZUtils::Result createDrawBlock(UIDrawBlock** out) override;
    ZUtils::Result draw(ZRender::RenderContext* context, ZDraw::Renderer* device, ZRender::ShaderProfile* profile,
                        ZUtils::Unknown* extra, uint32_t flags) override;
    ZUtils::Result render(ZRender::RenderContext* context, ZDraw::Renderer* device, ZRender::ShaderProfile* profile,
                          uint32_t phase, ZUtils::Unknown* extra) override;

    uint32_t drawLayer() const { return mDrawLayer; }

private:
    // The fade of the marker's markup; 0 (not shown) for a marker that has none.
    float markerFade();
    // The panel's top-left corner for the marker's screen point, or false while the
    // marker has no point or the panel would lie outside the back buffer.
    bool placement(ZDraw::Renderer* device, ZMath::Vec3<float>& point, ZMath::Vec2<float>& corner);

    ZUtils::Ptr<Marker> mMarker;
};

} // namespace HV
