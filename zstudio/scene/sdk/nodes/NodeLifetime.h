// What happens to a node's bindings when its entry is deleted or re-parented in the
// host. Deleting clears the node (DeleteActionImpl: every input unbound, the node
// taken out of its container) as one undo step that puts it back with its bindings;
// the action is stored in the project archive as version 2 (the recorded inputs, the
// container, then the node; version 1, without the container and the node, is still
// read). Putting a node under another binds its parent input to
// the new parent's world matrix; taking it away unbinds every input fed by that
// parent (the host's re-parenting action undoes both). A node dragged onto another in
// the host's tree is placed by it.
#pragma once

#include <stdint.h>

#include <vector>

#include "zmessage/Message.h"
#include "zsdescriptions/HostEntries.h"
#include "zsframework/Actions.h"
#include "zsframework/EntryKey.h"
#include "zutils/UUID.h"

namespace ZStudio::StdObjNodeHelpers {

class DeleteActionImpl final : public StoredActionBase<> {
public:
    static constexpr uint32_t kVersion = 3;

    struct Input {
        static constexpr uint32_t kVersion = 2;
        EntryKey source;
        uint32_t inputId = 0;
        uint32_t inputSlot = 0;
        uint32_t sourceId = 0;
        uint32_t sourceSlot = 0;
        ZUtils::Result persist(const char* group, ZIO::Codec* archive);
    };

    // Made empty to be read from the project archive.
    DeleteActionImpl();
    explicit DeleteActionImpl(Entry* node);

    // Rebinds the recorded inputs and puts the node back into its container when it
    // has none now, at the place in the container's node list it had.
    ZUtils::Result undo() override;
    // Records and unbinds the inputs and takes the node out of its container.
    ZUtils::Result redo() override;
    ZUtils::Result persistFields(ZIO::Codec* archive, uint32_t version) override;

    const std::vector<Input>& inputs() const { return mInputs; }

private:
    EntryKey mNode;
    EntryKey mContainer;
    // The node's index in its container's node list (version 3); none: the end.
    uint32_t mPlace = kNoPlace;
    std::vector<Input> mInputs;

    static constexpr uint32_t kNoPlace = 0xFFFFFFFFu;
};

// The delete action for the entry: for a node in a container that is not its root, or
// one with a bound input; null otherwise.
ZUtils::Ptr<DeleteActionImpl> makeDeleteAction(Entry* entry);
// The node handler's lifetime hook: a deletion notice (kEntryNoticeMessage with
// kEntryDeletingFlag) clears the node as one undo step. 0.
ZUtils::Result nodeLifetime(Entry* entry, ZMessage::Message* message);
// The node handler's re-parenting: 0, kFailure without a parent node (or a parent
// without a world matrix to attach to), or the binding's result.
ZUtils::Result reparentNode(bool add, Entry* parent, Entry* child);
// The node handler's drop hook: one scene object dragged in the host's tree (a "move"
// from the tree, or a "link") onto a node that has a world matrix is placed by it, as
// one undo step. 0 when taken (or, `perform` false, when it would be), kInvalidData for
// the node itself or one whose inputs are fixed, kFailure for any other drop.
ZUtils::Result dropOnNode(Entry* target, bool perform, const char* sourceKind, const char* destinationKind,
                          ZUtils::Unknown* data, const char* operation);

} // namespace ZStudio::StdObjNodeHelpers
