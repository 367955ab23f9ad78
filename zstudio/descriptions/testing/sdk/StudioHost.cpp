// The test editor host. Index:
//   host services (file-local)       the message service, central object,
//                                    value-change service, entry manager, object service,
//                                    interface commands, object and action factories,
//                                    main window, origin, progress dialog, window
//                                    help, intersection query, screen manager, key
//                                    bindings and their service; their
//                                    registrations by class id with those of the
//                                    description objects below
//   state and variants               state(), reset(), the variant makers and readers
//   menus and handlers               CommandItem, ContextMenu, ValueHandler
//   descriptions                     RangeDesc, ObjectFilter, ObjectDesc
//   icons                            IconImage, IconEntry, Icon
//   entries, databases, pages        Entry, Database, Page, InterfaceGroup, Watcher,
//                                    SourceConstraint, ConstraintList
//   page helpers                     callsOf, entryOf, buildGroup, valueChanges
#include "zsdescriptionstest/StudioHost.h"

#include <stdio.h>

#include <algorithm>
#include <map>
#include <string>

#include "zmessage/Field.h"
#include "zscene/Intersection.h"
#include "zscene/Node.h"
#include "zscene/Transform.h"

#include "zscene/Node.h"
#include "zsdescriptions/DescriptionServices.h"
#include "zsdescriptions/EntryControls.h"
#include "zsdescriptions/EntryListIterator.h"
#include "zsdescriptions/HostActions.h"
#include "zsdescriptions/HostControls.h"
#include "zsdescriptions/HostKeyBindings.h"
#include "zsdescriptions/HostObjectLists.h"
#include "zsdescriptions/HostViews.h"
#include "zsdescriptions/ObjectListsImpl.h"
#include "zsdescriptions/StudioServices.h"
#include "zsdescriptions/VariantImpl.h"
#include "zutils/EnumWalk.h"
#include "zutils/FactoryRegistration.h"
#include "zutils/Identity.h"
#include "zutils/Ptr.h"

namespace StudioHost {

namespace {

// Plays the editor's services for tests, which drive descriptions, entries and gizmos through them
// and then read back what happened. Most services keep their data in the one State that state()
// makes on first use and reset() replaces. The static registrations tie each class id to a host
// class, so tested code that creates an object by id receives one from here. Calls are noted in
// the state or in the object that was called, and messages reach their receivers before send
// returns. The helpers at the end build a group from a description and pull recorded calls and
// values out again.
State* sState = nullptr;

// Delivers every message at once to the receivers subscribed to its source.
class MessageService final : public ZUtils::Implement<ZStudio::MessageService> {
public:
    // The message is noted before it is delivered, so a receiver that looks at the state already
    // finds it there. What a receiver returns is not looked at, and sending without any receiver
    // succeeds too.
    ZUtils::Result send(ZUtils::Unknown* source, ZUtils::Unknown*, ZMessage::Message* message) override
    {
        state().sent.push_back({source, message->getType(), ZUtils::Ptr<ZMessage::Message>(message)});
        // Delivery walks a copy because a receiver may subscribe or unsubscribe while it handles
        // the message, which would invalidate iterators into the live list. A receiver added
        // during delivery therefore first hears the next message.
        auto subscriptions = state().subscriptions;
        for (const auto& [subscribed, receiver] : subscriptions) {
            // Sources are compared as plain pointers, without asking for their identity. The
            // sender must pass the same Unknown pointer that was given at subscription.
            if (subscribed == source)
                receiver->receive(nullptr, source, message);
        }
        return ZUtils::kSuccess;
    }
    // The three options have no effect here; this is a plain subscription, and unsubscribe ends it
    // in the same way.
    ZUtils::Result subscribeWithOptions(ZUtils::Unknown* source, ZMessage::Receiver* receiver, uint32_t, uint32_t,
                                        uint32_t) override
    {
        return subscribe(source, receiver);
    }
    ZUtils::Result subscribe(ZUtils::Unknown* source, ZMessage::Receiver* receiver) override
    {
        // Duplicates are kept: a receiver that subscribes twice to one source gets each of its
        // messages twice and has to unsubscribe twice.
        state().subscriptions.emplace_back(source, receiver);
        return ZUtils::kSuccess;
    }
    ZUtils::Result unsubscribe(ZUtils::Unknown* source, ZMessage::Receiver* receiver) override
    {
        auto& list = state().subscriptions;
        // The search needs both source and receiver to match and takes only the first such pair.
        // Ending a subscription that does not exist changes nothing and still succeeds.
        auto found = std::find(list.begin(), list.end(), std::make_pair(source, receiver));
        if (found != list.end())
            list.erase(found);
        return ZUtils::kSuccess;
    }
};

// The id belongs to this host. CentralObject creates the service by it and the registration below
// offers the service under it, so the two must use the same constant.
constexpr ZUtils::UUID kMessageServiceClass = ZUtils::UUID::literal("{64FC88F0-DEF6-4A3C-9A38-88898C6391E0}");

class CentralObject final : public ZUtils::Implement<ZStudio::CentralObject> {
public:
    // The service is created by class id rather than held here. As it is registered as a
    // singleton, callers share one service, and with it one view of the subscriptions.
    ZUtils::Result getMessageService(ZStudio::MessageService** out) override
    {
        return ZUtils::PtrBase::createInstance(kMessageServiceClass, nullptr, ZStudio::MessageService::kIID,
                                               reinterpret_cast<void**>(out));
    }
};

// Changes the value at once, as the host does after recording the change for undo.
class ValueChangeService final : public ZUtils::Implement<ZStudio::ValueChangeService> {
public:
    // The request is counted before the value is set, so a change that the value refuses counts as
    // well. The entry is not used, and the result is the value's own.
    ZUtils::Result requestChange(ZStudio::Entry*, ZStudio::Value* value, ZStudio::Variant* variant) override
    {
        ++state().changeRequests;
        return value->setValue(variant);
    }
};

class EntryManager final : public ZUtils::Implement<ZStudio::EntryManager> {
public:
    // On success the caller receives a reference of its own; for an unknown id the output is null
    // and the call fails.
    ZUtils::Result findInterfaceDesc(const ZUtils::UUID& id, ZUtils::Unknown** out) override
    {
        auto found = state().interfaceDescs.find(id);
        *out = found == state().interfaceDescs.end() ? nullptr : found->second.get();
        if (!*out)
            return ZUtils::kFailure;
        (*out)->addRef();
        return ZUtils::kSuccess;
    }
    // Two tables are searched: a request for LifetimePlugin looks in plugins, a request for any
    // other kind looks in idPlugins. The same id can thus have an entry in each. The plugin found
    // is then asked for the wanted interface, so the call also fails when the plugin exists but
    // does not offer it.
    ZUtils::Result findPlugin(const ZUtils::UUID& id, const ZUtils::UUID& kind, void** out) override
    {
        // Lookups that find nothing are counted too.
        ++state().pluginLookups;
        *out = nullptr;
        if (kind != ZStudio::LifetimePlugin::kIID) {
            auto other = state().idPlugins.find(id);
            return other == state().idPlugins.end() ? ZUtils::kFailure : other->second->queryInterface(kind, out);
        }
        auto found = state().plugins.find(id);
        if (found == state().plugins.end())
            return ZUtils::kFailure;
        return found->second->queryInterface(kind, out);
    }
    // The question is counted whatever the answer; an id is creatable only if the test has put it
    // into the state's list.
    bool isCreatable(const ZUtils::UUID& id) override
    {
        ++state().creatableQuestions;
        return std::find(state().creatable.begin(), state().creatable.end(), id) != state().creatable.end();
    }
    // Passing a null database restricts the search to entries that belong to none. If entry 5
    // lives in a database, asking for 5 here does not find it; findStoredEntry with that database
    // does.
    ZUtils::Result findEntryById(uint32_t oid, ZStudio::Entry** out) override
    {
        return find(nullptr, nullptr, oid, out);
    }
    // Looks the entry up first and makes one only when kCreateMissingEntry is among the flags.
    // Unlike findEntryById it insists on a database. A null name matches an entry of any name.
    ZUtils::Result findStoredEntry(ZStudio::EntryDatabase* database, const char* name, uint32_t oid, uint32_t flags,
                                   ZStudio::Entry** out) override
    {
        *out = nullptr;
        if (!database)
            return ZUtils::kFailure;
        // One return serves two cases. Either the entry was found and the output is set, or it is
        // missing and may not be made; find has then left the output null, which turns into a
        // failure.
        if (ZUtils::succeeded(find(database, name, oid, out)) || !(flags & ZStudio::kCreateMissingEntry))
            return *out ? ZUtils::kSuccess : ZUtils::kFailure;
        auto made = ZUtils::make<StudioHost::Entry>();
        // A null name is stored as the empty string, because getName has to give text that can be
        // compared later.
        made->name = name ? name : "";
        made->id.number = oid;
        made->database = ZUtils::Ptr<ZStudio::EntryDatabase>(database);
        // The state takes its own reference before detach gives the maker's reference to the
        // caller. Being in this list is what makes the next search return this entry instead of
        // making a second one.
        state().entries.emplace_back(made.get());
        *out = made.detach();
        return ZUtils::kSuccess;
    }

