// The group: an invisible container that groups, lays out and routes the pointer for
// its children. The UI manager's root is the same container, made without a factory
// and with no size of its own until the manager gives it the screen's.
#pragma once

#include "uihelp/UIControlContainerBaseExt.h"

namespace HV {

class UIGroupImpl final : public UIControlContainerBaseExt<UIControlContainer> {
public:
    UIGroupImpl() { mSize = ZMath::Vec2<float>(300.0f, 400.0f); }
};

class RootControlImpl final : public UIControlContainerBaseExt<UIControlContainer> {};

} // namespace HV
