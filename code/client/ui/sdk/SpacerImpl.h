// The spacer: a passive separator for the vertical lists of the menu pages.
#pragma once

#include "uihelp/UIControlBaseExt.h"

namespace HV {

// An engraved groove of seven lines across the middle of its row.
class SpacerImpl final : public UIControlBaseExt<UIControl> {
public:
    SpacerImpl() { mSize = ZMath::Vec2<float>(100.0f, 15.0f); }
    ZUtils::Result createDrawBlock(UIDrawBlock** out) override;
};

} // namespace HV
