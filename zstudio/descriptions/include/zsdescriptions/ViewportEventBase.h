// What every viewport event holds whoever makes it (the host from a Qt event, a view
// that replays a press, a test): its kind, where it happened, the viewport it happened
// in and whether a handler took it. `Views` are the event's further interfaces
// (ViewportPointer, ViewportKey, PointerGrab), which the deriving class implements.
#pragma once

#include <stdint.h>

#include "zsdescriptions/HostViews.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"
#include "zutils/SetMember.h"

namespace ZStudio {

template <class... Views>
class ViewportEventBase : public ZUtils::Implement<ViewportEvent, Views...> {
public:
    int32_t getKind() override { return mKind; }
    ZMath::Vec2<int32_t> getPosition() override { return mPosition; }
    // The viewport with a reference; kFailure for an event that names none.
    ZUtils::Result getViewport(ZUtils::Unknown** out) override
    {
        *out = ZUtils::Ptr<ZUtils::Unknown>(mViewport).detach();
        return *out ? ZUtils::kSuccess : ZUtils::kFailure;
    }
    ZUtils::Result setHandled(bool handled) override { return ZUtils::setMember(mHandled, handled); }
    bool isHandled() override { return mHandled; }

protected:
    ViewportEventBase(int32_t kind, ZMath::Vec2<int32_t> position, ZUtils::Unknown* viewport)
        : mKind(kind), mPosition(position), mViewport(viewport)
    {}
    void setKind(int32_t kind) { mKind = kind; }

private:
    int32_t mKind;
    ZMath::Vec2<int32_t> mPosition;
    ZUtils::Ptr<ZUtils::Unknown> mViewport;
    bool mHandled = false;
};

// An event with no more than its kind, position and viewport.
class PlainViewportEvent final : public ViewportEventBase<> {
public:
    PlainViewportEvent(int32_t kind, ZMath::Vec2<int32_t> position, ZUtils::Unknown* viewport = nullptr)
        : ViewportEventBase(kind, position, viewport)
    {}
};

} // namespace ZStudio
