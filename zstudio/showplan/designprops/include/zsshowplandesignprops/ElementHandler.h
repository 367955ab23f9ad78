// Structural edits of plan elements, as the editing tools make them: the element
// editing service (created by kElementHandlerClass) reparents an element into another
// group, takes it out of its group, deletes it with what is attached to it, and
// removes or renames a connector. Every edit is one named step of the editor host's
// undo history (a compound action holding the service's actions); a refused entry (none,
// read-only, not an element) answers 0x80000003 and changes nothing.
//
// The commands of the element pages run the service from a command context
// (kCommandContextMessage) whose fields carry, by id: kElementArg the element (an entry
// or the element), kGroupArg the target group, kPointArg a connector's point id,
// kConnectorArg the connector, kNameArg a new connector name (a host text value).
#pragma once

#include <stdint.h>

#include "zsdescriptions/HostEntries.h"
#include "zutils/Result.h"
#include "zutils/String.h"
#include "zutils/UUID.h"
#include "zutils/Unknown.h"

namespace ZStudio {
class Entry;
class ObjectList;
} // namespace ZStudio

namespace ZShowPlan {

class Connector;
class Element;
class ElementGroup;

class ElementHandler : public ZUtils::Unknown {
public:
    Z_INTERFACE(ElementHandler, ZUtils::Unknown, "{4893D7C1-A854-11DA-8CCC-00FFC29517CE}");
    // A connector name of the element that no connector of it has yet: the base ("NewTag"
    // when empty) or the base followed by the first free number from 1. Empty without an
    // element.
    virtual ZUtils::String makeUniqueConnectorName(Element* element, const char* base) = 0;
    // The innermost element that holds every listed element (an element holds itself);
    // 0 with it in `out`, 1 when there is none. Entries of no element are skipped.
    virtual ZUtils::Result findCommonAncestor(ZStudio::ObjectList* entries, Element** out) = 0;
    // Whether the listed entries can go into a new group: at least two elements, none
    // inside another listed one, and a common ancestor.
    virtual bool canGroup(ZStudio::ObjectList* entries) = 0;
    // Whether the element may move into the group: the group takes it and is neither the
    // element itself nor inside it.
    virtual bool canReparent(Element* element, ElementGroup* group) = 0;
    // Moves the element of the entry into the group of the other entry: "Reparent
    // Element" (out of the old group, into the new one); nothing when it is there already.
    virtual ZUtils::Result reparent(ZStudio::Entry* entry, ZStudio::Entry* group) = 0;
    // Moves the element into the group that holds its group: "Remove from Group";
    // nothing (0) when its group lies in no other group.
    virtual ZUtils::Result ungroup(ZStudio::Entry* entry) = 0;
    // "Delete element: <name>": the members of a group first, the connections of every
    // connector, the element out of its group, then the host's delete command.
    virtual ZUtils::Result deleteElement(ZStudio::Entry* entry) = 0;
    // "Remove Connector": its connections first, then the connector.
    virtual ZUtils::Result removeConnector(Connector* connector) = 0;
    // "Rename connector" to a name unique on its element; without a name the user is
    // asked ("Rename Connector"; cancelling answers 0x80000000). The same name records
    // nothing; a rename the connector refuses answers its failure and records nothing.
    virtual ZUtils::Result renameConnector(Connector* connector, const char* name) = 0;
};

inline constexpr ZUtils::UUID kElementHandlerClass = ZUtils::UUID::literal("{4893D7C2-A854-11DA-8CCC-00FFC29517CE}");

// The undoable actions of the service (made empty by their factories).
inline constexpr ZUtils::UUID kReparentActionClass = ZUtils::UUID::literal("{0DA4A733-51D8-11DA-8002-000EA6B57523}");
inline constexpr ZUtils::UUID kRenameCtorActionClass = ZUtils::UUID::literal("{E9B9AC79-6A55-11DA-8CCC-00FFC29517CE}");
inline constexpr ZUtils::UUID kRemoveCtorActionClass = ZUtils::UUID::literal("{E9B9AC7A-6A55-11DA-8CCC-00FFC29517CE}");

// The element commands.
inline constexpr ZUtils::UUID kUngroupCmdClass = ZUtils::UUID::literal("{C7035C81-6670-11DA-8CCC-00FFC29517CE}");
inline constexpr ZUtils::UUID kReparentCmdClass = ZUtils::UUID::literal("{C7035C86-6670-11DA-8CCC-00FFC29517CE}");
inline constexpr ZUtils::UUID kRemoveElementCmdClass = ZUtils::UUID::literal("{C7035C90-6670-11DA-8CCC-00FFC29517CE}");
inline constexpr ZUtils::UUID kRemoveConnectorCmdClass =
    ZUtils::UUID::literal("{E9B9AC82-6A55-11DA-8CCC-00FFC29517CE}");
inline constexpr ZUtils::UUID kRenameConnectorCmdClass =
    ZUtils::UUID::literal("{E9B9AC78-6A55-11DA-8CCC-00FFC29517CE}");

// The host's command that deletes the object of the entry in kEntryField.
inline constexpr ZUtils::UUID kHostDeleteCommand = ZStudio::kDeleteObjectCommand;

// Field ids of the element commands' contexts.
inline constexpr uint32_t kElementArg = 0;
inline constexpr uint32_t kGroupArg = 1;
inline constexpr uint32_t kPointArg = 2;
inline constexpr uint32_t kConnectorArg = 3;
inline constexpr uint32_t kNameArg = 4;

} // namespace ZShowPlan
