// Docked panels of the editor host's main window. An editor's panel is a DockPane (a
// DockItem with a widget, a title and an icon); the host's dock area (kDockAreaClass)
// places each pane given to it in the main window, named after the pane, and follows
// the pane's title: a pane whose title changes sends kDockTitleChangedMessage from
// itself (interface id DockPane::kIID) with the new title, a host text value
// (kTextValueClass), in kDockTitleField; its icon likewise (kDockIconChangedMessage,
// the icon object in kDockIconField). Widgets are QWidgets, passed as void*.
#pragma once

#include <stdint.h>

#include "zsdescriptions/HostArchive.h"
#include "zutils/UUID.h"
#include "zutils/Unknown.h"

namespace ZStudio {

class DockItem : public Persistable {
public:
    Z_INTERFACE(DockItem, Persistable, "{C6C5E834-8480-11D8-80D0-000D6104A52E}");
    // The name (UTF-8) the host finds the item by.
    virtual const char* getName() = 0;
    virtual ZUtils::Result setName(const char* name) = 0;
    virtual bool canClone() = 0;
    virtual ZUtils::Result setCanClone(bool can) = 0;
    virtual bool canRemove() = 0;
    virtual ZUtils::Result setCanRemove(bool can) = 0;
    // The host's own code for where the item docks.
    virtual int32_t getDockCode() = 0;
    virtual ZUtils::Result setDockCode(int32_t code) = 0;
    // The container that holds the item (kept without a reference); handed out with one.
    virtual ZUtils::Result setOwner(ZUtils::Unknown* owner) = 0;
    virtual ZUtils::Result getOwner(ZUtils::Unknown** out) = 0;
    virtual ZUtils::Result clone(DockItem** out) = 0;
};

class DockPane : public DockItem {
public:
    Z_INTERFACE(DockPane, DockItem, "{548ADE2A-4090-11D8-B8B8-000BDB994A6C}");
    // The pane's QWidget; the pane keeps it.
    virtual void* getWidget() = 0;
    virtual ZUtils::Result getIcon(ZUtils::Unknown** out) = 0;
    virtual ZUtils::Result setIcon(ZUtils::Unknown* icon) = 0;
    virtual const char* getTitle() = 0;
    virtual ZUtils::Result setTitle(const char* title) = 0;
    virtual int32_t getPaneFlag() = 0;
    // The host's window object (kept without a reference); handed out with one.
    virtual ZUtils::Result setHostWindow(ZUtils::Unknown* window) = 0;
    virtual ZUtils::Result getHostWindow(ZUtils::Unknown** out) = 0;
};

inline constexpr uint32_t kDockTitleChangedMessage = 0x50029;
inline constexpr uint32_t kDockIconChangedMessage = 0x5002A;
inline constexpr uint32_t kDockTitleField = 0x6002B;
inline constexpr uint32_t kDockIconField = 0x6001E;

// The host's dock area: the panes placed in its main window.
class DockArea : public ZUtils::Unknown {
public:
    Z_INTERFACE(DockArea, ZUtils::Unknown, "{3E7B5D20-6A1C-4F08-9D42-8C5E1B7A0F61}");
    // Places the pane (held with a reference); a pane already placed, or one without a
    // widget or a name, is refused with 0x80000003.
    virtual ZUtils::Result addPane(DockPane* pane) = 0;
    // Takes the pane out; its widget stays the pane's. kFailure for a pane not placed.
    virtual ZUtils::Result removePane(DockPane* pane) = 0;
    virtual uint32_t getPaneCount() = 0;
    // The pane named so, with a reference; kFailure (out null) when none is.
    virtual ZUtils::Result findPane(const char* name, DockPane** out) = 0;
};
inline constexpr ZUtils::UUID kDockAreaClass = ZUtils::UUID::literal("{3E7B5D21-6A1C-4F08-9D42-8C5E1B7A0F61}");

} // namespace ZStudio
