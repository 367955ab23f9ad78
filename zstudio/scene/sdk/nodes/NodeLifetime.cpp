/*
 * Clears a node when the host deletes its entry, puts it back on undo, and turns the host's tree
 * changes and drops into input bindings. A deletion notice goes through nodeLifetime to
 * makeDeleteAction, and the action's redo records what it takes apart so that undo can rebuild it.
 * The recorded state is held as entry keys rather than node pointers, which lets persistFields
 * write it to the archive and read it back. Re-parenting and drops end in applyConnection, except
 * a node moved into a plain container, which goes through the container plug-in inside a compound
 * step.
 */
#include "NodeLifetime.h"

#include <string>
#include <vector>

#include "InputConnections.h"
#include "NodeContainerChange.h"
#include "NodeEntries.h"
#include "zio/Persistent.h"
#include "zmessage/Field.h"
#include "zscene/ContainerOf.h"
#include "zscene/Node.h"
#include "zscene/NodeInputs.h"
#include "zscene/Transform.h"
#include "zsdescriptions/Controls.h"
#include "zsdescriptions/Descriptions.h"
#include "zsdescriptions/EditorMessages.h"
#include "zsdescriptions/HostDrops.h"
#include "zsdescriptions/HostObjectLists.h"
#include "zsdescriptions/HostParenting.h"
#include "zsdescriptions/HostQueries.h"
#include "zsframework/Actions.h"
#include "zsframework/EditorHost.h"
#include "zsframework/EntryListHandler.h"
#include "zsframework/ErrorReport.h"
#include "zsframework/PluginRegistration.h"
#include "zsframework/Subscriptions.h"
#include "zshell/Attribute.h"
#include "zsscene/ContainerEditor.h"
#include "zsscene/NodeEditor.h"
#include "zutils/ClassFactory.h"
#include "zutils/Collectors.h"
#include "zutils/EnumWalk.h"
#include "zutils/Identity.h"

