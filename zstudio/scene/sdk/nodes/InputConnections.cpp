/*
 * Binds a node's input to another node's attribute, or to nothing, and makes the change an
 * undoable step. A command hands its connection to apply(), which settles the input, refuses
 * cycles and calls bind() for the change itself. The action is built before bind() and completed
 * after it, because it reads the node's placement and container from the scene at both moments.
 * Undo and redo go through apply() again as a replay, then put back the recorded container and
 * placement, in that order.
 */
#include "InputConnections.h"

#include <algorithm>

#include "NodeContainerChange.h"
#include "NodeEntries.h"
#include "zio/Persistent.h"
#include "zscene/ContainerOf.h"
#include "zscene/Node.h"
#include "zscene/Transform.h"
#include "zsdescriptions/Controls.h"
#include "zsdescriptions/HostQueries.h"
#include "zsdescriptions/HostServices.h"
#include "zsdescriptions/SceneMgr.h"
#include "zsframework/AttributeNames.h"
#include "zsframework/EditorHelpers.h"
#include "zsframework/EditorHost.h"
#include "zsframework/EntryListHandler.h"
#include "zsframework/ErrorReport.h"
#include "zsframework/NewInputDialog.h"
#include "zsframework/PluginRegistration.h"
#include "zsframework/Subscriptions.h"
#include "zshell/Attribute.h"
#include "zsscene/NodeEditor.h"
#include "zutils/ClassFactory.h"
#include "zutils/Identity.h"

