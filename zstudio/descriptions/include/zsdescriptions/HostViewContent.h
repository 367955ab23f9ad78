// A view that a plug-in shows in one of the editor host's viewports (a diagram view):
// what the viewport asks of it besides its title (ViewportContent) and its events
// (EventHandler). The viewport shows what the view's camera sees (UIContent's layers),
// tells it its rectangle and itself (View::setViewport), and on a press of the second
// button asks it for its context menu at the pixel. Plug-ins' context-menu handlers
// (ContextMenuHandler) add their entries to the host's context menus of viewports and
// entries.
#pragma once

#include <stdint.h>

#include "zmath/Vector.h"
#include "zutils/Collectors.h"
#include "zutils/Result.h"
#include "zutils/Unknown.h"

namespace ZStudio {

class ContextMenu;
class HitList;

class UIContent : public ZUtils::Unknown {
public:
    Z_INTERFACE(UIContent, ZUtils::Unknown, "{548ADE24-4090-11D8-B8B8-000BDB994A6C}");
    // A new collector of the view's layers (camera layers, drawn in order).
    virtual ZUtils::Result getLayers(ZUtils::UnknownCollector** out) = 0;
    // The viewport's rectangle in pixels (left, top, right, bottom).
    virtual ZUtils::Result setViewportRect(uint32_t left, uint32_t top, uint32_t right, uint32_t bottom) = 0;
    virtual ZUtils::Result getViewportRect(uint32_t* out) = 0;
    // Fills the menu for the viewport pixel.
    virtual ZUtils::Result buildContextMenu(const ZMath::Vec2<int32_t>& pixel, ContextMenu* menu) = 0;
};

class View : public ZUtils::Unknown {
public:
    Z_INTERFACE(View, ZUtils::Unknown, "{548ADE1C-4090-11D8-B8B8-000BDB994A6C}");
    // A new view of the same kind onto what this one shows, placed as this one is.
    virtual ZUtils::Result clone(View** out) = 0;
    // The host viewport shown in (a ZStudio::Viewport), kept with a reference.
    virtual ZUtils::Result setViewport(ZUtils::Unknown* viewport) = 0;
    virtual ZUtils::Result getViewport(ZUtils::Unknown** out) = 0;
    // What lies under the pixel beyond the depth, nearest first; kFailure without
    // anything shown. `filter` may leave objects out (null: none).
    virtual ZUtils::Result pickAt(const ZMath::Vec2<int32_t>& pixel, float depth, ZUtils::Unknown* filter,
                                  HitList** out) = 0;
    // Adds the view's commands to the host's command list (a menu).
    virtual ZUtils::Result addCommands(ContextMenu* list) = 0;
};

// A view with a help page of its own: F1 on the viewport that shows it opens that page
// (its help path, "zstudio/showplan/diagram") rather than the viewport's.
class HelpPathSource : public ZUtils::Unknown {
public:
    Z_INTERFACE(HelpPathSource, ZUtils::Unknown, "{83C87AB5-20FC-4275-B221-65E444E4C1E9}");
    virtual const char* getHelpPath() = 0;
};

class ContextMenuHandler : public ZUtils::Unknown {
public:
    Z_INTERFACE(ContextMenuHandler, ZUtils::Unknown, "{B7106465-7137-11D8-80D0-000D6104A52E}");
    // `object` is the viewport (a ZStudio::Viewport) or the entry the menu is for.
    virtual ZUtils::Result addContextMenuItems(ContextMenu* menu, ZUtils::Unknown* object) = 0;
};

} // namespace ZStudio
