// The base of the create tools (CreateTools.h): a viewport tool, an on/off command
// (style 0, command flag 1) and an event handler. A click in a view creates the
// object through the host's create command (createObject); the tool then puts itself
// away. What the tool adds to the created object (its container, its place) is one
// undo step with the creation. A node that its parent transform places (a light, a
// sound) gets a new transform at the point as its parent.
#pragma once

#include <stdint.h>

#include "zmath/Vector.h"
#include "zscene/Node.h"
#include "zsdescriptions/HostServices.h"
#include "zsdescriptions/HostViews.h"
#include "zsframework/Actions.h"
#include "zsframework/CommandBases.h"
#include "zsframework/EntryKey.h"
#include "zutils/Ptr.h"
#include "zutils/UUID.h"

namespace ZStudio {

class CreateToolImplBase : public ToolCommandBase<Tool, EventHandler> {
public:
    // `key`: the command key ("zstudio:scene:light.create"), also the icon's name.
    CreateToolImplBase(const char* key, const char* text, const char* tip);

    // Makes the tool current (or puts it away), or, with a view and a position in the
    // context (kViewField, kPositionField), creates there at once.
    ZUtils::Result onExecute(ZMessage::Message* context) override;
    int32_t handleEvent(int32_t kind, ZUtils::Unknown* event) override;

    // A click creates, the second button puts the tool away; every event is marked handled.
    void handleToolEvent(ViewportEvent* event);
    // Creates in the view (a ViewportHolder's 3D view) at the position.
    void createAt(ZUtils::Unknown* view, const ZMath::Vec2<int32_t>& position);
    virtual void createObject(ZScene::Container* container, const ZMath::Vec3<float>& point) = 0;

protected:
    // Runs the host's create command for the class in one undo step with the new
    // object's placing into the container at the point; the new object's entry, or null
    // when nothing was made.
    ZUtils::Ptr<Entry> createInContainer(const ZUtils::UUID& classId, ZScene::Container* container,
                                         const ZMath::Vec3<float>& point);

private:
    // The entry the host's create command made for the class, or null.
    static ZUtils::Ptr<Entry> runCreate(const ZUtils::UUID& classId, ZScene::Container* container,
                                        const ZMath::Vec3<float>& point);

    ZUtils::Result putAway();
};

// The tool that creates objects of the engine class C, reached through interface I.
template <class I, class C>
class CreateToolImpl : public CreateToolImplBase {
public:
    using CreateToolImplBase::CreateToolImplBase;
    void createObject(ZScene::Container* container, const ZMath::Vec3<float>& point) override
    {
        ZUtils::Ptr<Entry> entry = createInContainer(C::kCLSID, container, point);
        ZUtils::Ptr<I> created;
        if (entry)
            entry->getObject(I::kIID, created.putVoid());
    }
};

// Makes one node the parent of another (the source of its world-matrix input); undo
// gives the child its former parent again. Both are reached through their entries'
// keys, so that the step is stored in the project archive (version 1: the child's
// key, the parent's key, the former parent's key and the names and slots of the
// attribute the child read from it) and undone after the database is opened again.
// A former parent without an entry makes the step one that is not stored.
class SetParentAction final : public StoredActionBase<> {
public:
    static constexpr uint32_t kVersion = 1;

    // Empty, to be read from the archive.
    SetParentAction();
    SetParentAction(Entry* child, Entry* parent);
    ZUtils::Result undo() override;
    ZUtils::Result redo() override;
    // kFailure (not storable) while the former parent has no entry.
    ZUtils::Result getPersistInfo(ZUtils::UUID* classId, uint32_t* version) override;
    ZUtils::Result persistFields(ZIO::Codec* archive, uint32_t version) override;

private:
    EntryKey mChild;
    EntryKey mParent;
    // The former parent: held while done in this session, named by its key for the
    // archive.
    ZUtils::Ptr<ZScene::Node> mBefore;
    EntryKey mBeforeKey;
    uint32_t mBeforeId = 0;
    uint32_t mBeforeSlot = 0;
};

// Puts a created node into a container (unless it is in one already) and at a point
// (a transform's position); undo takes it out again. The node and the container are
// reached through their entries' keys at each call, so that the step is stored in the
// project archive (version 1: the node's key, the container's key, the point, the
// former position and whether the node was put into the container) and undone after
// the database is opened again. A container without an entry is held instead, and
// makes the step one that is not stored.
class PlaceNodeAction final : public StoredActionBase<> {
public:
    static constexpr uint32_t kVersion = 1;

    // Empty, to be read from the archive.
    PlaceNodeAction();
    PlaceNodeAction(Entry* entry, ZScene::Container* container, const ZMath::Vec3<float>& point);
    ZUtils::Result undo() override;
    ZUtils::Result redo() override;
    // kFailure (not storable) for a container without an entry.
    ZUtils::Result getPersistInfo(ZUtils::UUID* classId, uint32_t* version) override;
    ZUtils::Result persistFields(ZIO::Codec* archive, uint32_t version) override;

private:
    // The container the node goes into; null when it cannot be found.
    ZUtils::Ptr<ZScene::Container> container();

    EntryKey mNode;
    EntryKey mContainerKey;
    // Held only for a container without an entry.
    ZUtils::Ptr<ZScene::Container> mContainer;
    ZMath::Vec3<float> mPoint{};
    ZMath::Vec3<float> mBefore{};
    bool mAdded = false;
};

} // namespace ZStudio
