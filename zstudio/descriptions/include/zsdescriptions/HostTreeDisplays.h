// The editor host's tree displays: a tree of the project's objects that a controller
// fills, created by class id of the display (getTreeDisplayClass). The host attaches
// the controller to its display, then asks it to build the items under a root object
// (and to cancel a build when the tree closes or its root changes); the controller
// adds entries as items, in the background as the host's idle steps allow.
#pragma once

#include <stdint.h>

#include "zsdescriptions/HostArchive.h"
#include "zutils/UUID.h"
#include "zutils/Unknown.h"

namespace ZStudio {

class Entry;

// What a tree display offers its controller; it answers PopupHelp for its tip.
class TreeDisplay : public ZUtils::Unknown {
public:
    Z_INTERFACE(TreeDisplay, ZUtils::Unknown, "{4B8E2D61-3F7A-4C95-A0D3-6E1F9B2C7A58}");
    virtual ZUtils::Result setIcon(ZUtils::Unknown* icon) = 0;
    // The host's own feature bits.
    virtual ZUtils::Result setFeatureFlags(uint32_t flags) = 0;
    // Adds the entry as an item under the parent item, the entry of an item the
    // display shows (null: at the top).
    virtual ZUtils::Result addItem(ZUtils::Unknown* parent, Entry* entry) = 0;
    // Builds its items again.
    virtual ZUtils::Result refresh() = 0;
};

// The host's tree display: a dock pane (DockPane, TreeDisplay, PopupHelp) filled by the
// registered controller whose getTreeDisplayClass names this class.
inline constexpr ZUtils::UUID kTreeDisplayClass = ZUtils::UUID::literal("{CFBDDEE0-AC5A-11DB-AB63-0010C64F1AAE}");

// One column of a tree display: its value key and its heading.
struct TreeColumn {
    const char* key;
    const char* heading;
};

class TreeDisplayController : public Persistable {
public:
    Z_INTERFACE(TreeDisplayController, Persistable, "{DB3E5780-A708-11DB-AB63-0010C64F1AAE}");
    // The class of tree display the controller fills.
    virtual ZUtils::Result getTreeDisplayClass(ZUtils::UUID* out) = 0;
    // The display to fill (kept without a reference).
    virtual ZUtils::Result attach(TreeDisplay* display) = 0;
    virtual const char* getTreeKey() = 0;
    // The columns (owned by the controller), their count in `count`.
    virtual const TreeColumn* getColumns(uint32_t* count) = 0;
    // Starts filling the display with the items under the root.
    virtual ZUtils::Result build(ZUtils::Unknown* root) = 0;
    // Cancels the first build under the root: false when one was cancelled, true when
    // none runs (or no root is given).
    virtual bool cancel(ZUtils::Unknown* root) = 0;
    // Whether one of the object's child entries is a scene container.
    virtual bool hasContainerChild(ZUtils::Unknown* object) = 0;
};

// A background task tells its listeners (through the host's message service, from the
// task, interface BackgroundTask) that it has finished or was cancelled.
inline constexpr uint32_t kTaskFinishedMessage = 0x5003C;
inline constexpr uint32_t kTaskCancelledMessage = 0x5003D;

} // namespace ZStudio
