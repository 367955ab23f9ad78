// The editor objects of ZScene::Node, the interface of every scene-graph object: the
// node's scene handler ("Node"), which builds the "Node" page shown beside every
// scene object's own page (the node's container, which the user may change, and its
// box in world coordinates, refreshed whenever a viewport's view changes), gives a
// non-transform node's parent transform as the object it refers to, and offers the
// name and value description of the node's local box attribute (0x3000F) to the
// scene object manager; and the interface description of ZScene::Node, whose class
// id is name-based. The page's "Inputs" row lists the node's inputs and rebinds them,
// each change one stored undo step; deleting a node clears its bindings and
// re-parenting it binds it to its new parent, both undoable. The host message that a
// node's inputs or container changed is kInputsChangedMessage (zsdescriptions/Controls.h).
#pragma once

#include <stdint.h>

#include "zutils/UUID.h"

namespace ZStudio {

// The keys of the page's values (the names of their widgets in the host).
inline constexpr const char* kNodeContainerKey = "zstudio:scene:NodeContainer";
inline constexpr const char* kNodeWorldBoxKey = "zstudio:scene:NodeWorldBox";
inline constexpr const char* kNodeBoxKey = "zstudio:scene:NodeBox";

// The tool service's message that a viewport's view changed.
inline constexpr uint32_t kViewChangedMessage = 0x50045;
// Class descriptions with this flag keep their objects' container and inputs fixed.
inline constexpr uint32_t kFixedContainerFlag = 0x4;

// The stored undo steps of the node's inputs: a binding changed (version 1), a
// deleted node cleared (version 2).
inline constexpr ZUtils::UUID kChangeInputActionClass = ZUtils::UUID::literal("{9659D430-EA8D-11DC-A3E9-00FFF7E4FA55}");
inline constexpr ZUtils::UUID kDeleteNodeActionClass = ZUtils::UUID::literal("{D67C1440-49A2-11DC-AB63-0010C64F1AAE}");

// The command that makes a node's entry the host's origin, or clears the origin.
inline constexpr ZUtils::UUID kSetOriginCommandClass = ZUtils::UUID::literal("{28D5C2B0-ED12-496C-B03C-C8F12079D014}");

inline constexpr ZUtils::UUID kNodeHandlerClass = ZUtils::UUID::literal("{3C1F9731-4D02-11D8-80D0-000D6104A52E}");

} // namespace ZStudio
