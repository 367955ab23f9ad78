// The commands a scene object's context menu offers for its node: "Zoom" (the host's
// commands that bring it into the active or every view), "Set As Origin", which makes
// the object the host's origin (the frame the transform pages measure from), or clears
// the origin when the object already is it (an on/off entry, checked in the menu of
// the origin), and "Connect" or "Disconnect" (its inputs and the selected objects',
// ConnectMenu.h). The command takes its entry from the context (kEntryField), so the
// host's Commands menu runs it on the selection.
#pragma once

#include "zsframework/CommandBases.h"
#include "zsscene/NodeEditor.h"

namespace ZStudio::StdObjNodeHelpers {

class SetOriginCmdImpl final : public ToggleCommandBase<> {
public:
    SetOriginCmdImpl();
    // Checked when the entry is the host's origin now.
    void takeStateOf(Entry* entry);
    // The origin service's result; kFailure without an entry in the context.
    ZUtils::Result onExecute(ZMessage::Message* context) override;
};

// Adds the node's commands for the entry to its context menu (nothing without one).
ZUtils::Result addNodeContextCommands(Entry* entry, ContextMenu* menu);

} // namespace ZStudio::StdObjNodeHelpers
