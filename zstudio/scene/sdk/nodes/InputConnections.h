// Binding a node's input (an attribute id and slot, the parent transform 0x30004 among
// them) to an attribute of a source node, or clearing it, as one undo step from every
// place of the editors (the Node page's inputs list and its New Input button). A
// connection names its nodes by entry keys; applying it refuses a source that is the
// node or depends on it (an input cycle), pulls the node with its dependants into the
// source's container, tells the host that the node's inputs changed, and records a
// ChangeInputActionImpl that undo and redo apply again. A node given another parent
// transform keeps its place in the world; the action keeps the node's local placement
// from before and after the change, which undo and redo put back exactly. The action
// is stored in the project archive as version 2 (version 1, without the placements,
// is read too).
#pragma once

#include <stdint.h>

#include <string>

#include "zmath/Quat.h"
#include "zmath/Vector.h"
#include "zsdescriptions/HostCommands.h"
#include "zsframework/Actions.h"
#include "zsframework/CommandBases.h"
#include "zsframework/EntryKey.h"
#include "zsscene/NodeEditor.h"
#include "zutils/UUID.h"

namespace ZStudio::StdObjNodeHelpers {

struct InputConnection {
    EntryKey target;
    // 0: a new input, chosen in the New Input dialog when the connection is applied.
    uint32_t inputId = 0;
    uint32_t inputSlot = 0;
    // An empty key: no source (the input is cleared).
    EntryKey source;
    uint32_t sourceId = 0;
    uint32_t sourceSlot = 0;
};

// The display text of one half of a connection: with `withName` the key's name and a
// blank, then "<new input>" for id 0, else the attribute's name ("World Matrix[0]").
std::string inputText(EntryKey& key, uint32_t id, uint32_t slot, bool withName);

// 0 when bound (or already bound so), kFailure when refused (no node, an input cycle,
// the New Input dialog cancelled), or the node's failure. Without `record` the change
// makes no undo step of its own (an enclosing action undoes it).
ZUtils::Result applyConnection(InputConnection connection, bool record = true);

class ChangeInputActionImpl final : public StoredActionBase<> {
public:
    static constexpr uint32_t kVersion = 3;
    // A node's local position and orientation, where it has them.
    struct Placement {
        bool held = false;
        ZMath::Vec3<float> position{0.0f};
        ZMath::Quat4f orientation{0.0f};
        // Reads the node's writable position and orientation; `held` when it has them.
        void read(Entry* entry);
        // Puts them back on the node when they were read.
        void write(Entry* entry) const;
    };

    // Made empty to be read from the project archive.
    ChangeInputActionImpl();
    ChangeInputActionImpl(const InputConnection& connection, Entry* oldSource, uint32_t oldId, uint32_t oldSlot);

    const char* getDescription() override { return mDescription.c_str(); }
    // The node's placement once the change is made (taken after the binding).
    void keepPlacementAfter();
    ZUtils::Result undo() override;
    ZUtils::Result redo() override;
    // Versions 1 to 3 are read.
    ZUtils::Result persistFields(ZIO::Codec* archive, uint32_t version) override;

    // Whether the node is stored in a database (an action over unstored nodes cannot
    // be kept in the project).
    bool keeps() const { return mKeep; }

private:
    void describe();
    // Puts the node, with the nodes that depend on it, into the container the key names
    // (none: out of any): a binding that moved it into its source's container does not
    // move it back by itself.
    void returnToContainer(EntryKey& container);

    bool mKeep = true;
    InputConnection mConnection;
    EntryKey mOldSource;
    uint32_t mOldId = 0;
    uint32_t mOldSlot = 0;
    Placement mBefore;
    Placement mAfter;
    // The node's container before and after the change (version 3).
    EntryKey mContainerBefore;
    EntryKey mContainerAfter;
    std::string mDescription;
};

// "Modify the input of the Node": applies its connection.
class ChangeInputCmdImpl final : public CommandBase<> {
public:
    explicit ChangeInputCmdImpl(InputConnection connection);
    ZUtils::Result onExecute(ZMessage::Message* context) override;
    const InputConnection& connection() const { return mConnection; }

private:
    InputConnection mConnection;
};

// Runs a ChangeInputCmdImpl of the connection through the host's command executor;
// the command's result (kFailure without an executor).
ZUtils::Result runChangeInput(const InputConnection& connection);

} // namespace ZStudio::StdObjNodeHelpers
