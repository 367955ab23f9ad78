// The editor host's entry menus: an editor that lists entries in a widget of its own
// (a texture's levels) shows an entry's context menu through the host, with the same
// commands the host's object tree offers for it (its class description's, then those
// of each interface description).
#pragma once

#include <stdint.h>

#include "zsdescriptions/HostEntries.h"
#include "zutils/UUID.h"
#include "zutils/Unknown.h"

namespace ZStudio {

class EntryMenuService : public ZUtils::Unknown {
public:
    Z_INTERFACE(EntryMenuService, ZUtils::Unknown, "{3F2EA189-D725-4A3C-AE8C-114057CA9B68}");

    // Shows the entry's menu at the screen position (x, y) until the person chooses an
    // item (it runs its command) or closes it. kNotImplemented, and no menu, for an
    // entry whose descriptions offer no command; kInvalidData without an entry.
    virtual ZUtils::Result showEntryMenu(Entry* entry, int32_t x, int32_t y) = 0;
    // Adds the entry's commands to an editor's own menu (a QMenu), which its
    // descriptions know by `name` (null: none). kNotImplemented when the descriptions
    // offer no command (the menu unchanged), kInvalidData without an entry or menu.
    virtual ZUtils::Result addEntryCommands(Entry*, void*, const char*) { return ZUtils::kNotImplemented; }
};
inline constexpr ZUtils::UUID kEntryMenuServiceClass = ZUtils::UUID::literal("{708225C2-13F5-4A40-B96B-4E62DF50CE22}");

} // namespace ZStudio
