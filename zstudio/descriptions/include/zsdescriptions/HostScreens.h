// The editor host's screens and viewports. The screen manager (kScreenManagerClass,
// one per host) gives the current screen, the main window's, and the dock area; the
// screen lists its viewports and tells its listeners each time it has been drawn (at
// the host's periodic refresh). A viewport (Viewport) shows a content, a view with a
// title: the 3D view of a camera (answering SceneView, ViewportContent) or a node
// drawn in its pixels.
//
//     ZUtils::Ptr<ZStudio::ScreenManager> screens(ZStudio::kScreenManagerClass);
//     ZUtils::Ptr<ZStudio::Screen> screen;
//     ZUtils::Ptr<ZStudio::ViewportList> viewports;
//     if (screens && ZUtils::succeeded(screens->getCurrentScreen(screen.put())) &&
//         ZUtils::succeeded(screen->getViewports(viewports.put())))
//         ... viewports->getCount(), viewports->getActiveIndex() ...
#pragma once

#include <stdint.h>

#include "zmath/Vector.h"
#include "zsdescriptions/HostDocks.h"
#include "zsdescriptions/HostViews.h"
#include "zutils/UUID.h"
#include "zutils/Unknown.h"

namespace ZStudio {

// What a viewport shows.
class ViewportContent : public ZUtils::Unknown {
public:
    Z_INTERFACE(ViewportContent, ZUtils::Unknown, "{04AD31C5-AD59-48C6-B0DA-F8F4F4E427ED}");
    // UTF-8, owned by the content (valid until its next call).
    virtual const char* getTitle() = 0;
};

class Viewport : public ViewportHolder {
public:
    Z_INTERFACE(Viewport, ViewportHolder, "{BE93FA7F-EE6A-4632-A595-124794C814B0}");
    // The content shown (ViewportContent), with a reference; null when it shows none.
    virtual ZUtils::Result getContent(ZUtils::Unknown** out) = 0;
    // Shows what a camera (ZScene::Camera) sees, or a node (ZScene::Node) drawn in the
    // viewport's pixels; null shows nothing. kInvalidData for anything else.
    virtual ZUtils::Result setContent(ZUtils::Unknown* content) = 0;
    // Draws the content now; kFailure when it could not be drawn.
    virtual ZUtils::Result redraw() = 0;
    // The text shown at the pointer while it rests in the viewport; null or "" none.
    virtual ZUtils::Result setToolTip(const char* text) = 0;
};

class ViewportList : public ZUtils::Unknown {
public:
    Z_INTERFACE(ViewportList, ZUtils::Unknown, "{02E645A4-8F81-4284-9BB0-5416AEB79DC0}");
    virtual uint32_t getCount() = 0;
    // With a reference; 0x80000003 out of range.
    virtual ZUtils::Result getViewport(uint32_t index, Viewport** out) = 0;
    // The viewport last clicked in; -1 when there is none.
    virtual int32_t getActiveIndex() = 0;
    // The content of the viewport under the position (in screen pixels), with a
    // reference; kFailure when no viewport lies there or it shows nothing.
    virtual ZUtils::Result getContentAt(const ZMath::Vec2<int32_t>& position, ZUtils::Unknown** out) = 0;
};

class Screen;

class ScreenListener : public ZUtils::Unknown {
public:
    Z_INTERFACE(ScreenListener, ZUtils::Unknown, "{9EEE1C52-968B-4355-AFC6-2A21806629BE}");
    // The screen has been drawn (true).
    virtual ZUtils::Result screenUpdated(bool drawn) = 0;
};

class Screen : public ZUtils::Unknown {
public:
    Z_INTERFACE(Screen, ZUtils::Unknown, "{55017333-36D6-4A7F-A236-6F04B21D3A0B}");
    // The screen's viewports, in the order they were made (a list of the moment).
    virtual ZUtils::Result getViewports(ViewportList** out) = 0;
    // Adds (true) or removes (false) a listener, held with a reference while it
    // listens; kFailure when it is listening already or, to remove, not listening.
    virtual ZUtils::Result setListener(ScreenListener* listener, bool listen) = 0;
};

class ScreenManager : public ZUtils::Unknown {
public:
    Z_INTERFACE(ScreenManager, ZUtils::Unknown, "{7455768F-E3EC-48EB-A7DB-C8ABB46C2AF9}");
    virtual ZUtils::Result getCurrentScreen(Screen** out) = 0;
    virtual ZUtils::Result getDockArea(DockArea** out) = 0;
    // The dock item of the dock area named so, with a reference; kFailure (null) when
    // there is none.
    virtual ZUtils::Result findDockItem(const char* name, DockItem** out) = 0;
};
inline constexpr ZUtils::UUID kScreenManagerClass = ZUtils::UUID::literal("{7494ED77-2936-42FE-B07B-27E077CEF0ED}");

} // namespace ZStudio
