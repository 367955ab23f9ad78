// The host's standard pointer tool (ZStudio::PointerTool): a click in a viewport
// selects the entry of the nearest object its 3D view picks there that has one (the
// open database's objects), or clears the selection; a press that moves farther than
// kClickSlop pixels before its release is a drag and selects nothing.
#pragma once

#include <stdint.h>

#include "zmath/Vector.h"
#include "zsdescriptions/HostServices.h"
#include "zsdescriptions/HostViews.h"
#include "zutils/Implement.h"
#include "zutils/SetMember.h"

namespace ZStudioHost {

class PointerToolImpl final : public ZUtils::Implement<ZStudio::PointerTool, ZStudio::EventHandler> {
public:
    static constexpr int32_t kClickSlop = 3;

    const char* getText() override { return "Select"; }
    ZUtils::Result activate() override { return ZUtils::setMember(mActive, true); }
    ZUtils::Result deactivate() override;
    bool isActive() override { return mActive; }
    // Follows presses, moves and releases; leaves every event unhandled.
    int32_t handleEvent(int32_t kind, ZUtils::Unknown* event) override;

private:
    void select(ZStudio::ViewportEvent* event);

    bool mActive = false;
    bool mPressed = false;
    ZMath::Vec2<int32_t> mPressedAt{0, 0};
};

} // namespace ZStudioHost
