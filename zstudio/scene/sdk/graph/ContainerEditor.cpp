/*
 * Gives the host its editing support for scene containers: a property page that shows the
 * container's root, the moving of nodes into and out of containers, and reactions to messages that
 * keep the entries in step with the scene. The page comes from a handler, the parenting and the
 * reactions from one plugin. Control enters the plugin through onLifetime, which chooses by
 * message type, and through reparent, which changes the scene first and the entries only when that
 * has succeeded. The plugin keeps no state between calls and works out its objects from the
 * entries it is given.
 */
#include "zsscene/ContainerEditor.h"
#include "zsdescriptions/Controls.h"

#include "TypeDescs.h"
#include "zio/Persistent.h"
#include "zmessage/Field.h"
#include "zmessage/Message.h"
#include "zscene/Node.h"
#include "zscene/NodeInputs.h"
#include "zscene/Root.h"
#include "zsdescriptions/EditorMessages.h"
#include "zsdescriptions/FnValue.h"
#include "zsdescriptions/HostEntries.h"
#include "zsdescriptions/HostObjectLists.h"
#include "zsdescriptions/HostParenting.h"
#include "zsdescriptions/HostQueries.h"
#include "zsdescriptions/ValueDescs.h"
#include "zsdescriptions/ValueGroupDescBase.h"
#include "zsframework/CommandContexts.h"
#include "zsframework/EditorFunctions.h"
#include "zsframework/EditorHost.h"
#include "zsframework/EntryListHandler.h"
#include "zsframework/HandlerHelpers.h"
#include "zsframework/PluginRegistration.h"
#include "zsframework/SceneDescBases.h"
#include "zsframework/SceneDescClasses.h"
#include "zsframework/SceneHandlerBase.h"
#include "zsscene/NodeEditor.h"
#include "zsscene/ZoneEditor.h"
#include "zstore/Storable.h"
#include "zutils/ClassFactory.h"
#include "zutils/Identity.h"

namespace ZStudio {

namespace {

using ZScene::Container;

// The page table is filled once, in the constructor, and then built for whichever object the host
// shows.
class ContainerHandlerImpl final : public SceneHandlerBase<> {
public:
    ContainerHandlerImpl()
    {
        // The name and description must be set before the page is described: createPageDesc below
        // reads them back through getName and getDescription.
        setName("Container");
        setDescription("A node within the scene graph hierarchy that contains other nodes.");
        // The zone's icon: the one registered under "zstudio:scene:zone".
        ZUtils::Ptr<SceneHandler> zone(kZoneHandlerClass);
        // A missing zone handler or icon is no error; the handler then simply sets no icon.
        ZUtils::Ptr<ZUtils::Unknown> icon;
        if (zone && ZUtils::succeeded(zone->getIcon(icon.put())))
            setIcon(icon.get());
        addUUID(Container::kIID);
        mPage.setGroup(createPageDesc(getName(), getDescription(), nullptr, "zstudio/scene/container"));
        // The row reads the root through getRoot. The second function is null, so nothing is bound
        // here for replacing the root, in line with reparent, which never takes a root out.
        mPage.addRow(makeObjectValueDesc({kContainerRootKey, "Root", "The top node of this container", nullptr},
                                         ZScene::Root::kIID, 1, true, true),
                     bindValue<PtrFnValueImpl<Container, ZScene::Node>>(&Container::getRoot, nullptr));
    }

    // The root, whatever the id asked for.
    ZUtils::Result createControls(const ZUtils::UUID&, ZUtils::Unknown* object, ZUtils::Unknown* page) override
    {
        return mPage.build(Container::kIID, object, page);
    }

private:
    ValueGroupTable mPage;
};

// The node and the container of a parenting: the child entry's node, the parent
// entry's container.
struct Parenting {
    // Either pointer is null when its entry holds no object of that interface, and reparent then
    // fails before it touches anything.
    ZUtils::Ptr<ZScene::Node> node;
    ZUtils::Ptr<Container> container;
};

class ContainerPluginImpl final : public ZUtils::Implement<LifetimePlugin, ParentPlugin> {
public:
    ZUtils::Result registerUUIDs(ZUtils::UUIDCollector* collector) override
    {
        collector->add(1, &Container::kIID);
        return ZUtils::kSuccess;
    }