    // Only the entries in the state's listed list are searched, which listEntry fills. Entries
    // made by findStoredEntry go to another list and are not found here.
    ZUtils::Result findEntry(ZUtils::Unknown* object, ZStudio::Entry** out) override
    {
        *out = nullptr;
        // An object can have a different pointer for each of its interfaces, so both sides are
        // reduced to the Unknown pointer before they are compared.
        ZUtils::Unknown* sought = ZUtils::identityOf(object);
        for (const ZUtils::Ptr<ZStudio::Entry>& entry : state().listed) {
            ZUtils::Ptr<ZUtils::Unknown> listed;
            // When there is no identity to look for, nothing matches; without this check an entry
            // that reports success with a null object would be taken for a hit.
            if (sought && ZUtils::succeeded(entry->getObject(ZUtils::Unknown::kIID, listed.putVoid())) &&
                listed.get() == sought) {
                *out = ZUtils::Ptr<ZStudio::Entry>(entry).detach();
                return ZUtils::kSuccess;
            }
        }
        return ZUtils::kFailure;
    }
    // Sends a message with the entry in its kEntryField, and the kind as the message type. The
    // source is this manager, so receivers hear it only if they subscribed to the manager, not to
    // the entry.
    ZUtils::Result notifyEntry(uint32_t kind, ZStudio::Entry* entry, ZUtils::Unknown* argument) override
    {
        ZMessage::CMessage message;
        ZUtils::Ptr<ZStudio::MessageService> messages = ZStudio::getMessageService();
        if (!message || !messages)
            return ZUtils::kFailure;
        message->setType(kind);
        message->addObjectField(ZStudio::kEntryField, entry);
        return messages->send(static_cast<ZStudio::EntryManager*>(this), argument, message.get());
    }

private:
    // The state's entry of the database (null: of none), the object id and, when given,
    // the name.
    static ZUtils::Result find(ZStudio::EntryDatabase* database, const char* name, uint32_t oid, ZStudio::Entry** out)
    {
        *out = nullptr;
        // The first match in order of insertion wins.
        for (const ZUtils::Ptr<ZStudio::Entry>& entry : state().entries) {
            ZUtils::Ptr<ZStudio::EntryDatabase> held;
            entry->getDatabase(held.put());
            ZStudio::ObjectId id;
            entry->getObjectId(&id);
            // An entry without a database leaves held null, which is how a null database selects
            // such entries. The name is compared by its characters, and only when one is given.
            if (held.get() == database && id.number == oid && (!name || std::string(name) == entry->getName())) {
                *out = ZUtils::Ptr<ZStudio::Entry>(entry).detach();
                return ZUtils::kSuccess;
            }
        }
        return ZUtils::kFailure;
    }
};

// Records each move and carries it out as the host's object tree would: a node
// attached to a container's entry goes into the container, a detached one out of it.
class ObjectService final : public ZUtils::Implement<ZStudio::ObjectService> {
public:
    // A move with a child always leaves a line in the state, such as "attach:Box>Scene" for flag
    // 1, child Box and parent Scene. The scene itself changes only if both entries have suitable
    // objects behind them.
    ZUtils::Result moveEntry(int32_t flag, ZStudio::Entry* child, ZStudio::Entry* parent) override
    {
        if (!child)
            return ZUtils::kInvalidData;
        state().moves.push_back(std::string(flag ? "attach:" : "detach:") + child->getName() + ">" +
                                (parent ? parent->getName() : "<none>"));
        ZUtils::Ptr<ZScene::Node> node;
        ZUtils::Ptr<ZScene::Container> container;
        // Entries whose objects are not a node and a container have nothing to move in the scene.
        // Their move is recorded and reported as done, so that entries without scene objects can
        // be used in tests.
        if (!parent || ZUtils::failed(child->getObject(ZScene::Node::kIID, node.putVoid())) ||
            ZUtils::failed(parent->getObject(ZScene::Container::kIID, container.putVoid())) || !node || !container)
            return ZUtils::kSuccess;
        // From here the container's answer is the result, so a move can be on record and still
        // have failed.
        return flag ? container->addNode(node.get()) : container->removeNode(node.get());
    }
};

// An undo history that keeps nothing; it replays while the state says so.
class ActionManager final : public ZUtils::Implement<ZStudio::ActionManager> {
public:
    // Success is answered without keeping the compound or the action. Code that brackets its
    // changes can run to its end, but has nothing to undo afterwards.
    ZUtils::Result beginCompound(ZStudio::CompoundAction*) override { return ZUtils::kSuccess; }
    ZUtils::Result commitCompound(ZStudio::CompoundAction*) override { return ZUtils::kSuccess; }
    ZUtils::Result cancelCompound(ZStudio::CompoundAction*, int32_t) override { return ZUtils::kSuccess; }
    ZUtils::Result addAction(ZStudio::Action*) override { return ZUtils::kSuccess; }
    ZUtils::Result changeBracket(int32_t) override { return ZUtils::kSuccess; }
    // This agrees with undo and redo, which fail, and with their empty texts.
    bool canUndo() override { return false; }
    bool canRedo() override { return false; }
    ZUtils::Result undo() override { return ZUtils::kFailure; }
    ZUtils::Result redo() override { return ZUtils::kFailure; }
    const char* getUndoText() override { return ""; }
    const char* getRedoText() override { return ""; }
    ZUtils::Result clear() override { return ZUtils::kSuccess; }
    // The flag is read at each call, so a test can switch replaying on and off between two steps.
    bool isReplaying() override { return state().replaying; }
};

// A key binding matches the key events whose text is its key.
class KeyBinding final : public ZUtils::Implement<ZStudio::KeyBinding> {
public:
    // Both texts are checked before anything is stored, so a refused call leaves the previous
    // binding as it was.
    ZUtils::Result setBinding(const ZUtils::UUID& id, const char* commandKey, const char* key, int32_t option) override
    {
        if (!commandKey || !*commandKey || !key || !*key)
            return ZUtils::kInvalidData;
        mId = id;
        mCommandKey = commandKey;
        mKey = key;
        mOption = option;
        return ZUtils::kSuccess;
    }
    ZUtils::UUID getBindingId() override { return mId; }
    // The pointer refers to this object's own string; it holds until the next setBinding or until
    // the binding is destroyed.
    const char* getCommandKey() override { return mCommandKey.c_str(); }
    const char* getKeyText() override { return mKey.c_str(); }
    int32_t getOption() override { return mOption; }
    // The event must offer ViewportKey and have a text. The comparison is exact and
    // case-sensitive, so a binding for "a" does not match "A". The option and the command key play
    // no part.
    bool matches(ZUtils::Unknown* event) override
    {
        ZUtils::Ptr<ZStudio::ViewportKey> key;
        return event && ZUtils::succeeded(key.query(event)) && key->getKeyText() && mKey == key->getKeyText();
    }

private:
    ZUtils::UUID mId{};
    std::string mCommandKey;
    std::string mKey;
    int32_t mOption = 0;
};

// Holds the bindings it is given by id; this host runs no keys.
class KeyBindingService final : public ZUtils::Implement<ZStudio::KeyBindingRegistry> {
public:
    ZUtils::Result addBinding(int32_t, ZStudio::KeyBinding* binding) override
    {
        if (!binding)
            return ZUtils::kInvalidData;
        // The id is read at this moment, so setBinding has to come before addBinding. A second
        // binding with the same id replaces the first.
        mBindings[binding->getBindingId()] = binding;
        return ZUtils::kSuccess;
    }
    ZUtils::Result getBinding(const ZUtils::UUID& id, ZStudio::KeyBinding** out) override
    {
        // Copying into a temporary Ptr and detaching it gives the caller a separate reference,
        // while the map keeps its own. The same step is used wherever this host hands out an
        // object that it goes on holding.
        auto found = mBindings.find(id);
        *out = found == mBindings.end() ? nullptr : ZUtils::Ptr<ZStudio::KeyBinding>(found->second).detach();
        return *out ? ZUtils::kSuccess : ZUtils::kFailure;
    }

private:
    std::map<ZUtils::UUID, ZUtils::Ptr<ZStudio::KeyBinding>> mBindings;
};

// The viewports' tool service: only a message source here (kViewChanged ...).
class ToolService final : public ZUtils::Implement<ZStudio::ToolService> {
public:
    ZUtils::Result setCurrentTool(int32_t, ZStudio::Tool*) override { return ZUtils::kSuccess; }
    // Having no current tool is not an error: the call succeeds with a null tool, so callers have
    // to test the pointer as well as the result.
    ZUtils::Result getCurrentTool(int32_t, ZStudio::Tool** out) override
    {
        *out = nullptr;
        return ZUtils::kSuccess;
    }
};

// Opens the state's databases by their ids.
class DatabaseService final : public ZUtils::Implement<ZStudio::DatabaseService> {
public:
    ZUtils::Result openDatabase(const ZUtils::UUID& databaseId, ZStudio::EntryDatabase** out) override
    {
        *out = nullptr;
        // Databases that cannot tell their id are passed over, and the first one with the wanted
        // id is returned.
        for (const ZUtils::Ptr<ZStudio::EntryDatabase>& database : state().databases) {
            ZUtils::UUID id{};
            if (ZUtils::succeeded(database->getDatabaseId(&id)) && id == databaseId) {
                *out = ZUtils::Ptr<ZStudio::EntryDatabase>(database).detach();
                return ZUtils::kSuccess;
            }
        }
        return ZUtils::kFailure;
    }
};

// Adds one item of its own, so that tests see it was asked.
class InterfaceCommandService final : public ZUtils::Implement<ZStudio::InterfaceCommandService> {
public:
    ZUtils::Result addCommands(ZStudio::ContextMenu* menu, ZUtils::Unknown*) override
    {
        // The item has to be the host's own CommandItem, because the host's menus cast what they
        // are given to that class. A new one is made on each call, so a menu that is offered twice
        // ends up with two of these items.
        ZUtils::Ptr<StudioHost::CommandItem> item = ZUtils::make<StudioHost::CommandItem>();
        item->text = "interface commands";
        return menu->addItem(item.get(), 1, 0);
    }
};

// The test host holds no database: its factories make nothing.
class DescObjectFactory final : public ZUtils::Implement<ZStudio::DescObjectFactory, ZStudio::EntryFactory> {
public:
    // The source stays in the state although createEntry then makes nothing; a test can still see
    // which object the factory was asked about. A later call replaces it.
    ZUtils::Result setSource(ZUtils::Unknown* source) override
    {
        state().lastFactorySource = ZUtils::Ptr<ZUtils::Unknown>(source);
        return ZUtils::kSuccess;
    }
    ZUtils::Result createEntry(ZStudio::Entry** out) override
    {
        *out = nullptr;
        return ZUtils::kFailure;
    }
};

// The counterpart of DescObjectFactory for actions. It leaves the class description it was given
// in the state, and creating an entry fails in the same way.
class DescActionFactory final : public ZUtils::Implement<ZStudio::DescActionFactory, ZStudio::EntryFactory> {
public:
    ZUtils::Result setClassDesc(ZStudio::ClassDesc* description) override
    {
        state().lastFactoryDesc = ZUtils::Ptr<ZStudio::ClassDesc>(description);
        return ZUtils::kSuccess;
    }
    ZUtils::Result createEntry(ZStudio::Entry** out) override
    {
        *out = nullptr;
        return ZUtils::kFailure;
    }
};

// The hits of a ray test's record chain, innermost first, each at the record's own
// coordinate placed by its matrix.
class HitList final : public ZUtils::Implement<ZStudio::HitList> {
public:
    uint32_t getCount() override { return static_cast<uint32_t>(hits.size()); }
    // The caller may pass null for the point when only the node is wanted. For an index past the
    // end the node is set to null and the point is left untouched.
    ZUtils::Result getHit(uint32_t index, ZUtils::Unknown** node, ZMath::Vec3<float>* point) override
    {
        *node = nullptr;
        if (index >= hits.size())
            return ZStudio::raiseIndexError();
        *node = ZUtils::Ptr<ZUtils::Unknown>(hits[index].first).detach();
        if (point)
            *point = hits[index].second;
        return ZUtils::kSuccess;
    }
    // Each pair is a node and its point. IntersectionQuery fills the list; index 0 is the
    // innermost hit.
    std::vector<std::pair<ZUtils::Ptr<ZUtils::Unknown>, ZMath::Vec3<float>>> hits;
};

// Runs the scene's own ray test on the target and turns the nested records it returns into a flat
// HitList.
class IntersectionQuery final : public ZUtils::Implement<ZStudio::IntersectionQuery> {
public:
    // A target that is null or cannot be intersected gives kInvalidData, and a failed test passes
    // its own result on. In every other case the call succeeds, with an empty list when nothing
    // was hit, so callers must look at the count.
    ZUtils::Result intersect(ZUtils::Unknown* target, const ZMath::Rayf& ray, uint32_t flags,
                             ZStudio::HitList** out) override
    {
        *out = nullptr;
        // Counted before the target is checked, so refused queries are included.
        ++state().intersections;
        ZUtils::Ptr<ZScene::Intersectable> tested;
        if (!target || ZUtils::failed(tested.query(target)))
            return ZUtils::kInvalidData;
        ZUtils::Ptr<ZScene::Intersection> record;
        const ZUtils::Result result = tested->intersect(ray, flags, nullptr, record.put());
        if (ZUtils::failed(result))
            return result;
        ZUtils::Ptr<HitList> list = ZUtils::make<HitList>();
        // The records are followed from the outermost inwards. A result that is a success code
        // other than kSuccess starts the walk at null, so the loop does not run and the list stays
        // empty.
        for (ZUtils::Ptr<ZScene::Intersection> at = result == ZUtils::kSuccess ? record : nullptr; at;) {
            ZUtils::Ptr<ZUtils::Unknown> node;
            ZMath::Vec3<float> local{};
            // Zero and identity are starting values: a record that writes neither of them yields
            // the point 0, 0, 0.
            ZMath::Matrix4f world = ZMath::Matrix4f::identity;
            at->getNode(node.put());
            at->getCoord(local);
            at->getMatrix(world);
            // The fourth component is 1 so that the matrix's translation counts. A local point of
            // 1, 2, 3 under a matrix that only moves by 10 along x lands at 11, 2, 3.
            const ZMath::Vec4f placed = ZMath::Vec4f(local.x, local.y, local.z, 1.0f) * world;
            // Inserting at the front reverses the walk: records met in the order scene, group,
            // mesh are listed as mesh, group, scene. A record without a node adds no hit, but the
            // walk still goes on to the record inside it.
            if (node)
                list->hits.insert(list->hits.begin(), {node, ZMath::Vec3<float>(placed.x, placed.y, placed.z)});
            ZUtils::Ptr<ZScene::Intersection> inner;
            // A record that names itself as its inner one would keep the loop running forever, so
            // this ends the walk just like a failed call. A null inner record ends it through the
            // loop's condition.
            if (ZUtils::failed(at->getSubIntersection(inner.put())) || inner.get() == at.get())
                break;
            at = inner;
        }
        // Every hit is at the innermost one's point, as the editor host lists them.
        for (auto& hit : list->hits)
            hit.second = list->hits.front().second;
        *out = list.detach();
        return ZUtils::kSuccess;
    }
};

// An empty list that is consistent in itself: the count is 0, the active index is -1, each index
// raises the index error, and no position has content under it.
class ViewportList final : public ZUtils::Implement<ZStudio::ViewportList> {
public:
    uint32_t getCount() override { return 0; }
    ZUtils::Result getViewport(uint32_t, ZStudio::Viewport** out) override
    {
        *out = nullptr;
        return ZStudio::raiseIndexError();
    }
    int32_t getActiveIndex() override { return -1; }
    ZUtils::Result getContentAt(const ZMath::Vec2<int32_t>&, ZUtils::Unknown** out) override
    {
        *out = nullptr;
        return ZUtils::kFailure;
    }
};

// One screen without viewports; its listeners are kept in the state.
class Screen final : public ZUtils::Implement<ZStudio::Screen> {
public:
    // Each call makes a new list, so two calls return different objects even though both are
    // empty.
    ZUtils::Result getViewports(ZStudio::ViewportList** out) override
    {
        *out = new (ZUtils::CAllocator::theAllocator()) ViewportList;
        return ZUtils::kSuccess;
    }
    // Adds or removes a listener, strictly in pairs: adding one that is already there fails, and
    // so does removing one that is not.
    ZUtils::Result setListener(ZStudio::ScreenListener* listener, bool listen) override
    {
        auto& listeners = state().screenListeners;
        auto found =
            std::find_if(listeners.begin(), listeners.end(),
                         [&](const ZUtils::Ptr<ZStudio::ScreenListener>& held) { return held.get() == listener; });
        // With listen true this refuses a listener that was found, with listen false one that was
        // not found. Past this line a removal therefore has a valid position to erase.
        if (!listener || listen == (found != listeners.end()))
            return ZUtils::kFailure;
        if (listen)
            listeners.emplace_back(listener);
        else
            listeners.erase(found);
        return ZUtils::kSuccess;
    }
};

// Offers one screen and no docking. Code that asks for the dock area or a dock item gets a failure
// with a null output and has to cope with that.
class ScreenManager final : public ZUtils::Implement<ZStudio::ScreenManager> {
public:
    // The screen is made together with the manager and is not replaced, so every caller gets the
    // same one and the pointer needs no null check.
    ZUtils::Result getCurrentScreen(ZStudio::Screen** out) override
    {
        *out = mScreen.get();
        (*out)->addRef();
        return ZUtils::kSuccess;
    }
    ZUtils::Result getDockArea(ZStudio::DockArea** out) override
    {
        *out = nullptr;
        return ZUtils::kFailure;
    }
    ZUtils::Result findDockItem(const char*, ZStudio::DockItem** out) override
    {
        *out = nullptr;
        return ZUtils::kFailure;
    }

private:
    ZUtils::Ptr<Screen> mScreen = ZUtils::make<Screen>();
};

class MainWindowService final : public ZUtils::Implement<ZStudio::MainWindowService> {
public:
    // The widget is kept only as a pointer value and is not read, so a test may pass any address.
    // Repeated installs on the same widget are all kept, in order.
    ZUtils::Result installPopupHelp(void* widget, ZStudio::PopupHelp* help) override
    {
        state().popupHelps.emplace_back(widget, help);
        return ZUtils::kSuccess;
    }
};

// Keeps the origin in the state and tells the subscribers when it changes.
class OriginService final : public ZUtils::Implement<ZStudio::OriginService> {
public:
    // Succeeds with a null entry when no origin is set.
    ZUtils::Result getOrigin(ZStudio::Entry** out) override
    {
        *out = ZUtils::Ptr<ZStudio::Entry>(state().origin).detach();
        return ZUtils::kSuccess;
    }
    ZUtils::Result setOrigin(ZStudio::Entry* entry) override
    {
        // Setting the origin that is already set sends nothing, so receivers hear only of real
        // changes. Setting null while there is no origin falls under this as well.
        if (entry == state().origin.get())
            return ZUtils::kSuccess;
        // The new origin is stored before the message goes out, because a receiver that answers by
        // calling getOrigin has to see the new entry.
        state().origin = ZUtils::Ptr<ZStudio::Entry>(entry);
        ZStudio::sendHostMessage(static_cast<ZStudio::OriginService*>(this), ZStudio::kOriginChangedMessage);
        return ZUtils::kSuccess;
    }
};

// The state's selection; select replaces it with one entry (or none).
class SelectionService final : public ZUtils::Implement<ZStudio::SelectionService> {
public:
    uint32_t getCount() override { return static_cast<uint32_t>(state().selection.size()); }
    // An index past the end returns kInvalidData directly, unlike HitList, which goes through
    // raiseIndexError.
    ZUtils::Result getEntry(uint32_t index, ZStudio::Entry** out) override
    {
        *out = nullptr;
        if (index >= state().selection.size())
            return ZUtils::kInvalidData;
        *out = ZUtils::Ptr<ZStudio::Entry>(state().selection[index]).detach();
        return ZUtils::kSuccess;
    }
    bool contains(ZStudio::Entry* entry) override
    {
        // Null is never part of the selection, even if a test has put a null entry into the list.
        for (const auto& selected : state().selection)
            if (entry && selected.get() == entry)
                return true;
        return false;
    }
    // However many entries a test has put into the selection, one or none is left. Unlike
    // setOrigin this sends its message even when the same entry is selected again.
    ZUtils::Result select(ZStudio::Entry* entry) override
    {
        // The list is changed completely before the message is sent, so receivers that ask for the
        // count or the entries see the new selection.
        state().selection.clear();
        if (entry)
            state().selection.emplace_back(entry);
        ZStudio::sendHostMessage(static_cast<ZStudio::SelectionService*>(this), ZStudio::kSelectionChangedMessage);
        return ZUtils::kSuccess;
    }
};

// Records its calls in the state; cancelled when the state says so.
class ProgressDialog final : public ZUtils::Implement<ZStudio::ProgressDialog> {
public:
    ZUtils::Result setLabel(const char* text) override { return record("label", text ? text : ""); }
    ZUtils::Result setButtonText(const char* text) override { return record("button", text ? text : ""); }
    ZUtils::Result show() override { return record("show", ""); }
    // The number is written with "%g", which drops trailing zeros and keeps six significant
    // digits: 50.0 is recorded as "progress:50" and 12.5 as "progress:12.5".
    ZUtils::Result setProgress(float percent) override
    {
        char text[32];
        snprintf(text, sizeof text, "%g", percent);
        return record("progress", text);
    }
    // Read from the state at each call, so a test can cancel in the middle of a running operation.
    bool wasCancelled() override { return state().progressCancelled; }

private:
    // Joins the call and its value with a colon, as in "label:Loading". A call without a value
    // keeps the colon, so show is recorded as "show:".
    static ZUtils::Result record(const char* call, const std::string& value)
    {
        state().progressCalls.push_back(std::string(call) + ":" + value);
        return ZUtils::kSuccess;
    }
};

// Keeps each widget's help path in the state.
class WindowHelp final : public ZUtils::Implement<ZStudio::WindowHelp> {
public:
    // The widget serves only as a key. A null or empty path removes the widget's help, so a widget
    // without help has no entry at all rather than an empty one.
    ZUtils::Result bindHelp(void* widget, const char* path) override
    {
        if (!widget)
            return ZUtils::kFailure;
        if (path && *path)
            state().helpPaths[widget] = path;
        else
            state().helpPaths.erase(widget);
        return ZUtils::kSuccess;
    }
};

// For services that callers must share. KeyBindingService keeps its bindings in itself, and
// OriginService and SelectionService are message sources matched by pointer; a second instance
// would lose the bindings or miss its subscribers.
template <class T>
using Singleton = ZUtils::FactoryRegistration<ZUtils::SingletonFactoryImpl<T>>;
// For objects with data of their own, such as items, icons and descriptions, and for services that
// keep what they record in the state, where it does not matter which instance was called.
template <class T>
using NewEachTime = ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<T>>;

// These constants do their work in their constructors, during static initialisation. Classes from
// ZStudio, like this variant, are the implementations from the descriptions' own headers; those
// from StudioHost are the host's.
const NewEachTime<ZStudio::VariantImpl> sVariant(ZStudio::kVariantClass, "StudioHost::Variant", "Variant");
const Singleton<MessageService> sMessages(kMessageServiceClass, "StudioHost::MessageService", "Messages");
const Singleton<CentralObject> sCentral(ZStudio::kCentralObjectClass, "StudioHost::CentralObject", "Central");
const NewEachTime<ValueChangeService> sChanges(ZStudio::kValueChangeServiceClass, "StudioHost::ValueChanges",
                                               "Value changes");
const Singleton<EntryManager> sEntries(ZStudio::kEntryManagerClass, "StudioHost::EntryManager", "Entries");
const Singleton<DatabaseService> sDatabases(ZStudio::kDatabaseServiceClass, "StudioHost::DatabaseService", "Databases");
const Singleton<ObjectService> sObjects(ZStudio::kObjectServiceClass, "StudioHost::ObjectService", "Objects");
const Singleton<ActionManager> sActions(ZStudio::kActionManagerClass, "StudioHost::ActionManager", "Actions");
const Singleton<ToolService> sTools(ZStudio::kToolServiceClass, "StudioHost::ToolService", "Tools");
const NewEachTime<KeyBinding> sKeyBindings(ZStudio::kKeyBindingClass, "StudioHost::KeyBinding", "Key binding");
const Singleton<KeyBindingService> sKeys(ZStudio::kKeyBindingServiceClass, "StudioHost::KeyBindingService",
                                         "Key bindings");
const NewEachTime<ZStudio::ObjectSetImpl> sSets(ZStudio::kObjectSetClass, "StudioHost::ObjectSet", "Object set");
const NewEachTime<InterfaceCommandService> sCommands(ZStudio::kInterfaceCommandServiceClass,
                                                     "StudioHost::InterfaceCommands", "Interface commands");
// The host's addItem functions cast to this class without a check, so the class behind this id
// must stay StudioHost::CommandItem.
const NewEachTime<StudioHost::CommandItem> sItems(ZStudio::kCommandItemClass, "StudioHost::CommandItem", "Item");
const NewEachTime<StudioHost::PopupMenu> sPopupMenus(ZStudio::kPopupMenuClass, "StudioHost::PopupMenu", "Popup menu");
const NewEachTime<DescObjectFactory> sObjectFactories(ZStudio::kDescObjectFactoryClass, "StudioHost::ObjectFactory",
                                                      "Object factory");
const NewEachTime<DescActionFactory> sActionFactories(ZStudio::kDescActionFactoryClass, "StudioHost::ActionFactory",
                                                      "Action factory");
const NewEachTime<IntersectionQuery> sIntersections(ZStudio::kIntersectionQueryClass, "StudioHost::IntersectionQuery",
                                                    "Intersection query");
const Singleton<ScreenManager> sScreens(ZStudio::kScreenManagerClass, "StudioHost::ScreenManager", "Screens");
const NewEachTime<MainWindowService> sWindow(ZStudio::kMainWindowServiceClass, "StudioHost::MainWindow", "Main window");
// Keeps every icon it is handed in the state.
class IconRegistry final : public ZUtils::Implement<ZStudio::IconRegistry> {
public:
    // Icons are kept in the order they come, and an icon registered twice appears twice.
    ZUtils::Result addIcon(ZStudio::Icon* icon) override
    {
        state().registeredIcons.emplace_back(icon);
        return ZUtils::kSuccess;
    }
};

// The next three registrations belong together: IconEntry casts its image to IconImage, and Icon
// casts its entries to IconEntry. Replacing one class means adapting those casts.
const NewEachTime<StudioHost::IconImage> sImages(ZStudio::kIconImageClass, "StudioHost::IconImage", "Image");
const NewEachTime<StudioHost::IconEntry> sIconEntries(ZStudio::kIconEntryClass, "StudioHost::IconEntry", "Icon entry");
const NewEachTime<StudioHost::Icon> sIcons(ZStudio::kIconClass, "StudioHost::Icon", "Icon");
// State icons are the same class as plain icons, so a test cannot tell the two apart by type.
const NewEachTime<StudioHost::Icon> sStateIcons(ZStudio::kStateIconClass, "StudioHost::StateIcon", "State icon");
const Singleton<OriginService> sOrigin(ZStudio::kOriginServiceClass, "StudioHost::OriginService", "Origin");
const Singleton<SelectionService> sSelection(ZStudio::kSelectionServiceClass, "StudioHost::SelectionService",
                                             "Selection");
const Singleton<WindowHelp> sHelp(ZStudio::kWindowHelpClass, "StudioHost::WindowHelp", "Window help");
const NewEachTime<ProgressDialog> sProgress(ZStudio::kProgressDialogClass, "StudioHost::ProgressDialog", "Progress");
const Singleton<IconRegistry> sIconRegistry(ZStudio::kIconRegistryClass, "StudioHost::IconRegistry", "Icons");
const NewEachTime<StudioHost::Watcher> sWatchers(ZStudio::kValueWatcherClass, "StudioHost::Watcher", "Watcher");
const NewEachTime<StudioHost::SourceConstraint> sConstraints(ZStudio::kSourceValueConstraintClass,
                                                             "StudioHost::SourceConstraint", "Constraint");
const NewEachTime<StudioHost::GroupDesc> sGroupDescs(ZStudio::kGroupDescClass, "StudioHost::GroupDesc", "Group");
const NewEachTime<StudioHost::TextDesc> sTextDescs(ZStudio::kTextValueDescClass, "StudioHost::TextDesc", "Text");
const NewEachTime<StudioHost::PlainDesc> sPlainDescs(ZStudio::kPlainValueDescClass, "StudioHost::PlainDesc", "Plain");
const NewEachTime<StudioHost::ColourDesc> sColourDescs(ZStudio::kColourValueDescClass, "StudioHost::ColourDesc",
                                                       "Colour");
const NewEachTime<StudioHost::RangeDesc> sRangeDescs(ZStudio::kRangeValueDescClass, "StudioHost::RangeDesc", "Range");
const NewEachTime<StudioHost::ObjectDesc> sObjectDescs(ZStudio::kObjectValueDescClass, "StudioHost::ObjectDesc",
                                                       "Object");
const NewEachTime<StudioHost::GizmoPart> sGizmoParts(ZStudio::kGizmoPartClass, "StudioHost::GizmoPart", "Gizmo part");
const NewEachTime<StudioHost::MeshGizmoPart> sMeshGizmoParts(ZStudio::kSecondGizmoPartClass,
                                                             "StudioHost::MeshGizmoPart", "Mesh gizmo part");
const NewEachTime<ZStudio::ObjectListImpl> sObjectLists(ZStudio::kObjectListClass, "StudioHost::ObjectList",
                                                        "Object list");
const NewEachTime<StudioHost::LineSet> sLineSets(ZStudio::kLineSetClass, "StudioHost::LineSet", "Line set");
const NewEachTime<StudioHost::LineSetHolder> sLineSetHolders(ZStudio::kLineSetHolderClass, "StudioHost::LineSetHolder",
                                                             "Line set holder");
const NewEachTime<StudioHost::ObjectFilter> sFilters(ZStudio::kObjectFilterClass, "StudioHost::ObjectFilter", "Filter");
const NewEachTime<StudioHost::InterfaceGroup> sGroups(ZStudio::kInterfaceControlGroupClass,
                                                      "StudioHost::InterfaceGroup", "Interface group");
const NewEachTime<ZStudio::EntryControlImpl> sEntryControls(ZStudio::kEntryControlClass, "StudioHost::EntryControl",
                                                            "Entry control");

// How a variant limit is recorded: its unsigned number, or its float as "%g".
std::string limitText(ZStudio::Variant* value)
{
    if (!value)
        return "<none>";
    // Floats are handled first and written as such: 0.5 gives "0.5". Every other type is asked for
    // an unsigned number, so 7 gives "7", and a variant that cannot supply one is written like a
    // missing limit.
    if (value->getType() == ZStudio::Variant::kFloat) {
        float number = 0;
        value->getFloat(&number);
        char text[32];
        snprintf(text, sizeof text, "%g", static_cast<double>(number));
        return text;
    }
    uint32_t number = 0;
    if (ZUtils::failed(value->getUInt(&number)))
        return "<none>";
    return std::to_string(number);
}

} // namespace

// Gives the messages in the order they were sent. The pointers are borrowed from the state's own
// list, so they must not be used after reset(). The type compared is the one noted when the
// message was sent.
std::vector<ZMessage::Message*> State::sentOfType(uint32_t type) const
{
    std::vector<ZMessage::Message*> found;
    for (const SentMessage& message : sent) {
        if (message.type == type)
            found.push_back(message.message.get());
    }
    return found;
}

// Making the state on first use lets services run even if a test has not called reset().
State& state()
{
    if (!sState)
        sState = new State;
    return *sState;
}

// Drops everything recorded and starts with an empty state; references taken from state() before
// are no longer valid. The singleton services themselves live on, so what they hold, such as the
// bindings of KeyBindingService, outlasts a reset.
void reset()
{
    delete sState;
    sState = new State;
}

// Like the other makers below, this creates the variant by its class id and so depends on the
// registration of kVariantClass above.
ZUtils::Ptr<ZStudio::Variant> floatVariant(float value)
{
    ZUtils::Ptr<ZStudio::Variant> variant(ZStudio::kVariantClass);
    variant->setFloat(value);
    return variant;
}

ZUtils::Ptr<ZStudio::Variant> uintVariant(uint32_t value)
{
    ZUtils::Ptr<ZStudio::Variant> variant(ZStudio::kVariantClass);
    variant->setUInt(value);
    return variant;
}

ZUtils::Ptr<ZStudio::Variant> textVariant(const char* value)
{
    ZUtils::Ptr<ZStudio::Variant> variant(ZStudio::kVariantClass);
    variant->setText(value);
    return variant;
}

ZUtils::Ptr<ZStudio::Variant> vec2Variant(float x, float y)
{
    ZUtils::Ptr<ZStudio::Variant> variant(ZStudio::kVariantClass);
    variant->setVec2({x, y});
    return variant;
}

ZUtils::Ptr<ZStudio::Variant> objectVariant(ZUtils::Unknown* object)
{
    ZUtils::Ptr<ZStudio::Variant> variant(ZStudio::kVariantClass);
    variant->setObject(object);
    return variant;
}

// A missing variant and one without text give the same marker, which differs from the empty
// string, so a test can tell an empty text from no text.
std::string textOf(ZStudio::Variant* variant)
{
    const char* text = nullptr;
    if (!variant || ZUtils::failed(variant->getText(&text)))
        return "<none>";
    return text;
}

// -1000 is what comes back when there is no variant, or when getFloat leaves the number alone.
// Tests should not use it as a real value.
float floatOf(ZStudio::Variant* variant)
{
    float value = -1000.0f;
    if (variant)
        variant->getFloat(&value);
    return value;
}

// The cast is unchecked, so the item must be null or the host's own CommandItem. A null item is
// kept as an empty place in the list. The two numbers are ignored, and the order is that of the
// calls.
ZUtils::Result ContextMenu::addItem(ZStudio::CommandItem* item, int32_t, int32_t)
{
    items.emplace_back(static_cast<StudioHost::CommandItem*>(item));
    return ZUtils::kSuccess;
}

// Empty places appear as "-": the items Cut, null, Paste give "Cut", "-", "Paste".
std::vector<std::string> ContextMenu::texts() const
{
    std::vector<std::string> result;
    for (const auto& item : items)
        result.push_back(item ? item->text : "-");
    return result;
}

// The same rule for items as in ContextMenu: they must be the host's own class.
ZUtils::Result PopupMenu::addItem(ZStudio::CommandItem* item, int32_t, int32_t)
{
    items.emplace_back(static_cast<StudioHost::CommandItem*>(item));
    return ZUtils::kSuccess;
}

ZUtils::Result PopupMenu::setOption(uint32_t index, bool on)
{
    options[index] = on;
    return ZUtils::kSuccess;
}

ZUtils::Result PopupMenu::setContext(ZMessage::Message* given)
{
    context = given;
    return ZUtils::kSuccess;
}

ZUtils::Result PopupMenu::setObject(ZUtils::Unknown* given)
{
    object = given;
    return ZUtils::kSuccess;
}

// Each showing is appended, so repeated updates with one value remain visible. Anything without a
// float shows up as the -1000 of floatOf.
ZUtils::Result ValueHandler::showValue(ZStudio::Variant* value)
{
    shown.push_back(floatOf(value));
    return ZUtils::kSuccess;
}

// The flag is stored beside the number: a maximum of 10 is kept as true and 10, a minimum of 0 as
// false and 0.
ZUtils::Result ValueHandler::showLimit(bool maximum, ZStudio::Variant* limit)
{
    limits.emplace_back(maximum, floatOf(limit));
    return ZUtils::kSuccess;
}

// The limits are set directly and not through the setters, so the list of calls starts out empty
// and later holds only what the tested code has set.
RangeDesc::RangeDesc(float low, float high) : minimum(floatVariant(low)), maximum(floatVariant(high)) {}

// This setter and those like it do two things: the field holds the latest value, while calls holds
// every call in order. A test can check the final state as well as the sequence.
ZUtils::Result RangeDesc::setLabel(const char* text)
{
    label = text;
    calls.record("label", label);
    return ZUtils::kSuccess;
}

ZUtils::Result RangeDesc::setOption(int32_t value)
{
    option = value;
    calls.record("option", std::to_string(value));
    return ZUtils::kSuccess;
}

// Only a control that also offers Value can have a handler. From there on the handler is made
// exactly as if createValueHandler had been called with that value.
ZUtils::Result RangeDesc::createHandler(ZUtils::Unknown* parent, ZStudio::ControlHandler** out,
                                        ZStudio::Control* control)
{
    ZUtils::Ptr<ZStudio::Value> value;
    if (ZUtils::failed(value.query(control)))
        return ZUtils::kFailure;
    return createValueHandler(value.get(), parent, 0, out);
}

// The handler is tied to the value alone; the parent and the flags are not used.
ZUtils::Result RangeDesc::createValueHandler(ZStudio::Value* value, ZUtils::Unknown*, uint32_t,
                                             ZStudio::ControlHandler** out)
{
    *out = new (ZUtils::CAllocator::theAllocator()) ValueHandler(value);
    return ZUtils::kSuccess;
}

ZUtils::Result RangeDesc::getMinimum(ZStudio::Variant** out)
{
    return ZUtils::handOut(minimum, out);
}

// Null removes the limit and is recorded as a missing one. The record takes its text from
// limitText, so a float minimum of 0.5 is noted as "0.5".
ZUtils::Result RangeDesc::setMinimum(ZStudio::Variant* value)
{
    minimum = ZUtils::Ptr<ZStudio::Variant>(value);
    calls.record("minimum", limitText(value));
    return ZUtils::kSuccess;
}

ZUtils::Result RangeDesc::getMaximum(ZStudio::Variant** out)
{
    return ZUtils::handOut(maximum, out);
}

ZUtils::Result RangeDesc::setMaximum(ZStudio::Variant* value)
{
    maximum = ZUtils::Ptr<ZStudio::Variant>(value);
    calls.record("maximum", limitText(value));
    return ZUtils::kSuccess;
}

ZUtils::Result RangeDesc::setDefault(ZStudio::Variant* value)
{
    defaultValue = ZUtils::Ptr<ZStudio::Variant>(value);
    calls.record("default", limitText(value));
    return ZUtils::kSuccess;
}

// The increment is only recorded. There is no field that keeps it, so calls is the one place to
// check it.
ZUtils::Result RangeDesc::setIncrement(ZStudio::Variant* value)
{
    calls.record("increment", limitText(value));
    return ZUtils::kSuccess;
}

ZUtils::Result RangeDesc::setName(const char* text)
{
    name = text;
    calls.record("name", name);
    return ZUtils::kSuccess;
}

ZUtils::Result RangeDesc::setTip(const char* text)
{
    tip = text;
    calls.record("tip", tip);
    return ZUtils::kSuccess;
}

ZUtils::Result RangeDesc::setHelp(const char* text)
{
    help = text;
    calls.record("help", help);
    return ZUtils::kSuccess;
}

ZUtils::Result Entry::getObjectId(ZStudio::ObjectId* out)
{
    *out = id;
    return ZUtils::kSuccess;
}

// A description that is not set counts as a failure, with a null output, so callers can rely on
// the pointer after a success.
ZUtils::Result Entry::getClassDesc(ZStudio::ClassDesc** out)
{
    *out = classDesc.get();
    if (!*out)
        return ZUtils::kFailure;
    (*out)->addRef();
    return ZUtils::kSuccess;
}

ZUtils::Result Entry::getDatabase(ZStudio::EntryDatabase** out)
{
    *out = database.get();
    if (!*out)
        return ZUtils::kFailure;
    (*out)->addRef();
    return ZUtils::kSuccess;
}

// An entry without an object fails for every interface. Otherwise the object decides, and its
// reference goes to the caller.
ZUtils::Result Entry::getObject(const ZUtils::UUID& iid, void** out)
{
    *out = nullptr;
    return object ? object->queryInterface(iid, out) : ZUtils::kFailure;
}

// Children are added to whatever the list already holds, with 0 for the flags, whereas
// collectReferences passes on the flags it was given.
ZUtils::Result Entry::getChildren(ZStudio::ObjectList* list)
{
    for (const ZUtils::Ptr<ZStudio::Entry>& child : children)
        list->add(child.get(), 0);
    return ZUtils::kSuccess;
}

// A null name is looked up as the empty string, so it finds a value only if one is stored under
// that name.
ZUtils::Result Entry::getValue(const char* valueName, ZStudio::Value** out)
{
    auto found = values.find(valueName ? valueName : "");
    *out = found == values.end() ? nullptr : ZUtils::Ptr<ZStudio::Value>(found->second).detach();
    return *out ? ZUtils::kSuccess : ZUtils::kFailure;
}

// Takes everything the iterator has left, so the iterator is used up afterwards. It stops at the
// first result that is not exactly kSuccess, which covers success codes that mean the end. A null
// iterator gives an empty list.
std::vector<ZUtils::Ptr<ZStudio::Entry>> drain(ZStudio::EntryIterator* iterator)
{
    std::vector<ZUtils::Ptr<ZStudio::Entry>> found;
    ZUtils::Ptr<ZStudio::Entry> entry;
    while (iterator && iterator->next(entry.put()) == ZUtils::kSuccess)
        found.push_back(entry);
    return found;
}

// Collects what the gizmo parts in the container draw, not the parts themselves. Nodes that are
// not gizmo parts, and parts with nothing to draw, leave no gap in the result.
std::vector<ZUtils::Ptr<ZUtils::Unknown>> gizmoContents(ZScene::Container* container)
{
    std::vector<ZUtils::Ptr<ZUtils::Unknown>> found;
    ZUtils::Ptr<ZUtils::UnknownCollector> nodes;
    container->getNodes(nodes.put());
    ZUtils::forEachOffering<ZStudio::GizmoPart>(nodes.get(), [&](ZStudio::GizmoPart* part) {
        ZUtils::Ptr<ZUtils::Unknown> content;
        if (ZUtils::succeeded(part->getNode(content.put())) && content)
            found.push_back(content);
    });
    return found;
}

// Builds the part around a transform that it aggregates, so that one object is both a gizmo part
// and a node that can go into a scene container.
GizmoPart::GizmoPart(bool meshPart) : mesh(meshPart)
{
    // Passing this part as the outer object makes the transform forward its identity and reference
    // counting to the part. Aggregation requires the inner object to be requested as Unknown,
    // which is what mNode holds.
    ZUtils::Unknown* outer = static_cast<ZStudio::GizmoPart*>(this);
    if (ZUtils::failed(
            ZUtils::PtrBase::createInstance(ZScene::CTransform::kCLSID, outer, ZUtils::Unknown::kIID, mNode.putVoid())))
        mNode.reset();
    // Parts are usually created by class id inside the tested code; listing them here is how a
    // test gets hold of them.
    state().gizmoParts.emplace_back(static_cast<ZStudio::GizmoPart*>(this));
}

// The part's own interfaces come first, so the part answers for the identity of the whole. Only
// what it does not know goes to the inner transform, and if that could not be created the answer
// is kNoInterface.
ZUtils::Result GizmoPart::queryInterface(const ZUtils::UUID& id, void** out)
{
    if (ZUtils::succeeded(Implement::queryInterface(id, out)))
        return ZUtils::kSuccess;
    return mNode ? mNode->queryInterface(id, out) : ZUtils::kNoInterface;
}

// The drawn node is separate from mNode: mNode is the transform that the part itself is, while
// this is the content it shows.
ZUtils::Result GizmoPart::setNode(ZUtils::Unknown* node)
{
    drawn = ZUtils::Ptr<ZUtils::Unknown>(node);
    return ZUtils::kSuccess;
}

// Succeeds even when nothing has been set, with a null output; gizmoContents therefore checks the
// pointer too.
ZUtils::Result GizmoPart::getNode(ZUtils::Unknown** out)
{
    *out = ZUtils::Ptr<ZUtils::Unknown>(drawn).detach();
    return ZUtils::kSuccess;
}

// Only the call is recorded; the entry field keeps what setEntry stored last.
ZUtils::Result GizmoPart::clearEntry()
{
    calls.record("clearEntry", "");
    return ZUtils::kSuccess;
}

ZUtils::Result GizmoPart::setEntry(ZStudio::Entry* given)
{
    entry = ZUtils::Ptr<ZStudio::Entry>(given);
    calls.record("setEntry", given ? given->getName() : "none");
    return ZUtils::kSuccess;
}

// The matrix is not used, so the end points are kept just as they are given.
ZUtils::Result LineSet::addSegment(const ZMath::Vec3<float>& from, const ZMath::Vec3<float>& to, const ZMath::Matrix4f&)
{
    segments.emplace_back(from, to);
    // Segments and colours run in parallel, so a segment added without a colour needs a
    // placeholder. The value -1 lies outside the range of real colours and shows that none was
    // set; setLineColour can replace it by index.
    colours.emplace_back(-1.0f, -1.0f, -1.0f, -1.0f);
    return ZUtils::kSuccess;
}

ZUtils::Result LineSet::addLine(const ZMath::Vec3<float>& from, const ZMath::Vec3<float>& to,
                                const ZMath::Vec4f& colour)
{
    segments.emplace_back(from, to);
    colours.push_back(colour);
    return ZUtils::kSuccess;
}

ZUtils::Result LineSet::setLineColour(uint32_t index, const ZMath::Vec4f& colour)
{
    // Colours can be set only for segments that exist: with two segments the indices 0 and 1 are
    // accepted and 2 is refused.
    if (index >= colours.size())
        return ZUtils::kInvalidData;
    colours[index] = colour;
    return ZUtils::kSuccess;
}

ZUtils::Result LineSet::setOption(int32_t given)
{
    option = given;
    return ZUtils::kSuccess;
}

ZUtils::Result LineSet::setSetting(float value)
{
    setting = value;
    return ZUtils::kSuccess;
}

ZUtils::Result LineSetHolder::clear()
{
    // Counted even if the holder is already empty, so a test sees how often it was cleared.
    ++clears;
    lineSets.clear();
    return ZUtils::kSuccess;
}

ZUtils::Result LineSetHolder::addLineSet(ZStudio::LineSet* lines)
{
    lineSets.emplace_back(lines);
    return ZUtils::kSuccess;
}

// An index past the end gives a null output and kInvalidData. The indices start again at 0 after
// clear.
ZUtils::Result LineSetHolder::getLineSet(uint32_t index, ZStudio::LineSet** out)
{
    *out = nullptr;
    if (index >= lineSets.size())
        return ZUtils::kInvalidData;
    *out = ZUtils::Ptr<ZStudio::LineSet>(lineSets[index]).detach();
    return ZUtils::kSuccess;
}

ZUtils::Result Entry::collectReferences(ZStudio::ObjectList* list, uint32_t flags)
{
    for (const ZUtils::Ptr<ZStudio::Entry>& reference : references)
        list->add(reference.get(), flags);
    return ZUtils::kSuccess;
}

// The name, the presence of a store and the stored size are fixed by the test here; the getters
// below only report them.
Database::Database(const char* name, bool store, uint32_t bytes) : storageName(name), hasStore(store), size(bytes) {}

ZUtils::Result Database::getDatabaseId(ZUtils::UUID* out)
{
    *out = databaseId;
    return ZUtils::kSuccess;
}

// The database holds no entries itself. It looks through the state's entries for one that names
// this database and has the object id. The first match decides: if its object lacks the interface,
// the call fails without looking further.
ZUtils::Result Database::getObject(uint32_t oid, const ZUtils::UUID& iid, void** out)
{
    *out = nullptr;
    for (const ZUtils::Ptr<ZStudio::Entry>& entry : state().entries) {
        ZUtils::Ptr<ZStudio::EntryDatabase> held;
        ZStudio::ObjectId id;
        entry->getObjectId(&id);
        if (ZUtils::succeeded(entry->getDatabase(held.put())) && held.get() == this && id.number == oid)
            return entry->getObject(iid, out);
    }
    return ZUtils::kFailure;
}

ZUtils::Result Database::getReference(ZUtils::Unknown** out)
{
    *out = ZUtils::Ptr<ZUtils::Unknown>(reference).detach();
    return *out ? ZUtils::kSuccess : ZUtils::kFailure;
}

// Database, storage and store are one object here, so the reference handed out is counted on the
// database itself.
ZUtils::Result Database::getStorage(ZStudio::EntryStorage** out)
{
    *out = this;
    addRef();
    return ZUtils::kSuccess;
}

// A database made without a store fails here with a null output, while getStorage still succeeds;
// tests can so cover a database that has storage but no store.
ZUtils::Result Database::getStore(ZStudio::EntryStore** out)
{
    *out = hasStore ? this : nullptr;
    if (!hasStore)
        return ZUtils::kFailure;
    addRef();
    return ZUtils::kSuccess;
}

// The size does not depend on the object: every id reports the number given to the constructor.
ZUtils::Result Database::getStoredSize(const ZStudio::ObjectId&, uint32_t* bytes)
{
    *bytes = size;
    return ZUtils::kSuccess;
}

// Finds only values that were added with add, by the address of their key. Controls that came in
// through addControl are not searched.
ZUtils::Result Page::findValue(ZUtils::Unknown* key, ZStudio::Value** out)
{
    *out = nullptr;
    for (const auto& [known, value] : mKeys) {
        if (known == key) {
            *out = value;
            value->addRef();
            return ZUtils::kSuccess;
        }
    }
    return ZUtils::kFailure;
}

// The value goes to the base for ordinary access and into the key list for findValue. Both are
// needed for the page to know it by key. If a key is used twice, the first value stays the one
// found.
void Page::add(ZUtils::Unknown* key, ZStudio::Value* value)
{
    mBase.addValue(value);
    mKeys.emplace_back(key, value);
}

ZUtils::Result IconImage::setXpm(const char* text)
{
    xpm = text ? text : "";
    return ZUtils::kSuccess;
}

// The image must be null or the host's own IconImage, as the cast is not checked. The two numbers
// are kept as they were given.
ZUtils::Result IconEntry::setImage(ZStudio::IconImage* given, int32_t first, int32_t second)
{
    image = ZUtils::Ptr<IconImage>(static_cast<IconImage*>(given));
    a = first;
    b = second;
    return ZUtils::kSuccess;
}

ZUtils::Result Icon::setName(const char* text)
{
    name = text ? text : "";
    return ZUtils::kSuccess;
}

ZUtils::Result Icon::addEntry(ZStudio::IconEntry* entry)
{
    entries.emplace_back(static_cast<IconEntry*>(entry));
    return ZUtils::kSuccess;
}

ZUtils::Result Page::addControl(ZStudio::Control* control)
{
    // The page keeps its own list beside the base because buildGroup counts and reads it. The
    // control is listed even if the base then refuses it.
    controls.emplace_back(control);
    return mBase.addControl(control);
}

// Takes a watcher, not a value, and only lists it; values with keys go through add.
ZUtils::Result Page::addValue(ZUtils::Unknown* watcher)
{
    watchers.emplace_back(watcher);
    return ZUtils::kSuccess;
}

ZUtils::Result InterfaceGroup::addValue(ZUtils::Unknown* watcher)
{
    watchers.emplace_back(watcher);
    return ZUtils::kSuccess;
}

ZUtils::Result Watcher::watchValue(ZStudio::Value* value)
{
    // A value that is watched twice is listed twice.
    watched.emplace_back(value);
    return ZUtils::kSuccess;
}

// Removes every listing of the value, so one call undoes several watchValue calls. This differs
// from the message service, where each unsubscribe ends one subscription. An unknown value is no
// error.
ZUtils::Result Watcher::unwatchValue(ZStudio::Value* value)
{
    std::erase_if(watched, [value](const ZUtils::Ptr<ZStudio::Value>& known) { return known.get() == value; });
    return ZUtils::kSuccess;
}

ZUtils::Result Watcher::unwatchAll()
{
    watched.clear();
    return ZUtils::kSuccess;
}

// Only the two ends are remembered. No value is carried from the source to the constrained one, so
// a test checks the pairing and not its effect.
ZUtils::Result SourceConstraint::setValues(ZStudio::Value* from, ZStudio::Value* kept)
{
    source = ZUtils::Ptr<ZStudio::Value>(from);
    constrained = ZUtils::Ptr<ZStudio::Value>(kept);
    return ZUtils::kSuccess;
}

ZUtils::Result ConstraintList::addConstraint(ZUtils::Unknown* constraint)
{
    constraints.emplace_back(constraint);
    return ZUtils::kSuccess;
}

ZUtils::Result ObjectFilter::setInterfaceId(const ZUtils::UUID& id)
{
    accepted = id;
    calls.record("interface", id.toString().utf8());
    return ZUtils::kSuccess;
}

// The option is recorded and has no influence on accepts, clone or isEqual.
ZUtils::Result ObjectFilter::setOption(int32_t option)
{
    calls.record("option", std::to_string(option));
    return ZUtils::kSuccess;
}

// Filters the entries of the source and always returns an iterator. If there is no source, or it
// cannot be iterated, that iterator is simply empty and the call still succeeds.
ZUtils::Result ObjectFilter::iterate(ZStudio::EntryRepository* source, ZStudio::EntryIterator** out)
{
    *out = nullptr;
    ZUtils::Ptr<ZStudio::EntryIterator> all;
    std::vector<ZUtils::Ptr<ZStudio::Entry>> taken;
    // The null query asks the source for all its entries, so that the choice is made by accepts
    // alone.
    if (source && ZUtils::succeeded(source->iterate(nullptr, all.put())) && all) {
        // The source is read to its end before the result is made, so entries added to it later do
        // not appear in the iterator already handed out.
        for (const ZUtils::Ptr<ZStudio::Entry>& entry : drain(all.get())) {
            if (accepts(entry.get()))
                taken.push_back(entry);
        }
    }
    *out = ZUtils::make<ZStudio::EntryListIterator>(std::move(taken)).detach();
    return ZUtils::kSuccess;
}

// Copies exactly the three fields that isEqual compares, so a clone equals its original. The
// recorded calls are not copied; the clone starts with an empty list.
ZUtils::Result ObjectFilter::clone(ZStudio::Query** out)
{
    auto copy = ZUtils::make<ObjectFilter>();
    copy->accepted = accepted;
    copy->flags = flags;
    copy->reference = reference;
    *out = copy.detach();
    return ZUtils::kSuccess;
}

bool ObjectFilter::isEqual(ZStudio::Query* other)
{
    // A query of another class, or null, makes the cast give null and so counts as different.
    // References are compared by pointer.
    auto* filter = dynamic_cast<ObjectFilter*>(other);
    return filter && filter->accepted == accepted && filter->flags == flags &&
           filter->reference.get() == reference.get();
}

// An entry has to pass two tests: the flags and the reference decide in ZStudio::retrieves, then
// its object must offer the accepted interface. Entries that fail the first are not asked for
// their object.
bool ObjectFilter::accepts(ZStudio::Entry* entry)
{
    if (!ZStudio::retrieves(entry, flags, reference.get()))
        return false;
    ZUtils::Ptr<ZUtils::Unknown> object;
    return ZUtils::succeeded(entry->getObject(accepted, object.putVoid())) && object;
}

ZUtils::Result ObjectFilter::setFlags(uint32_t given)
{
    flags = given;
    calls.record("flags", std::to_string(given));
    return ZUtils::kSuccess;
}

ZUtils::Result ObjectFilter::getReference(ZUtils::Unknown** out)
{
    *out = ZUtils::Ptr<ZUtils::Unknown>(reference).detach();
    return ZUtils::kSuccess;
}

// Unlike the other setters of this filter, this leaves nothing in calls; getReference shows what
// was set.
ZUtils::Result ObjectFilter::setReference(ZUtils::Unknown* object)
{
    reference = ZUtils::Ptr<ZUtils::Unknown>(object);
    return ZUtils::kSuccess;
}

ZUtils::Result ObjectDesc::setFilter(ZStudio::ObjectFilter* given)
{
    // The cast is unchecked, so the filter must be null or the host's own ObjectFilter, as created
    // through kObjectFilterClass.
    filter = ZUtils::Ptr<ObjectFilter>(static_cast<ObjectFilter*>(given));
    record("filter", given ? "set" : "none");
    return ZUtils::kSuccess;
}

ZUtils::Result ObjectDesc::setSettings(int32_t number, bool first, bool second)
{
    // The three settings become one text: 3, true and false are recorded as "3,true,false".
    record("settings", std::to_string(number) + (first ? ",true" : ",false") + (second ? ",true" : ",false"));
    return ZUtils::kSuccess;
}

// The key is a control's description, not the control. The first control made from that
// description is asked for its Value interface, and if it has none the call fails without trying
// the others.
ZUtils::Result InterfaceGroup::findValue(ZUtils::Unknown* key, ZStudio::Value** out)
{
    *out = nullptr;
    for (const auto& control : controls) {
        ZUtils::Ptr<ZStudio::ControlDesc> description;
        control->getDesc(description.put());
        // The description is converted to Unknown first, since its own pointer may differ from the
        // one that was passed as the key.
        if (description && static_cast<ZUtils::Unknown*>(description.get()) == key)
            return control->queryInterface(ZStudio::Value::kIID, reinterpret_cast<void**>(out));
    }
    return ZUtils::kFailure;
}

// Keeps the control in the group's own list, which findValue, value and descOf read by position,
// and passes it to the base, whose answer is returned.
ZUtils::Result InterfaceGroup::addControl(ZStudio::Control* control)
{
    controls.emplace_back(control);
    return mBase.addControl(control);
}

ZUtils::Result InterfaceGroup::setInterfaceId(const ZUtils::UUID& id)
{
    interfaceId = id;
    return ZUtils::kSuccess;
}

// Gives null both for an index past the end and for a control that is no value, so a test can ask
// without checking the count first.
ZUtils::Ptr<ZStudio::Value> InterfaceGroup::value(uint32_t index)
{
    ZUtils::Ptr<ZStudio::Value> found;
    if (index < controls.size())
        found.query(controls[index].get());
    return found;
}

ZUtils::Ptr<ZStudio::ControlDesc> InterfaceGroup::descOf(uint32_t index)
{
    ZUtils::Ptr<ZStudio::ControlDesc> description;
    if (index < controls.size())
        controls[index]->getDesc(description.put());
    return description;
}

// Descriptions and filters keep their record in a calls member, while other objects are a Calls
// themselves, hence the different casts. The list is a copy. A null object, or one that records
// nothing, gives an empty list.
std::vector<std::string> callsOf(ZUtils::Unknown* object)
{
    if (auto* range = dynamic_cast<RangeDesc*>(object))
        return range->calls.list;
    if (auto* filter = dynamic_cast<ObjectFilter*>(object))
        return filter->calls.list;
    if (auto* recorded = dynamic_cast<Calls*>(object))
        return recorded->list;
    return {};
}

// The entry stands alone: it is not put into the state, so the entry manager does not find it.
ZUtils::Ptr<Entry> entryOf(ZUtils::Unknown* object)
{
    ZUtils::Ptr<Entry> entry = ZUtils::make<Entry>();
    entry->object = ZUtils::Ptr<ZUtils::Unknown>(object);
    return entry;
}

// Makes the entry known to findEntry, which searches by object. It does not enter the list behind
// findEntryById and findStoredEntry.
ZUtils::Ptr<Entry> listEntry(ZUtils::Unknown* object, const char* name)
{
    ZUtils::Ptr<Entry> entry = entryOf(object);
    entry->name = name ? name : "";
    state().listed.emplace_back(entry.get());
    return entry;
}

// Runs the description against an empty page and returns the group it produced. The page is
// released on return, and the returned Ptr keeps the group alive.
ZUtils::Ptr<InterfaceGroup> buildGroup(ZStudio::InterfaceDesc* description, Entry* entry, ZUtils::Result* result)
{
    ZUtils::Ptr<Page> page = ZUtils::make<Page>();
    const ZUtils::Result built = description->createControls(static_cast<ZStudio::Entry*>(entry),
                                                             static_cast<ZStudio::ControlGroup*>(page.get()));
    // Written before the page is examined, so the caller learns the description's result even when
    // no group comes back.
    if (result)
        *result = built;
    // Exactly one control is expected on the page. None, several, or a single control that is not
    // the host's InterfaceGroup all give null.
    if (page->controls.size() != 1)
        return {};
    return ZUtils::Ptr<InterfaceGroup>(dynamic_cast<InterfaceGroup*>(page->controls[0].get()));
}

// Lists the new values this value has announced, oldest first, from the messages kept in the
// state; reset() empties that history.
std::vector<ZUtils::Ptr<ZStudio::Variant>> valueChanges(ZStudio::Value* value)
{
    std::vector<ZUtils::Ptr<ZStudio::Variant>> variants;
    for (const SentMessage& sent : state().sent) {
        // Messages are matched by the source pointer that was noted when they were sent, so
        // changes of other values are left out.
        if (sent.type != ZStudio::kValueChangedMessage || sent.source != static_cast<ZUtils::Unknown*>(value))
            continue;
        ZUtils::Ptr<ZMessage::Field> field;
        ZUtils::Ptr<ZStudio::Variant> variant;
        if (ZUtils::succeeded(sent.message->getField(ZStudio::kNewValueField, field.put())))
            field->getObject(ZStudio::Variant::kIID, variant.putVoid());
        // Added even when the field is missing or holds no variant. The result thus has one place
        // for each message, null where no new value came along, and its size is the number of
        // changes announced.
        variants.push_back(variant);
    }
    return variants;
}

} // namespace StudioHost
