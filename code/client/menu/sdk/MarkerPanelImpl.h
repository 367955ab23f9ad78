// The marker panel over the container base: margins with room for the arrow on the
// marker's side, the frame picture, the per-frame fade and layer, and the placement
// and depth drawing by the marker's screen point. Without the frame's pieces no bubble
// and no arrow is drawn: the label then hangs right at its ball, with no room for an
// arrow. A label that would cover one drawn before it in the frame (a nearer
// marker's, as nearer markers draw first), or a box that labels keep off (the UI
// manager's HV::LabelSpace: an overlay text such as a hint or a documentary's caption),
// is left out of that frame: it then takes no pointer, and no label takes a press on
// another marker's ball.
#pragma once

#include <stdint.h>

#include <optional>

#include "menu/MarkerPanel.h"
#include "uihelp/UIControlContainerBaseExt.h"
#include "zutils/SetMember.h"

namespace HV {

// Keeps the marker labels off the screen box while it is given (an overlay text, such
// as a hint, that a label would otherwise cover), through the UI manager's label
// space; `owner` names the box, none lets the labels back.
void keepMarkerLabelsOff(const void* owner, const std::optional<ZMath::Box2f>& box);

class MarkerPanelImpl final : public UIControlContainerBaseExt<MarkerPanel> {
public:
    // Between the marker point and the panel's near edge: with the frame, the arrow's
    // tip; without it, the label's own edge, just clear of the ball's middle.
    static constexpr float kGap = 15.0f;
    static constexpr float kFramelessGap = 3.0f;

    ~MarkerPanelImpl() override;

    ZUtils::Result setMarker(Marker* marker) override;
    // The label's box, while it shows in the frame and the point is on no other marker's
    // ball.
    bool hitTest(const ZMath::Vec2<float>& point) override;
    // Whether the point lies on the marker's ball, as it was last seen on the screen.
    bool ballUnder(const ZMath::Vec2<float>& point);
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
    // Whether the frame's pieces are there: found once per layout, so that the margins
    // and the placement agree.
    bool framed();

    ZUtils::Ptr<Marker> mMarker;
    bool mFramedKnown = false;
    bool mFramed = false;
};

} // namespace HV