namespace ZStudio::StdObjNodeHelpers {

namespace {

using ZScene::Node;

constexpr const char* kInputConnectionsSource = "zstudio/scene/sdk/nodes/InputConnections.cpp";

// The entry the key names (looked up, not made); null for an empty key.
ZUtils::Ptr<Entry> entryOf(EntryKey& key, uint32_t flags = 0)
{
    ZUtils::Ptr<Entry> entry;
    // A failed lookup gives null just as an empty key does.
    if (key.objectId() == 0 || ZUtils::failed(key.getEntry(flags, entry.put())))
        entry.reset();
    return entry;
}

// The placement of a node whose parent transform changes: its position and orientation
// attributes (those that can be written) and its world matrix before the change.
struct KeptPlacement {
    ZUtils::Ptr<ZShell::Attribute> position;
    ZUtils::Ptr<ZShell::Attribute> orientation;
    ZMath::Matrix4f world;
    // True only when a world matrix was found and at least one of the two attributes can be
    // written; otherwise there is nothing to restore.
    bool kept = false;
};

// Looks at slot 0 only. Missing and read-only attributes both come back as null, so callers need
// just one test before writing.
ZUtils::Ptr<ZShell::Attribute> writableAttribute(ZShell::AttributeProvider* provider, uint32_t id)
{
    ZUtils::Ptr<ZShell::Attribute> attribute;
    if (ZUtils::failed(provider->getAttribute(id, 0, attribute.put())) || !attribute || attribute->isReadOnly())
        attribute.reset();
    return attribute;
}

KeptPlacement keepPlacement(Node* node)
{
    KeptPlacement kept;
    ZUtils::Ptr<ZShell::AttributeProvider> provider;
    const ZMath::Matrix4f* world = nullptr;
    if (ZUtils::failed(provider.query(node)) || !(world = findTransformMatrix(node)))
        return kept;
    kept.position = writableAttribute(provider.get(), ZScene::kAttrPosition);
    kept.orientation = writableAttribute(provider.get(), ZScene::kAttrOrientation);
    // Copied by value, because the matrix behind the pointer can change as soon as the input is
    // set.
    kept.world = *world;
    kept.kept = kept.position || kept.orientation;
    return kept;
}

// Places the node under its new parent transform where it stood before: its local
// placement becomes the kept world matrix taken out of the new parent's (the identity
// for no parent, or for one whose matrix cannot be inverted).
void restorePlacement(const KeptPlacement& kept, Node* newParent)
{
    ZMath::Matrix4f parentInverse = ZMath::Matrix4f::identity;
    const ZMath::Matrix4f* parent = newParent ? findTransformMatrix(newParent) : nullptr;
    if (parent) {
        // A singular matrix (a parent scaled to nothing) leaves the identity.
        const ZMath::Vec3<float> x = (*parent)[0].xyz(), y = (*parent)[1].xyz(), z = (*parent)[2].xyz();
        // The triple product of the axes is the determinant of the 3x3 part. With x = (1,0,0), y =
        // (0,1,0) and z = (0,0,0) it is 0 and there is no inverse to take.
        if (ZMath::dot(x, ZMath::cross(y, z)) != 0.0f)
            parentInverse.invert(*parent);
    }
    ZMath::Matrix4f local;
    // World is local times parent, so local is world times the parent's inverse. A node kept at
    // (5,0,0) under an unrotated, unscaled parent at (2,0,0) gets the local position (3,0,0).
    local.product(kept.world, parentInverse);
    if (kept.position)
        kept.position->setVec3f(local.position());
    if (kept.orientation)
        kept.orientation->setQuat4f(ZMath::Quat4f(local, true));
}

// Binds the input and keeps the host in step: the node's entry is detached from the old
// source's entry and attached to the new one's, the node follows its new source into
// the source's container (unless an undo or redo replays the step, which records that
// move itself) and the host hears that the node's inputs changed.
ZUtils::Result bind(Entry* target, Node* node, InputConnection& c, Node* source, bool replaying, Node* oldSource)
{
    // A node given another parent transform (or none) stays where it stands.
    KeptPlacement kept;
    // Has to run before setInput, while the node still stands under its old parent. Other inputs
    // do not change the parent transform, and with no source on either side there is no parent to
    // leave or join.
    if (c.inputId == ZScene::kAttrWorldMatrix && (oldSource || source))
        kept = keepPlacement(node);
    const ZUtils::Result result = node->setInput(c.inputId, c.inputSlot, source, c.sourceId, c.sourceSlot);
    if (ZUtils::failed(result)) {
        reportError(ErrorLocation(nullptr, kInputConnectionsSource, __LINE__, ZUtils::kLogError), studioLogCategory(),
                    "Failed to set %s's input", entryDisplayName(target).c_str());
        return result;
    }
    if (kept.kept)
        restorePlacement(kept, source);
    // Detaching comes before attaching, so that a change between two attributes of the same source
    // still ends with the node attached to it.
    if (ZUtils::Ptr<Entry> oldEntry = findObjectEntry(oldSource); oldEntry && target)
        target->detachFrom(oldEntry.get());
    if (ZUtils::Ptr<Entry> sourceEntry = findObjectEntry(source); sourceEntry && target)
        target->attachTo(sourceEntry.get(), 1, 2);
    ZUtils::Ptr<ZScene::Container> current, wanted;
    node->getContainer(current.put());
    // Disconnecting gives no source to follow, so the node then stays in its container. In a
    // replay returnToContainer does the moving from the recorded keys.
    if (!replaying && source && ZUtils::succeeded(findNodeContainer(source, &wanted)) && wanted &&
        wanted.get() != current.get()) {
        // The node does not move alone: collectNodesToMove gathers the nodes that go with it, the
        // same set that apply() checks for cycles.
        NodeSet set;
        collectNodesToMove(current.get(), node, set);
        moveNodesToContainer(set, wanted.get());
    }
    // Sent last, so that a listener finds the new source, placement and container already in
    // place.
    if (ZUtils::Ptr<EntryManager> entries = createHostService<EntryManager>(kEntryManagerClass))
        entries->notifyEntry(kInputsChangedMessage, target, nullptr);
    return result;
}

// Applies the connection; an undo or redo (`replaying`) records nothing and checks no
// cycle (the step was checked when it was made).
ZUtils::Result apply(InputConnection c, bool replaying)
{
    ZUtils::Ptr<Entry> target = entryOf(c.target);
    // An id of 0 stands for an input yet to be chosen. The choice goes into this function's own
    // copy, so a menu command run again asks again, while the action made below records the chosen
    // id and its redo does not ask. Cancelling fails before anything has changed.
    if (c.inputId == 0) {
        NewInputDlgImpl dialog(target.get(), nullptr, "NewInputDlg", true);
        if (dialog.exec() != QDialog::Accepted)
            return ZUtils::kFailure;
        c.inputId = dialog.nameId();
        c.inputSlot = dialog.slot();
        if (c.inputId == 0)
            return ZUtils::kFailure;
    }
    ZUtils::Ptr<ActionManager> actions = createHostService<ActionManager>(kActionManagerClass);
    ZUtils::Ptr<Node> node = nodeOf(target.get());
    if (!node)
        return ZUtils::kFailure;
    // The host may itself be in the middle of an undo or redo when a connection arrives through
    // applyConnection; that counts as a replay too.
    replaying = replaying || (actions && actions->isReplaying());
    ZUtils::Ptr<Node> oldSource;
    uint32_t oldId = 0, oldSlot = 0;
    // An input that cannot be read is treated as unbound.
    if (ZUtils::failed(node->getInput(c.inputId, c.inputSlot, oldSource.put(), &oldId, &oldSlot)))
        oldSource.reset();
    ZUtils::Ptr<Entry> sourceEntry = entryOf(c.source);
    ZUtils::Ptr<Node> source = nodeOf(sourceEntry.get());
    // Id and slot matter only when there is a source: two empty sources are equal whatever their
    // numbers. The same source with id 3 but slot 1 instead of 0 is a change.
    const bool unchanged =
        source.get() == oldSource.get() && (!source || (oldId == c.sourceId && oldSlot == c.sourceSlot));
    if (!replaying && source) {
        NodeSet set;
        ZUtils::Ptr<ZScene::Container> container;
        node->getContainer(container.put());
        collectNodesToMove(container.get(), node.get(), set);
        // The source is refused if it is among the nodes that would move along with this one, or
        // if it already depends on this node. For B fed by A, making B a source of A is turned
        // down.
        const bool cycle = std::any_of(set.begin(), set.end(),
                                       [&](const ZUtils::Ptr<Node>& moved) { return moved.get() == source.get(); }) ||
                           dependsOn(source.get(), node.get());
        if (cycle) {
            reportError(ErrorLocation(nullptr, kInputConnectionsSource, __LINE__, ZUtils::kLogWarning),
                        studioLogCategory(), "Cannot use %s as an input for %s, it would create an input cycle",
                        entryDisplayName(sourceEntry.get()).c_str(), entryDisplayName(target.get()).c_str());
            return ZUtils::kFailure;
        }
    }
    // Returns success without adding an action, so the undo history gets no step that does
    // nothing. In a replay this success also lets undo() and redo() go on to the container and
    // placement.
    if (unchanged) {
        if (ZUtils::Ptr<EntryManager> entries = createHostService<EntryManager>(kEntryManagerClass))
            entries->notifyEntry(kInputsChangedMessage, target.get(), nullptr);
        return ZUtils::kSuccess;
    }
    // Without an action manager the change is still made, but not recorded.
    if (replaying || !actions)
        return bind(target.get(), node.get(), c, source.get(), replaying, oldSource.get());
    // The action refers to the old source by entry. If none is found, the old source stays empty
    // and undo leaves the input unbound.
    ZUtils::Ptr<EntryManager> entries = createHostService<EntryManager>(kEntryManagerClass);
    ZUtils::Ptr<Entry> oldEntry;
    if (!oldSource || !entries || ZUtils::failed(entries->findEntry(oldSource.get(), oldEntry.put())))
        oldEntry.reset();
    // Must be made before bind(): its constructor reads the placement and container that undo goes
    // back to.
    ZUtils::Ptr<ChangeInputActionImpl> action = ZUtils::make<ChangeInputActionImpl>(c, oldEntry.get(), oldId, oldSlot);
    const ZUtils::Result result = bind(target.get(), node.get(), c, source.get(), false, oldSource.get());
    // A failed bind adds no step. The state after the change is read here, once bind() has
    // finished moving and placing the node.
    if (ZUtils::succeeded(result) && action) {
        action->keepPlacementAfter();
        actions->addAction(action.get());
    }
    return result;
}

} // namespace

// Gives the name and slot, such as "Radius[0]", or "Sphere Radius[0]" with the object's name in
// front. An id of 0 has no slot and gives "<new input>". Where the attribute has no description or
// an empty name, the symbol's name is used. ConnectMenuBuilder uses these texts as map keys, so a
// change here also changes which items count as equal.
std::string inputText(EntryKey& key, uint32_t id, uint32_t slot, bool withName)
{
    std::string text;
    if (withName)
        text = std::string(key.nameText()) + " ";
    if (id == 0)
        return text + "<new input>";
    ZUtils::Ptr<Entry> entry = entryOf(key);
    ZUtils::Ptr<SceneMgr> scenes(kSceneMgrClass);
    ZUtils::Ptr<AttrDesc> description;
    uint32_t asked = id;
    if (scenes && ZUtils::succeeded(scenes->getAttrDesc(entry.get(), asked, description.put())) && description &&
        description->getName() && *description->getName())
        text += description->getName();
    else {
        ZUtils::String name;
        text += appendSymbolName(id, name);
    }
    return text + "[" + std::to_string(slot) + "]";
}

ZUtils::Result applyConnection(InputConnection connection, bool record)
{
    return apply(std::move(connection), !record);
}

// All or nothing, unlike keepPlacement: held becomes true only if both attributes are writable and
// both were read. The values may be partly filled when it is false, so held has to be tested
// first.
void ChangeInputActionImpl::Placement::read(Entry* entry)
{
    held = false;
    ZUtils::Ptr<ZShell::AttributeProvider> provider;
    ZUtils::Ptr<Node> node = nodeOf(entry);
    if (!node || ZUtils::failed(provider.query(node.get())))
        return;
    ZUtils::Ptr<ZShell::Attribute> at = writableAttribute(provider.get(), ZScene::kAttrPosition);
    ZUtils::Ptr<ZShell::Attribute> turn = writableAttribute(provider.get(), ZScene::kAttrOrientation);
    held = at && turn && ZUtils::succeeded(at->getVec3f(position)) && ZUtils::succeeded(turn->getQuat4f(orientation));
}

void ChangeInputActionImpl::Placement::write(Entry* entry) const
{
    ZUtils::Ptr<ZShell::AttributeProvider> provider;
    ZUtils::Ptr<Node> node = nodeOf(entry);
    if (!held || !node || ZUtils::failed(provider.query(node.get())))
        return;
    // Looked up again instead of being kept from read(), so an attribute that has since become
    // read-only or gone is skipped and the other is still written.
    if (ZUtils::Ptr<ZShell::Attribute> at = writableAttribute(provider.get(), ZScene::kAttrPosition))
        at->setVec3f(position);
    if (ZUtils::Ptr<ZShell::Attribute> turn = writableAttribute(provider.get(), ZScene::kAttrOrientation))
        turn->setQuat4f(orientation);
    if (ZUtils::Ptr<EntryManager> entries = createHostService<EntryManager>(kEntryManagerClass))
        entries->notifyEntry(kInputsChangedMessage, entry, nullptr);
}

// Starts without a connection, for a step whose fields persistFields then reads from an archive.
ChangeInputActionImpl::ChangeInputActionImpl() : StoredActionBase(kChangeInputActionClass, kVersion, "") {}

ChangeInputActionImpl::ChangeInputActionImpl(const InputConnection& connection, Entry* oldSource, uint32_t oldId,
                                             uint32_t oldSlot)
    : StoredActionBase(kChangeInputActionClass, kVersion, ""), mConnection(connection), mOldSource(oldSource),
      mOldId(oldId), mOldSlot(oldSlot)
{
    // Unlike the other lookups, this one passes kCreateMissingEntry, so that the target can be
    // given an entry if it has none.
    ZUtils::Ptr<Entry> target = entryOf(mConnection.target, kCreateMissingEntry);
    mKeep = stored(target.get());
    mBefore.read(target.get());
    mContainerBefore.set(findObjectEntry(ZScene::containerOf(nodeOf(target.get()).get()).get()).get());
    describe();
}

// Valid only after the change has been made; what it reads here is what redo() puts back.
void ChangeInputActionImpl::keepPlacementAfter()
{
    ZUtils::Ptr<Entry> target = entryOf(mConnection.target);
    mAfter.read(target.get());
    mContainerAfter.set(findObjectEntry(ZScene::containerOf(nodeOf(target.get()).get()).get()).get());
}

void ChangeInputActionImpl::returnToContainer(EntryKey& container)
{
    ZUtils::Ptr<Entry> target = entryOf(mConnection.target);
    ZUtils::Ptr<Node> node = nodeOf(target.get());
    ZUtils::Ptr<ZScene::Container> current = ZScene::containerOf(node.get());
    ZUtils::Ptr<ZScene::Container> wanted;
    // An empty key means that the node stood in no container, so wanted stays null and the nodes
    // are only taken out. A key that names a container which can no longer be reached stops here,
    // before any node is moved.
    if (container.objectId() != 0 && ZUtils::failed(container.getObject(ZScene::Container::kIID, wanted.putVoid())))
        return;
    ZUtils::Ptr<ObjectService> objects = createObjectService();
    if (!node || !objects || ZUtils::sameObject(current.get(), wanted.get()))
        return;
    NodeSet set;
    collectNodesToMove(current.get(), node.get(), set);
    // Nodes leave in the reverse of the collected order and enter in that order: A, B, C leave as
    // C, B, A and enter as A, B, C. A node that still has a container after the first pass is left
    // out of the second.
    if (ZUtils::Ptr<Entry> currentEntry = findObjectEntry(current.get()))
        for (auto moved = set.rbegin(); moved != set.rend(); ++moved)
            if (ZUtils::Ptr<Entry> entry = findObjectEntry(moved->get()))
                objects->moveEntry(0, entry.get(), currentEntry.get());
    if (ZUtils::Ptr<Entry> wantedEntry = findObjectEntry(wanted.get()))
        for (const ZUtils::Ptr<Node>& moved : set)
            if (ZUtils::Ptr<Entry> entry = findObjectEntry(moved.get()); entry && !ZScene::containerOf(moved.get()))
                objects->moveEntry(1, entry.get(), wantedEntry.get());
}

// The wording is fixed when the action is made and saved with it, so renaming an object later does
// not alter the step's text.
void ChangeInputActionImpl::describe()
{
    const bool connects = static_cast<bool>(entryOf(mConnection.source));
    mDescription = connects ? "Connect" : "Disconnect";
    mDescription += " " + inputText(mConnection.target, mConnection.inputId, mConnection.inputSlot, true) + " ";
    if (connects)
        mDescription +=
            " to " + inputText(mConnection.source, mConnection.sourceId, mConnection.sourceSlot, true) + " ";
}

ZUtils::Result ChangeInputActionImpl::undo()
{
    // The target input stays the same; only the source half is exchanged for the old one.
    InputConnection before = mConnection;
    before.source = mOldSource;
    before.sourceId = mOldId;
    before.sourceSlot = mOldSlot;
    const ZUtils::Result result = apply(before, true);
    if (ZUtils::succeeded(result)) {
        returnToContainer(mContainerBefore);
        // Written last, so that the recorded values replace the placement that bind() worked out
        // from matrices and the effects of the container move.
        mBefore.write(entryOf(mConnection.target).get());
    }
    return result;
}

// Mirrors undo() with the state read by keepPlacementAfter.
ZUtils::Result ChangeInputActionImpl::redo()
{
    const ZUtils::Result result = apply(mConnection, true);
    if (ZUtils::succeeded(result)) {
        returnToContainer(mContainerAfter);
        mAfter.write(entryOf(mConnection.target).get());
    }
    return result;
}

// Reads and writes through the same calls, so their order is the stored format. Version 1 holds
// the description and three connection halves, and later versions only append. After the first
// failure the remaining steps are skipped.
ZUtils::Result ChangeInputActionImpl::persistFields(ZIO::Codec* archive, uint32_t version)
{
    ZUtils::Result result = checkPersistVersion(archive, version, kVersion, 1);
    ZUtils::String description(mDescription.c_str());
    if (ZUtils::succeeded(result))
        result = persistString(archive, "description", description);
    struct Half {
        EntryKey* key;
        uint32_t* id;
        uint32_t* slot;
    };
    // All three halves are coded under the same names, so only their order tells target, new
    // source and old source apart.
    const Half halves[] = {{&mConnection.target, &mConnection.inputId, &mConnection.inputSlot},
                           {&mConnection.source, &mConnection.sourceId, &mConnection.sourceSlot},
                           {&mOldSource, &mOldId, &mOldSlot}};
    for (const Half& half : halves) {
        if (ZUtils::succeeded(result))
            result = half.key->persist("entry", archive);
        if (ZUtils::succeeded(result))
            result = archive->codeSymbol("symbol", half.id);
        if (ZUtils::succeeded(result))
            result = archive->codeUInt32("slot", half.slot);
    }
    // Version 2 adds the placements from before and after the change.
    for (Placement* placement : {&mBefore, &mAfter}) {
        if (version < 2 || ZUtils::failed(result))
            break;
        // The flag is stored as a byte; any value other than 0 reads back as true.
        uint8_t held = placement->held ? 1 : 0;
        result = archive->codeUInt8("placed", &held);
        placement->held = held != 0;
        if (ZUtils::succeeded(result))
            result = archive->codeVec3f("position", &placement->position);
        if (ZUtils::succeeded(result))
            result = archive->codeQuat4f("orientation", &placement->orientation);
    }
    // Version 3 adds the node's containers from before and after the change; an older
    // step leaves the node where undo finds it.
    if (ZUtils::succeeded(result) && version >= 3)
        result = mContainerBefore.persist("containerBefore", archive);
    if (ZUtils::succeeded(result) && version >= 3)
        result = mContainerAfter.persist("containerAfter", archive);
    // Taken over only when the whole step was read, so a failed read leaves the old text.
    if (ZUtils::succeeded(result) && archive->isReading())
        mDescription = description.utf8();
    return result;
}

ChangeInputCmdImpl::ChangeInputCmdImpl(InputConnection connection) : mConnection(std::move(connection))
{
    setText("Modify the input of the Node");
    setName("zstudio:scene:input.modify");
}

// Passes a copy, so the command keeps its connection unchanged and can be run more than once.
ZUtils::Result ChangeInputCmdImpl::onExecute(ZMessage::Message*)
{
    return applyConnection(mConnection);
}

// Goes through the host's executor instead of calling applyConnection, so the change runs as a
// command like one picked from the menu.
ZUtils::Result runChangeInput(const InputConnection& connection)
{
    ZUtils::Ptr<CommandExecutor> executor = createHostService<CommandExecutor>(kCommandExecutorClass);
    ZUtils::Ptr<ChangeInputCmdImpl> command = ZUtils::make<ChangeInputCmdImpl>(connection);
    if (!executor || !command)
        return ZUtils::kFailure;
    return executor->execute(command.get(), nullptr);
}

namespace {

// Registers the action under the same class id that its constructors give to StoredActionBase; the
// two have to agree for a saved step to be made again from its id.
const PluginNewEachTime<ChangeInputActionImpl> sChangeInputAction(kChangeInputActionClass,
                                                                  "ZStudio::StdObjNodeHelpers::ChangeInputActionImpl",
                                                                  "Change the input of a Node", "zsscene");

} // namespace

} // namespace ZStudio::StdObjNodeHelpers