    ZUtils::Result onLifetime(ZUtils::Unknown* object, ZMessage::Message* message) override
    {
        // An object that is not an entry, or a missing message, is nothing to react to and counts
        // as success, as does a message type not tested below.
        ZUtils::Ptr<Entry> entry;
        if (!object || !message || ZUtils::failed(entry.query(object)) || !entry)
            return ZUtils::kSuccess;
        if (message->getType() == kObjectMadeMessage)
            return listRootOf(entry.get());
        if (message->getType() == kEntryNoticeMessage)
            return deleteRootWith(entry.get(), message);
        // The entry is both the top and the start of the walk. The temporary pointer made for the
        // argument lives until the call returns, so the raw container pointer stays valid
        // throughout.
        if (message->getType() == kObjectLifetimeMessage && entryObject<Container>(entry.get()))
            refreshChildren(entry.get(), entryObject<Container>(entry.get()).get(), entry.get());
        return ZUtils::kSuccess;
    }

    // Agrees to each pair without looking at it; the real conditions are tested in reparent, which
    // can still fail.
    int32_t canParent(Entry*, Entry*) override { return kCanParent; }

    // Puts the node into the container (add) or takes it out; a node already in another
    // container must leave it first, and a container's root stays where it is.
    ZUtils::Result reparent(bool add, Entry* parent, Entry* child, ZUtils::Unknown*, ZUtils::Unknown*) override
    {
        Parenting p{entryObject<ZScene::Node>(child), entryObject<Container>(parent)};
        if (!p.node || !p.container)
            return ZUtils::kFailure;
        // Stays null for a node in no container. The code below tells three cases apart: no
        // container, this container and another one.
        ZUtils::Ptr<Container> current;
        p.node->getContainer(current.put());
        ZUtils::Ptr<ZScene::Node> root;
        p.container->getRoot(root.put());
        const bool isRoot = ZUtils::sameObject(root.get(), p.node.get());
        if (add) {
            // The pair flag: a node none of whose inputs is bound goes with the container.
            bool pair = isRoot || !hasBoundInput(p.node.get());
            // Starts as success so that a node already in this container skips the scene change
            // but still has its entry attached and marked.
            ZUtils::Result result = ZUtils::kSuccess;
            if (current && !ZUtils::sameObject(current.get(), p.container.get()))
                return ZUtils::kFailure;
            if (!current) {
                // A node that offers the Persistent interface becomes a regular member; one that
                // does not is added as transient.
                ZUtils::Ptr<ZIO::Persistent> persistent;
                result = ZUtils::succeeded(persistent.query(p.node.get()))
                             ? p.container->addNode(p.node.get())
                             : p.container->addTransientNode(p.node.get());
            }
            if (ZUtils::succeeded(result)) {
                // The root gets 1 even if its inputs are bound. Another node gets 1 with no bound
                // input and 0 as soon as one is bound.
                child->attachTo(parent, kPlacedRelationKind, pair ? 1 : 0);
                markModified(child, parent);
            }
            return result;
        }
        if (current && !ZUtils::sameObject(current.get(), p.container.get()))
            return ZUtils::kFailure;
        // Asking to take out the root reports success, yet neither the container nor the entries
        // change.
        if (current && isRoot)
            return ZUtils::kSuccess;
        // A node in no container has nothing to be removed from, but its entry is still detached
        // from the parent's.
        const ZUtils::Result result = current ? p.container->removeNode(p.node.get()) : ZUtils::kSuccess;
        if (ZUtils::succeeded(result)) {
            child->detachFrom(parent);
            markModified(child, parent);
        }
        return result;
    }

private:
    static bool hasBoundInput(ZScene::Node* node)
    {
        // Stops at the first input that yields a source. A node without inputs gives false, so
        // reparent treats it as going with the container.
        for (const ZUtils::SymbolPlusSlot& input : ZScene::inputsOf(node)) {
            ZUtils::Ptr<ZScene::Node> source;
            uint32_t id = 0, slot = 0;
            if (ZUtils::succeeded(node->getInput(input.symbol, input.slot, source.put(), &id, &slot)) && source)
                return true;
        }
        return false;
    }

    // The host stores the objects again and shows the node under its new container.
    static void markModified(Entry* child, Entry* parent)
    {
        // Without an entry manager the notices are skipped; the parenting itself has already been
        // done and stands.
        if (ZUtils::Ptr<EntryManager> entries = createHostService<EntryManager>(kEntryManagerClass)) {
            entries->entryModified(child);
            entries->entryModified(parent);
            entries->notifyEntry(kInputsChangedMessage, child, nullptr);
        }
    }

