// The panel: a container drawn as the callout picture, its margins widened on the
// sides that carry an arrow.
#pragma once

#include "uihelp/UIControlContainerBaseExt.h"
#include "uihelp/UIPanel.h"

namespace HV {

class UIPanelImpl final : public UIControlContainerBaseExt<UIPanel> {
public:
    UIPanelImpl() { mSize = ZMath::Vec2<float>(300.0f, 400.0f); }

    ZUtils::Result setArrows(bool left, bool right, bool top, bool bottom) override;
    ZUtils::Result getMargins(float (&margins)[4]) override;
    ZUtils::Result createDrawBlock(UIDrawBlock** out) override;

private:
    bool mArrowLeft = false;
    bool mArrowRight = false;
    bool mArrowTop = false;
    bool mArrowBottom = false;
};

} // namespace HV
