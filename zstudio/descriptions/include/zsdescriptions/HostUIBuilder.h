// How a handler adds entries to the editor host's menus and tool bars: when the host
// builds them it asks each handler answering UIBuilder, with the kind of element it
// builds (2: the tool bars of the viewport tools) and the host's item list to fill.
#pragma once

#include <stdint.h>

#include "zutils/UUID.h"
#include "zutils/Unknown.h"

namespace ZStudio {

// A list of the host's menu or tool-bar items, with lists inside it.
class UIItemList : public ZUtils::Unknown {
public:
    Z_INTERFACE(UIItemList, ZUtils::Unknown, "{7D9B9095-E813-4A2A-8034-38BCDB9FD627}");
    // The list inside at the index, with a reference; kFailure (out null) when there is none.
    virtual ZUtils::Result getSubList(uint32_t index, UIItemList** out) = 0;
    // Adds a command (held) with the host's two options.
    virtual ZUtils::Result addItem(ZUtils::Unknown* command, int32_t first, int32_t second) = 0;
};

// The kind of element that holds the viewport tools' commands.
inline constexpr int32_t kToolBarKind = 2;

class UIBuilder : public ZUtils::Unknown {
public:
    Z_INTERFACE(UIBuilder, ZUtils::Unknown, "{B7106466-7137-11D8-80D0-000D6104A52E}");
    virtual ZUtils::Result buildUI(int32_t kind, UIItemList* target, bool flag) = 0;
};

} // namespace ZStudio