namespace ZStudio::StdObjNodeHelpers {

namespace {

using ZScene::Node;

constexpr const char* kNodeLifetimeSource = "zstudio/scene/sdk/nodes/NodeLifetime.cpp";
// More recorded inputs than any node has: a damaged archive.
constexpr uint32_t kMostInputs = 1u << 16;

// The entry the key names (made when missing) and its node; false without either.
bool findNode(EntryKey& key, ZUtils::Ptr<Entry>& entry, ZUtils::Ptr<Node>& node)
{
    // The flag has the key make an entry that is missing, so a failure here means that none could
    // be made either.
    if (ZUtils::failed(key.getEntry(kCreateMissingEntry, entry.put())) || !entry)
        return false;
    node = nodeOf(entry.get());
    return static_cast<bool>(node);
}

void notifyInputsChanged(Entry* entry)
{
    // Without an entry manager the notice is dropped silently; the change to the node stands.
    if (ZUtils::Ptr<EntryManager> entries = createHostService<EntryManager>(kEntryManagerClass))
        entries->notifyEntry(kInputsChangedMessage, entry, nullptr);
}

std::vector<ZUtils::Ptr<Node>> nodesIn(ZScene::Container* container)
{
    ZUtils::Ptr<ZUtils::UnknownCollector> nodes;
    // A failed listing looks the same to callers as an empty container.
    if (ZUtils::failed(container->getNodes(nodes.put())) || !nodes)
        return {};
    nodes->reset();
    return ZUtils::objectsOf<Node>(nodes.get());
}

// The node (just added, so last in the list) goes back to index `place`: the nodes
// from that place on are taken out and added again after it, in their order, with the
// nodes that left with them (a container lets a node's dependants go with it).
void moveToPlace(ZScene::Container* container, Node* node, uint32_t place)
{
    const std::vector<ZUtils::Ptr<Node>> before = nodesIn(container);
    // The size check also catches kNoPlace (0xFFFFFFFF), which leaves the node at the end. If the
    // node is not last, the list is not in the order the steps below rely on, and nothing is
    // moved.
    if (place >= before.size() || !ZUtils::sameObject(before.back().get(), node))
        return;
    ZUtils::Ptr<Node> root;
    if (ZUtils::failed(container->getRoot(root.put())))
        root.reset();
    // Runs from the second last node down to `place`. With A B C D N and place 1, i takes 3, 2, 1,
    // so D, C and B are removed. The root is never taken out, and a node that already left along
    // with an earlier one is skipped by the container check.
    for (size_t i = before.size() - 1; i-- > place;)
        if (!ZUtils::sameObject(before[i].get(), root.get()) &&
            ZUtils::sameObject(ZScene::containerOf(before[i].get()).get(), container))
            container->removeNode(before[i].get());
    // Walks the list taken before the removals, so the order is kept: in the example B, C and D
    // are added behind N, giving A N B C D. Going over the whole list also finds dependants that
    // left from a position before `place`.
    for (const ZUtils::Ptr<Node>& each : before) {
        if (ZScene::containerOf(each.get()))
            continue;
        // A node without the persistent interface goes back as a transient one.
        ZUtils::Ptr<ZIO::Persistent> persistent;
        if (ZUtils::succeeded(persistent.query(each.get())))
            container->addNode(each.get());
        else
            container->addTransientNode(each.get());
    }
}

} // namespace

ZUtils::Result DeleteActionImpl::Input::persist(const char* group, ZIO::Codec* archive)
{
    // This is Input's own kVersion (2), not the action's (3); the two formats are numbered apart.
    // Writing stores this value, and reading overwrites it with the one in the archive.
    uint32_t version = kVersion;
    ZUtils::Result result = archive->beginGroup(group);
    if (ZUtils::succeeded(result))
        result = archive->codeUInt32("version", &version);
    // A record from a newer format is refused before its fields are read, as their layout is not
    // known here.
    if (ZUtils::succeeded(result) && archive->isReading() && version > kVersion) {
        reportError(ErrorLocation(nullptr, kNodeLifetimeSource, __LINE__, ZUtils::kLogError), studioLogCategory(),
                    "Cannot decode InputKey data, version %u, expected %u or earlier", version, kVersion);
        return ZUtils::kFailure;
    }
    // Version 1 coded the two attribute ids as plain numbers, later ones code them as symbols.
    // Slots are plain numbers in both. The order of the calls below is the stored format, for
    // reading and writing alike, and the first failure skips the remaining ones.
    auto name = [&](const char* field, uint32_t* id) {
        return version >= 2 ? archive->codeSymbol(field, id) : archive->codeUInt32(field, id);
    };
    if (ZUtils::succeeded(result))
        result = source.persist("node", archive);
    if (ZUtils::succeeded(result))
        result = name("input.name", &inputId);
    if (ZUtils::succeeded(result))
        result = archive->codeUInt32("input.slot", &inputSlot);
    if (ZUtils::succeeded(result))
        result = name("attr.name", &sourceId);
    if (ZUtils::succeeded(result))
        result = archive->codeUInt32("attr.slot", &sourceSlot);
    if (ZUtils::succeeded(result))
        result = archive->endGroup(group);
    return result;
}

DeleteActionImpl::DeleteActionImpl() : StoredActionBase(kDeleteNodeActionClass, kVersion, "Clear Node") {}

DeleteActionImpl::DeleteActionImpl(Entry* node)
    : StoredActionBase(kDeleteNodeActionClass, kVersion, "Clear Node"), mNode(node)
{}

// Runs for the first deletion as well as for each later redo, so everything undo needs is recorded
// afresh from the node's present state. Recording has to come before unbinding and removal,
// because both destroy what is being recorded.
ZUtils::Result DeleteActionImpl::redo()
{
    ZUtils::Ptr<Entry> entry;
    ZUtils::Ptr<Node> node;
    if (!findNode(mNode, entry, node))
        return ZUtils::kFailure;
    // Without this a redo after an undo would append the same bindings a second time.
    mInputs.clear();
    const std::vector<ZUtils::SymbolPlusSlot> inputs = ZScene::inputsOf(node.get());
    for (const ZUtils::SymbolPlusSlot& input : inputs) {
        Input record;
        ZUtils::Ptr<Node> source;
        // An input with no source has nothing to restore and gets no record.
        if (ZUtils::failed(
                node->getInput(input.symbol, input.slot, source.put(), &record.sourceId, &record.sourceSlot)) ||
            !source)
            continue;
        ZUtils::Ptr<Entry> sourceEntry = findObjectEntry(source.get());
        // Entries are detached before the stored check, so the link to an unstored source is
        // released too. That binding gets no record, and undo therefore does not bring it back.
        if (sourceEntry)
            entry->detachFrom(sourceEntry.get());
        if (!stored(sourceEntry.get()))
            continue;
        record.source.set(sourceEntry.get());
        record.inputId = input.symbol;
        record.inputSlot = input.slot;
        mInputs.push_back(std::move(record));
    }
    // A second pass over the same list unbinds the inputs without a record as well. It is kept
    // apart from the recording pass, so no input is changed while others are still being read.
    for (const ZUtils::SymbolPlusSlot& input : inputs)
        node->setInput(input.symbol, input.slot, nullptr, 0, 0);
    ZUtils::Ptr<ZScene::Container> container;
    node->getContainer(container.put());
    // The key is taken while the node is still in the container; after removeNode the node could
    // no longer name it.
    mContainer.set(findObjectEntry(container.get()).get());
    // Reset first, so that an index from an earlier redo cannot survive when the node is in no
    // container now.
    mPlace = kNoPlace;
    if (container) {
        // The index counts the whole list, root included, and is read before the removal. For a
        // list R A N B the place is 2.
        const std::vector<ZUtils::Ptr<Node>> listed = nodesIn(container.get());
        for (size_t i = 0; i < listed.size(); ++i)
            if (ZUtils::sameObject(listed[i].get(), node.get()))
                mPlace = static_cast<uint32_t>(i);
        container->removeNode(node.get());
    }
    notifyInputsChanged(entry.get());
    return ZUtils::kSuccess;
}

ZUtils::Result DeleteActionImpl::undo()
{
    ZUtils::Ptr<Entry> entry;
    ZUtils::Ptr<Node> node;
    if (!findNode(mNode, entry, node))
        return ZUtils::kFailure;
    ZUtils::Ptr<ZScene::Container> current, container;
    node->getContainer(current.put());
    // The node is put back only when it is in no container at present; one that has since been
    // given another container stays there. addNode comes first because moveToPlace expects the
    // node in the list, at its end.
    if (!current && mContainer.objectId() != 0 &&
        ZUtils::succeeded(mContainer.getObject(ZScene::Container::kIID, container.putVoid())) && container &&
        ZUtils::succeeded(container->addNode(node.get())))
        moveToPlace(container.get(), node.get(), mPlace);
    for (Input& record : mInputs) {
        ZUtils::Ptr<Node> source;
        // A source that can no longer be had leaves this input unbound, and the remaining records
        // are still restored.
        if (ZUtils::failed(record.source.getObject(Node::kIID, source.putVoid())))
            source.reset();
        node->setInput(record.inputId, record.inputSlot, source.get(), record.sourceId, record.sourceSlot);
        // Attaches once per record, matching the detach that redo made for each bound input, so a
        // source feeding two inputs is attached twice.
        if (ZUtils::Ptr<Entry> sourceEntry = findObjectEntry(source.get()))
            entry->attachTo(sourceEntry.get(), 1, 2);
    }
    notifyInputsChanged(entry.get());
    return ZUtils::kSuccess;
}

// The same code reads and writes, so the order of the calls is the archive format. Fields may only
// be added behind a version check, or older projects stop loading.
ZUtils::Result DeleteActionImpl::persistFields(ZIO::Codec* archive, uint32_t version)
{
    ZUtils::Result result = checkPersistVersion(archive, version, kVersion, 1);
    uint32_t count = static_cast<uint32_t>(mInputs.size());
    if (ZUtils::succeeded(result))
        result = archive->codeUInt32("connectionCount", &count);
    if (ZUtils::succeeded(result) && archive->isReading()) {
        // Checked before the vector is sized, so a damaged count cannot force a huge allocation:
        // 65536 records are accepted, 65537 are refused.
        if (count > kMostInputs)
            return ZUtils::kInvalidData;
        // Empty records are made first, so that the loop below can fill them in with the same call
        // that writes them.
        mInputs.assign(count, Input());
    }
    if (ZUtils::succeeded(result))
        result = archive->beginGroup("connections");
    for (Input& record : mInputs) {
        if (ZUtils::succeeded(result))
            result = record.persist("connection", archive);
    }
    if (ZUtils::succeeded(result))
        result = archive->endGroup("connections");
    // A version 1 record ends with the connections, and both keys then stay as the constructor
    // left them.
    if (ZUtils::succeeded(result) && version >= 2)
        result = mContainer.persist("container", archive);
    // The node's own key closes the record: without it a step read back from the
    // project could not find the node it has to put back.
    if (ZUtils::succeeded(result) && version >= 2)
        result = mNode.persist("node", archive);
    // For versions 1 and 2 mPlace keeps its initial kNoPlace, and undo leaves the node at the end
    // of the list.
    if (ZUtils::succeeded(result) && version >= 3)
        result = archive->codeUInt32("place", &mPlace);
    return result;
}

ZUtils::Ptr<DeleteActionImpl> makeDeleteAction(Entry* entry)
{
    ZUtils::Ptr<Node> node = nodeOf(entry);
    if (!node)
        return {};
    ZUtils::Ptr<ZScene::Container> container;
    ZUtils::Ptr<Node> root;
    node->getContainer(container.put());
    // A container's root cannot take this way out, nor can a node in no container; for both it
    // depends on the inputs whether there is anything to clear.
    if (container && ZUtils::succeeded(container->getRoot(root.put())) && root.get() != node.get())
        return ZUtils::make<DeleteActionImpl>(entry);
    for (const ZUtils::SymbolPlusSlot& input : ZScene::inputsOf(node.get())) {
        ZUtils::Ptr<Node> source;
        uint32_t id = 0, slot = 0;
        // One bound input is enough, as redo goes through them all itself.
        if (ZUtils::succeeded(node->getInput(input.symbol, input.slot, source.put(), &id, &slot)) && source)
            return ZUtils::make<DeleteActionImpl>(entry);
    }
    return {};
}

ZUtils::Result nodeLifetime(Entry* entry, ZMessage::Message* message)
{
    ZUtils::Ptr<ZMessage::Field> field;
    // Any other message, and an entry notice without the deleting flag, is passed over with
    // success. The flag is tested in the low 16 bits of the field.
    if (!entry || !message || message->getType() != kEntryNoticeMessage ||
        ZUtils::failed(message->getField(kFlagsField, field.put())) || !field ||
        !(static_cast<uint16_t>(field->getInt()) & kEntryDeletingFlag))
        return ZUtils::kSuccess;
    ZUtils::Ptr<DeleteActionImpl> action = makeDeleteAction(entry);
    // With nothing to clear, no empty step is put into the undo history.
    if (!action)
        return ZUtils::kSuccess;
    if (ZUtils::Ptr<ActionManager> actions = createHostService<ActionManager>(kActionManagerClass))
        actions->addAction(action.get());
    // The clearing is carried out here, whether or not there is an action manager to record it.
    // Its result is not passed on, so the notice is answered with 0 in either case.
    action->redo();
    return ZUtils::kSuccess;
}

ZUtils::Result reparentNode(bool add, Entry* parent, Entry* child)
{
    ZUtils::Ptr<ActionManager> actions = createHostService<ActionManager>(kActionManagerClass);
    // While the host replays undo or redo the bindings are left alone; binding here as well would
    // interfere with the steps being replayed.
    if (actions && actions->isReplaying())
        return ZUtils::kSuccess;
    ZUtils::Ptr<Node> parentNode = nodeOf(parent);
    if (!parentNode)
        return ZUtils::kFailure;
    // A child that is no node has no inputs to bind, which counts as done, whereas a parent that
    // is no node is a failure.
    ZUtils::Ptr<Node> childNode = nodeOf(child);
    if (!childNode)
        return ZUtils::kSuccess;
    InputConnection connection;
    connection.target.set(child);
    if (add) {
        ZUtils::Ptr<Node> source;
        uint32_t id = 0, slot = 0;
        // When the parent already feeds this input there is nothing to do. A drop that has just
        // made the binding would otherwise be answered with a second one.
        if (ZUtils::succeeded(childNode->getInput(ZScene::kAttrWorldMatrix, 0, source.put(), &id, &slot)) &&
            source.get() == parentNode.get())
            return ZUtils::kSuccess;
        ZUtils::Ptr<ZShell::AttributeProvider> provider;
        ZUtils::Ptr<ZShell::Attribute> matrix;
        if (ZUtils::failed(provider.query(parentNode.get())) ||
            ZUtils::failed(provider->getAttribute(ZScene::kAttrWorldMatrix, 0, matrix.put())) || !matrix)
            return ZUtils::kFailure;
        connection.inputId = ZScene::kAttrWorldMatrix;
        connection.source.set(parent);
        connection.sourceId = ZScene::kAttrWorldMatrix;
        return applyConnection(connection, false);
    }
    // Looks at all the inputs, not just the parent transform, since the parent may feed others
    // too. With sources A, P and P for three inputs and P as the parent, the last two are cleared.
    for (const ZUtils::SymbolPlusSlot& input : ZScene::inputsOf(childNode.get())) {
        ZUtils::Ptr<Node> source;
        uint32_t id = 0, slot = 0;
        if (ZUtils::succeeded(childNode->getInput(input.symbol, input.slot, source.put(), &id, &slot)) &&
            source.get() == parentNode.get()) {
            // The copy has just its target set; leaving the source empty is what makes
            // applyConnection unbind the input.
            InputConnection cleared = connection;
            cleared.inputId = input.symbol;
            cleared.inputSlot = input.slot;
            applyConnection(cleared, false);
        }
    }
    return ZUtils::kSuccess;
}

namespace {

// The class id is the one both constructors hand to StoredActionBase. The two have to agree for a
// step in a project to be made again from its stored id.
const PluginNewEachTime<DeleteActionImpl> sDeleteAction(kDeleteNodeActionClass,
                                                        "ZStudio::StdObjNodeHelpers::DeleteActionImpl",
                                                        "DeleteActionImpl", "zsscene");

} // namespace

namespace {

// Whether `inner` is `outer` or lies within it (through the containers that hold it).
bool within(ZScene::Node* inner, ZScene::Node* outer)
{
    ZUtils::Ptr<ZScene::Node> at(inner);
    // Climbs one container per round, starting with `inner` itself, so a node counts as within
    // itself. For a node in C1, which is in C2, the test against C2 succeeds in the third round.
    // The limit of 1000 ends the climb, with false, should the containers ever form a loop.
    for (int depth = 0; at && depth < 1000; ++depth) {
        if (ZUtils::sameObject(at.get(), outer))
            return true;
        ZUtils::Ptr<ZScene::Container> holder;
        if (ZUtils::failed(at->getContainer(holder.put())))
            holder.reset();
        at = ZUtils::Ptr<ZScene::Node>(holder.get());
    }
    return false;
}

// The node of the entry goes into the container of `target` as one undo step: a node
// placed by another is let go of first (it keeps its place in the world), then taken
// out of the container that holds it and put into the target, by the container
// plug-in.
ZUtils::Result moveIntoContainer(Entry* entry, Entry* target)
{
    ZUtils::Ptr<Node> node = nodeOf(entry);
    ZUtils::Ptr<ZScene::Container> container = entryObject<ZScene::Container>(target);
    ZUtils::Ptr<ParentPlugin> plugin(kContainerPluginClass);
    // Refuses a container that is the node itself or lies inside it, since the move would put the
    // node within itself.
    if (!node || !container || !plugin || within(container.get(), node.get()))
        return ZUtils::kFailure;
    ZUtils::Ptr<ZScene::Container> current;
    if (ZUtils::failed(node->getContainer(current.put())))
        current.reset();
    // Already in the target: success, and no undo step is opened.
    if (ZUtils::sameObject(current.get(), container.get()))
        return ZUtils::kSuccess;
    const std::string text = "Move " + entryDisplayName(entry) + " to " + entryDisplayName(target);
    CompoundStep step(text.c_str());
    ZUtils::Ptr<Node> parent;
    uint32_t id = 0, slot = 0;
    // The parent may stay behind in the old container, so its binding is cleared before anything
    // moves. This happens inside the step and is undone together with the move.
    if (ZUtils::succeeded(node->getInput(ZScene::kAttrWorldMatrix, 0, parent.put(), &id, &slot)) && parent) {
        InputConnection cleared;
        cleared.target.set(entry);
        cleared.inputId = ZScene::kAttrWorldMatrix;
        if (ZUtils::failed(applyConnection(cleared)))
            return ZUtils::kFailure;
    }
    // The nodes of the old container that depend on this one (its followers) leave
    // with it, last first, and go into the target after it: the old container would
    // otherwise drop them along with the node and leave them in none.
    NodeSet moved;
    // The set has to be complete before the first removal, because followers are found through the
    // old container.
    collectNodesToMove(current.get(), node.get(), moved);
    std::vector<ZUtils::Ptr<Entry>> entries;
    for (const ZUtils::Ptr<Node>& each : moved)
        if (ZUtils::Ptr<Entry> listed = findObjectEntry(each.get()))
            entries.push_back(listed);
    // For N with followers F1 and F2 the order out is F2, F1, N, and the order in is N, F1, F2. A
    // node from no container skips the removal and is just added.
    if (ZUtils::Ptr<Entry> holder = findObjectEntry(current.get()))
        for (auto each = entries.rbegin(); each != entries.rend(); ++each)
            if (ZUtils::failed(reparentEntry(plugin.get(), false, holder.get(), each->get())))
                return ZUtils::kFailure;
    for (const ZUtils::Ptr<Entry>& each : entries)
        if (ZUtils::failed(reparentEntry(plugin.get(), true, target, each.get())))
            return ZUtils::kFailure;
    // Reached only after each part has succeeded; the failures above return without committing.
    step.commit();
    return ZUtils::kSuccess;
}

} // namespace

ZUtils::Result dropOnNode(Entry* target, bool perform, const char* sourceKind, const char* destinationKind,
                          ZUtils::Unknown* data, const char* operation)
{
    const std::string move = "move", link = "link";
    // A move must come from the scene tree, while a link may come from any source; both must end
    // on the tree.
    if (!target || !destinationKind || std::string(destinationKind) != kSceneTreeKind || !operation ||
        (operation != move && operation != link) ||
        (operation == move && (!sourceKind || std::string(sourceKind) != kSceneTreeKind)))
        return ZUtils::kFailure;
    // Without data the kinds and the operation are all there is to judge, and they have passed.
    if (!data)
        return ZUtils::kSuccess;
    ZUtils::Ptr<ObjectList> dropped;
    ZUtils::Ptr<Entry> entry;
    uint32_t flags = 0;
    if (ZUtils::failed(dropped.query(data)) || dropped->getCount() != 1 ||
        ZUtils::failed(dropped->get(0, entry.put(), &flags)) || !entry)
        return ZUtils::kFailure;
    ZUtils::Ptr<ClassDesc> description;
    // Their inputs are fixed (the class description's flag 0x4).
    if (entry.get() == target ||
        (ZUtils::succeeded(entry->getClassDesc(description.put())) && description && (description->getFlags() & 0x4)))
        return ZUtils::kInvalidData;
    // A node dropped on a container that is no transform goes into it.
    const bool intoContainer =
        entryObject<ZScene::Container>(target) && !entryObject<ZScene::Transform>(target) && operation == move;
    // Nothing has been changed up to this point, so a call that merely asks ends here.
    if (!perform)
        return ZUtils::kSuccess;
    // A link onto such a container is not sent this way; it goes on to the world matrix lookup
    // below, like a drop on a transform.
    if (intoContainer)
        return moveIntoContainer(entry.get(), target);
    ZUtils::Ptr<ZShell::AttributeProvider> provider;
    ZUtils::Ptr<ZShell::Attribute> matrix;
    ZUtils::Ptr<Node> node = nodeOf(entry.get());
    if (!node || ZUtils::failed(provider.query(nodeOf(target).get())) ||
        ZUtils::failed(provider->getAttribute(ZScene::kAttrWorldMatrix, 0, matrix.put())) || !matrix)
        return ZUtils::kFailure;
    InputConnection connection;
    connection.target.set(entry.get());
    connection.inputId = ZScene::kAttrWorldMatrix;
    // The slot of the node's first parent input (0 when it lists none).
    for (const ZUtils::SymbolPlusSlot& input : ZScene::inputsOf(node.get())) {
        // If the node lists its parent input with slot 2, the binding goes to slot 2; the break
        // keeps a later one from replacing it.
        if (input.symbol == ZScene::kAttrWorldMatrix) {
            connection.inputSlot = input.slot;
            break;
        }
    }
    connection.source.set(target);
    // Id and slot are taken from the attribute the target returned, not from the id it was asked
    // for.
    connection.sourceId = matrix->getId();
    connection.sourceSlot = matrix->getSlot();
    return applyConnection(connection);
}

} // namespace ZStudio::StdObjNodeHelpers