    // A container just made has a root of its own (made with it): the root is listed
    // too, so that the container's deletion takes it along and undo brings it back.
    static ZUtils::Result listRootOf(Entry* entry)
    {
        ZUtils::Ptr<Container> container = entryObject<Container>(entry);
        ZUtils::Ptr<ZScene::Node> root;
        ZUtils::Ptr<ZStore::Storable> stored;
        // A root that already has an entry is left alone, so a repeated message lists it only
        // once. The lookup below goes by oid, so a root that is not storable or has oid 0 is
        // passed over.
        if (!container || ZUtils::failed(container->getRoot(root.put())) || !root || findObjectEntry(root.get()) ||
            ZUtils::failed(stored.query(root.get())) || !stored || stored->getOid() == 0)
            return ZUtils::kSuccess;
        ZUtils::Ptr<EntryManager> entries = createHostService<EntryManager>(kEntryManagerClass);
        ZUtils::Ptr<EntryDatabase> database;
        ZUtils::Ptr<Entry> listed;
        if (!entries || ZUtils::failed(entry->getDatabase(database.put())) || !database)
            return ZUtils::kSuccess;
        // The entry is made if the database has none. The local pointer only receives it, and a
        // failure here is passed on to the caller of onLifetime.
        return entries->findStoredEntry(database.get(), nullptr, stored->getOid(), kCreateMissingEntry, listed.put());
    }

    // A container the host deletes takes its root with it, in the same step: the root
    // belongs to no other object.
    static ZUtils::Result deleteRootWith(Entry* entry, ZMessage::Message* message)
    {
        ZUtils::Ptr<ZMessage::Field> flags;
        // Entry notices come for other reasons too. Only one whose flags, cut to 16 bits, include
        // the deleting flag goes further; a notice without the field is ignored.
        if (ZUtils::failed(message->getField(kFlagsField, flags.put())) || !flags ||
            !(static_cast<uint16_t>(flags->getInt()) & kEntryDeletingFlag))
            return ZUtils::kSuccess;
        ZUtils::Ptr<Container> container = entryObject<Container>(entry);
        ZUtils::Ptr<ZScene::Node> root;
        if (!container || ZUtils::failed(container->getRoot(root.put())) || !root)
            return ZUtils::kSuccess;
        // The deletion works on entries, so a root without one leaves nothing to delete.
        ZUtils::Ptr<Entry> rootEntry = findObjectEntry(root.get());
        if (!rootEntry)
            return ZUtils::kSuccess;
        ZUtils::Ptr<ZMessage::Message> context = makeCommandContext(kEntryField, rootEntry.get());
        return executeCommandByClassId(createCommandExecutor().get(), kDeleteObjectCommand, context.get());
    }

    // The entries under `current` whose nodes have left the container that holds them
    // are let go of, by `current` and by the top entry.
    static void refreshChildren(Entry* top, Container* container, Entry* current)
    {
        // When the current entry holds a container itself, its children are compared with that one
        // instead of the one passed in. The local pointer keeps it alive while the raw pointer is
        // in use.
        ZUtils::Ptr<Container> own = entryObject<Container>(current);
        if (own)
            container = own.get();
        ZUtils::Ptr<ObjectList> children;
        if (ZUtils::failed(children.create(kObjectListClass)) || !children ||
            ZUtils::failed(current->getChildren(children.get())))
            return;
        for (uint32_t i = 0; i < children->getCount(); ++i) {
            ZUtils::Ptr<Entry> child;
            uint32_t flags = 0;
            ZUtils::Ptr<ZScene::Node> node;
            if (ZUtils::failed(children->get(i, child.put(), &flags)) || !child ||
                !(node = entryObject<ZScene::Node>(child.get())))
                continue;
            // A node only linked to the entry is placed elsewhere: it stays.
            if (current->getRelationKind(child.get()) == kLinkedRelationKind)
                continue;
            // A node that is in no container leaves this null, which does not match either, so its
            // entry is let go of as well.
            ZUtils::Ptr<Container> holder;
            node->getContainer(holder.put());
            if (ZUtils::sameObject(holder.get(), container)) {
                // The walk goes down only below nodes that are still in place. The test keeps an
                // entry listed as its own child from recursing without end.
                if (child.get() != current)
                    refreshChildren(top, container, child.get());
                continue;
            }
            // What lies below a released child is not walked. The second detach is needed only
            // when the top is a different entry from the current one.
            child->detachFrom(current);
            if (current != top)
                child->detachFrom(top);
        }
    }
};

// Nothing refers to these constants by name: constructing them at program start is what makes the
// plugin, the handler and the interface's description available.
const PluginSingleton<ContainerPluginImpl> sContainerPlugin(kContainerPluginClass, "ZStudio::ContainerPluginImpl",
                                                            "ContainerPluginImpl", "zsscene");
const PluginSingleton<ContainerHandlerImpl> sContainerHandler(kContainerHandlerClass, "ZStudio::ContainerHandlerImpl",
                                                              "ContainerHandler", "zsscene");
const SceneDescClass<BasedInterfaceDesc<Container>> sContainerInterfaceDesc(Container::kIID, "ZScene::Container",
                                                                            "zsscene");

} // namespace

} // namespace ZStudio
