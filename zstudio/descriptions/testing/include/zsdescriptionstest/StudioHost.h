// A small editor host for the tool-description tests: variants, a message service
// that delivers to subscribers at once, a value-change service that sets the value,
// an entry manager with tables the tests fill, command items and context menus that
// record what they are given, entries over engine objects, and the description
// objects, filters and interface groups that descriptions make by class id, each
// recording the calls it is given ("label:Title", "option:0" ...), an intersection
// query over the engine's own ray tests and a screen manager whose one screen has no
// viewports and no dock area. Every call the descriptions make of the host is recorded
// in StudioHost::state() or in the object.
#pragma once

#include <stdint.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "zmessage/Message.h"
#include "zmessage/Receiver.h"
#include "zsdescriptions/CommandItemBase.h"
#include "zsdescriptions/ControlBases.h"
#include "zsdescriptions/Controls.h"
#include "zsdescriptions/Descriptions.h"
#include "zsdescriptions/ForwardingControlGroup.h"
#include "zsdescriptions/HandlerBases.h"
#include "zsdescriptions/HostEntries.h"
#include "zsdescriptions/HostGizmos.h"
#include "zsdescriptions/HostObjectLists.h"
#include "zsdescriptions/HostQueries.h"
#include "zsdescriptions/HostScreens.h"
#include "zsdescriptions/HostServices.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZScene {
class Container;
} // namespace ZScene

namespace StudioHost {

struct SentMessage {
    ZUtils::Unknown* source;
    uint32_t type;
    ZUtils::Ptr<ZMessage::Message> message;
};

struct State {
    std::vector<SentMessage> sent;
    std::vector<std::pair<ZUtils::Unknown*, ZMessage::Receiver*>> subscriptions;
    std::map<ZUtils::UUID, ZUtils::Ptr<ZUtils::Unknown>> interfaceDescs;
    std::map<ZUtils::UUID, ZUtils::Ptr<ZStudio::LifetimePlugin>> plugins;
    // The plug-ins of other kinds (scene handlers ...) the entry manager hands out by
    // id, asked for the kind the caller names.
    std::map<ZUtils::UUID, ZUtils::Ptr<ZUtils::Unknown>> idPlugins;
    std::vector<ZUtils::UUID> creatable;
    uint32_t creatableQuestions = 0;
    uint32_t pluginLookups = 0;
    uint32_t changeRequests = 0;
    std::vector<std::pair<void*, ZStudio::PopupHelp*>> popupHelps;
    std::vector<ZUtils::Ptr<ZStudio::Icon>> registeredIcons;
    ZUtils::Ptr<ZUtils::Unknown> lastFactorySource;
    ZUtils::Ptr<ZStudio::ClassDesc> lastFactoryDesc;
    // The origin service's entry (it sends kOriginChangedMessage when it changes).
    ZUtils::Ptr<ZStudio::Entry> origin;
    // The selection service's entries (it sends kSelectionChangedMessage when they
    // change).
    std::vector<ZUtils::Ptr<ZStudio::Entry>> selection;
    // Every gizmo part made, in order.
    std::vector<ZUtils::Ptr<ZStudio::GizmoPart>> gizmoParts;
    // The calls every progress dialog was given ("label:Scanning", "progress:50" ...),
    // and what their wasCancelled answers.
    std::vector<std::string> progressCalls;
    bool progressCancelled = false;
    // The help paths the window-help registry was given, by widget.
    std::map<void*, std::string> helpPaths;
    // The rays the intersection query was given, and the screen's listeners.
    uint32_t intersections = 0;
    std::vector<ZUtils::Ptr<ZStudio::ScreenListener>> screenListeners;
    // The entries the entry manager finds by id (findEntryById: those without a
    // database; findStoredEntry: those of a database), and the databases the database
    // service opens by id. findStoredEntry asked to make a missing entry adds one here.
    std::vector<ZUtils::Ptr<ZStudio::Entry>> entries;
    std::vector<ZUtils::Ptr<ZStudio::EntryDatabase>> databases;
    // The entries the entry manager finds by their objects (listEntry).
    std::vector<ZUtils::Ptr<ZStudio::Entry>> listed;
    // The object service's moves, "attach:child>parent" or "detach:child>parent" by
    // entry names; the node is added to (taken from) the parent when it is a container.
    std::vector<std::string> moves;
    // What the action manager's isReplaying answers.
    bool replaying = false;

    // The messages sent of one type.
    std::vector<ZMessage::Message*> sentOfType(uint32_t type) const;
};

// Cleared by every test's fixture.
State& state();
void reset();

// A variant holding a float, an unsigned number, a text, a vector or an object.
ZUtils::Ptr<ZStudio::Variant> floatVariant(float value);
ZUtils::Ptr<ZStudio::Variant> uintVariant(uint32_t value);
ZUtils::Ptr<ZStudio::Variant> textVariant(const char* value);
ZUtils::Ptr<ZStudio::Variant> vec2Variant(float x, float y);
ZUtils::Ptr<ZStudio::Variant> objectVariant(ZUtils::Unknown* object);
float floatOf(ZStudio::Variant* variant);
// "<none>" for a variant without a text.
std::string textOf(ZStudio::Variant* variant);

// The calls a recording host object was given, "name:value" each.
struct Calls {
    virtual ~Calls() = default;
    void record(const char* call, const std::string& value) { list.push_back(std::string(call) + ":" + value); }
    std::vector<std::string> list;
};

// The calls recorded by a host object (a description or filter made here); empty for
// any other object.
std::vector<std::string> callsOf(ZUtils::Unknown* object);

// An item the context menu was given (null for a separator).
class CommandItem final : public ZStudio::CommandItemBase {};

class ContextMenu final : public ZUtils::Implement<ZStudio::ContextMenu> {
public:
    ZUtils::Result addItem(ZStudio::CommandItem* item, int32_t a, int32_t b) override;
    // "-" for a separator, else the item's text.
    std::vector<std::string> texts() const;
    std::vector<ZUtils::Ptr<CommandItem>> items;
};

// The host's popup menu: its items, settings, context and object kept.
class PopupMenu final : public ZUtils::Implement<ZStudio::PopupMenu> {
public:
    ZUtils::Result addItem(ZStudio::CommandItem* item, int32_t a, int32_t b) override;
    ZUtils::Result setOption(uint32_t index, bool on) override;
    ZUtils::Result setContext(ZMessage::Message* given) override;
    ZUtils::Result setObject(ZUtils::Unknown* given) override;
    std::vector<ZUtils::Ptr<CommandItem>> items;
    std::map<uint32_t, bool> options;
    ZUtils::Ptr<ZMessage::Message> context;
    ZUtils::Ptr<ZUtils::Unknown> object;
};

// The value handler of the tests: remembers what it was asked to show.
class ValueHandler final : public ZStudio::ValueHandlerImpl {
public:
    using ValueHandlerImpl::ValueHandlerImpl;
    void* getWidget() override { return this; }
    ZUtils::Result showValue(ZStudio::Variant* value) override;
    ZUtils::Result showLimit(bool maximum, ZStudio::Variant* limit) override;
    std::vector<float> shown;
    std::vector<std::pair<bool, float>> limits;
};

// A ranged value description (also Named and PopupHelp) that makes ValueHandlers.
// Made by class id (the host's ranged value description) it starts without limits.
class RangeDesc final : public ZUtils::Implement<ZStudio::ValueRangeDesc, ZStudio::Named, ZStudio::PopupHelp> {
public:
    RangeDesc() = default;
    RangeDesc(float minimum, float maximum);
    // The description as the key object of its value on a page.
    ZUtils::Unknown* key() { return static_cast<ZStudio::ValueRangeDesc*>(this); }
    const char* getLabel() override { return label.c_str(); }
    ZUtils::Result setLabel(const char* text) override;
    ZUtils::Result setOption(int32_t value) override;
    ZUtils::Result createHandler(ZUtils::Unknown* parent, ZStudio::ControlHandler** out,
                                 ZStudio::Control* control) override;
    int32_t getValueKey(ZStudio::Value*) override { return 7; }
    const char* getValueText(ZStudio::Value*, uint32_t) override { return label.c_str(); }
    ZUtils::Result createValueHandler(ZStudio::Value* value, ZUtils::Unknown* parent, uint32_t option,
                                      ZStudio::ControlHandler** out) override;
    ZUtils::Result getMinimum(ZStudio::Variant** out) override;
    ZUtils::Result setMinimum(ZStudio::Variant* value) override;
    ZUtils::Result getMaximum(ZStudio::Variant** out) override;
    ZUtils::Result setMaximum(ZStudio::Variant* value) override;
    ZUtils::Result setDefault(ZStudio::Variant* value) override;
    ZUtils::Result setIncrement(ZStudio::Variant* value) override;
    ZUtils::Result setName(const char* text) override;
    const char* getName() override { return name.c_str(); }
    ZUtils::Result setTip(const char* text) override;
    ZUtils::Result setHelp(const char* text) override;

    std::string label, name, tip, help;
    int32_t option = -1;
    ZUtils::Ptr<ZStudio::Variant> minimum, maximum, defaultValue;
    Calls calls;
};

// The host's other descriptions (texts, plain values, colours, objects, groups): labels, names,
// help and settings recorded, handlers made as RangeDesc makes them.
template <class I>
class RecordingDesc : public ZUtils::Implement<I, ZStudio::Named, ZStudio::PopupHelp>, public Calls {
public:
    const char* getLabel() override { return label.c_str(); }
    ZUtils::Result setLabel(const char* text) override { return keep("label", label, text); }
    ZUtils::Result setOption(int32_t value) override
    {
        record("option", std::to_string(value));
        return ZUtils::kSuccess;
    }
    ZUtils::Result createHandler(ZUtils::Unknown*, ZStudio::ControlHandler** out, ZStudio::Control*) override
    {
        *out = nullptr;
        return ZUtils::kNotImplemented;
    }
    ZUtils::Result setName(const char* text) override { return keep("name", name, text); }
    const char* getName() override { return name.c_str(); }
    ZUtils::Result setTip(const char* text) override { return keep("tip", tip, text); }
    ZUtils::Result setHelp(const char* text) override { return keep("help", help, text); }

    std::string label, name, tip, help;

protected:
    ZUtils::Result keep(const char* call, std::string& field, const char* text)
    {
        field = text ? text : "";
        record(call, field);
        return ZUtils::kSuccess;
    }
};

template <class I>
class RecordingValueDesc : public RecordingDesc<I> {
public:
    int32_t getValueKey(ZStudio::Value*) override { return 0; }
    const char* getValueText(ZStudio::Value*, uint32_t) override { return this->label.c_str(); }
    ZUtils::Result createValueHandler(ZStudio::Value*, ZUtils::Unknown*, uint32_t,
                                      ZStudio::ControlHandler** out) override
    {
        *out = nullptr;
        return ZUtils::kNotImplemented;
    }
};

class TextDesc final : public RecordingValueDesc<ZStudio::TextValueDesc> {};
class PlainDesc final : public RecordingValueDesc<ZStudio::PlainValueDesc> {};
class ColourDesc final : public RecordingValueDesc<ZStudio::ValueDesc> {};
// Its help path is kept, not recorded as a call.
class GroupDesc final : public RecordingDesc<ZStudio::GroupDesc> {
public:
    const char* getHelpPath() override { return helpPath.c_str(); }
    ZUtils::Result setHelpPath(const char* path) override
    {
        helpPath = path ? path : "";
        return ZUtils::kSuccess;
    }

    std::string helpPath;
};

// The host's interface retrieve query: the entries whose object answers the interface,
// by the flags (unstored entries too, stored ones left out) and the reference object.
class ObjectFilter final : public ZUtils::Implement<ZStudio::ObjectFilter> {
public:
    ZUtils::Result setInterfaceId(const ZUtils::UUID& id) override;
    ZUtils::Result setOption(int32_t option) override;
    // The source's entries that it accepts, in the source's order (none without a source).
    ZUtils::Result iterate(ZStudio::EntryRepository* source, ZStudio::EntryIterator** out) override;
    ZUtils::Result clone(ZStudio::Query** out) override;
    bool isEqual(ZStudio::Query* other) override;
    bool accepts(ZStudio::Entry* entry) override;
    uint32_t getFlags() override { return flags; }
    ZUtils::Result setFlags(uint32_t given) override;
    ZUtils::Result getReference(ZUtils::Unknown** out) override;
    ZUtils::Result setReference(ZUtils::Unknown* object) override;
    uint32_t flags = 0;
    ZUtils::Ptr<ZUtils::Unknown> reference;
    ZUtils::UUID accepted{};
    Calls calls;
};

class ObjectDesc final : public RecordingValueDesc<ZStudio::ObjectValueDesc> {
public:
    ZUtils::Result setFilter(ZStudio::ObjectFilter* filter) override;
    ZUtils::Result setSettings(int32_t number, bool first, bool second) override;
    ZUtils::Ptr<ObjectFilter> filter;
};

// The host's icon objects, keeping what they are given.
class IconImage final : public ZUtils::Implement<ZStudio::IconImage> {
public:
    ZUtils::Result setXpm(const char* text) override;
    std::string xpm;
};

class IconEntry final : public ZUtils::Implement<ZStudio::IconEntry> {
public:
    ZUtils::Result setImage(ZStudio::IconImage* given, int32_t first, int32_t second) override;
    ZUtils::Ptr<IconImage> image;
    int32_t a = -1, b = -1;
};

class Icon final : public ZUtils::Implement<ZStudio::Icon> {
public:
    ZUtils::Result setName(const char* text) override;
    ZUtils::Result addEntry(ZStudio::IconEntry* entry) override;
    std::string name;
    std::vector<ZUtils::Ptr<IconEntry>> entries;
};

// A listed object: its name, number, class description, database and engine object.
class Entry final : public ZUtils::Implement<ZStudio::Entry> {
public:
    ZUtils::Result getObjectId(ZStudio::ObjectId* out) override;
    ZUtils::Result getClassDesc(ZStudio::ClassDesc** out) override;
    const char* getName() override { return name.c_str(); }
    ZUtils::Result getDatabase(ZStudio::EntryDatabase** out) override;
    ZUtils::Result getObject(const ZUtils::UUID& iid, void** out) override;
    ZUtils::Result getChildren(ZStudio::ObjectList* list) override;
    ZUtils::Result getValue(const char* valueName, ZStudio::Value** out) override;
    // Adds the references below, each with the flags.
    ZUtils::Result collectReferences(ZStudio::ObjectList* list, uint32_t flags) override;

    std::string name;
    ZStudio::ObjectId id;
    ZUtils::Ptr<ZStudio::ClassDesc> classDesc;
    ZUtils::Ptr<ZStudio::EntryDatabase> database;
    ZUtils::Ptr<ZUtils::Unknown> object;
    std::vector<ZUtils::Ptr<ZStudio::Entry>> children;
    // The property values getValue finds, by name.
    std::map<std::string, ZUtils::Ptr<ZStudio::Value>> values;
    std::vector<ZUtils::Ptr<ZStudio::Entry>> references;
};

// The entries handed out in order.
std::vector<ZUtils::Ptr<ZStudio::Entry>> drain(ZStudio::EntryIterator* iterator);

// What the gizmo parts among the container's nodes draw (each part's node), in the
// container's order.
std::vector<ZUtils::Ptr<ZUtils::Unknown>> gizmoContents(ZScene::Container* container);

// The host's gizmo parts (kGizmoPartClass; kSecondGizmoPartClass with `mesh` set): a
// scene node (an engine transform aggregated inside) that keeps what it draws and
// its entry, recording "clearEntry" and "setEntry:<name or none>".
class GizmoPart : public ZUtils::Implement<ZStudio::GizmoPart, ZStudio::GizmoEntry> {
public:
    explicit GizmoPart(bool meshPart = false);
    ZUtils::Result queryInterface(const ZUtils::UUID& id, void** out) override;
    ZUtils::Result setNode(ZUtils::Unknown* node) override;
    ZUtils::Result getNode(ZUtils::Unknown** out) override;
    ZUtils::Result clearEntry() override;
    ZUtils::Result setEntry(ZStudio::Entry* given) override;

    const bool mesh;
    ZUtils::Ptr<ZUtils::Unknown> drawn;
    ZUtils::Ptr<ZStudio::Entry> entry;
    Calls calls;

private:
    ZUtils::Ptr<ZUtils::Unknown> mNode;
};

class MeshGizmoPart final : public GizmoPart {
public:
    MeshGizmoPart() : GizmoPart(true) {}
};

// The host's line sets and line-set holders, keeping what they are given.
class LineSet final : public ZUtils::Implement<ZStudio::LineSet, ZStudio::ColouredLines> {
public:
    ZUtils::Result addSegment(const ZMath::Vec3<float>& from, const ZMath::Vec3<float>& to,
                              const ZMath::Matrix4f& placing) override;
    uint32_t getSegmentCount() override { return static_cast<uint32_t>(segments.size()); }
    ZUtils::Result setOption(int32_t given) override;
    ZUtils::Result setSetting(float value) override;
    ZUtils::Result addLine(const ZMath::Vec3<float>& from, const ZMath::Vec3<float>& to,
                           const ZMath::Vec4f& colour) override;
    ZUtils::Result setLineColour(uint32_t index, const ZMath::Vec4f& colour) override;
    std::vector<std::pair<ZMath::Vec3<float>, ZMath::Vec3<float>>> segments;
    // One per segment: what addLine or setLineColour gave, (-1, -1, -1, -1) for none.
    std::vector<ZMath::Vec4f> colours;
    int32_t option = -1;
    float setting = -1.0f;
};

class LineSetHolder final : public ZUtils::Implement<ZStudio::LineSetHolder> {
public:
    ZUtils::Result clear() override;
    ZUtils::Result addLineSet(ZStudio::LineSet* lines) override;
    uint32_t getLineSetCount() override { return static_cast<uint32_t>(lineSets.size()); }
    ZUtils::Result getLineSet(uint32_t index, ZStudio::LineSet** out) override;
    std::vector<ZUtils::Ptr<ZStudio::LineSet>> lineSets;
    uint32_t clears = 0;
};

// A viewport's counts as a visualiser sees them.
class GizmoView final : public ZUtils::Implement<ZStudio::GizmoView> {
public:
    GizmoView(uint32_t draw, uint32_t pick) : drawCount(draw), pickCount(pick) {}
    uint32_t getDrawCount() override { return drawCount; }
    uint32_t getPickCount() override { return pickCount; }
    uint32_t drawCount, pickCount;
};

// A view that also gives its gizmo colour.
class ColouredGizmoView final : public ZUtils::Implement<ZStudio::GizmoView, ZStudio::GizmoViewColour> {
public:
    uint32_t getDrawCount() override { return 2; }
    uint32_t getPickCount() override { return 2; }
    ZMath::Vec4f getGizmoColour() override { return colour; }
    ZMath::Vec4f colour{0.25f, 0.5f, 1.0f, 1.0f};
};

// A database with a storage name and a store that reports one size for every object.
class Database final : public ZUtils::Implement<ZStudio::EntryDatabase, ZStudio::EntryStorage, ZStudio::EntryStore> {
public:
    Database(const char* storageName, bool hasStore, uint32_t size);
    ZUtils::Result getStorage(ZStudio::EntryStorage** out) override;
    ZUtils::Result getStore(ZStudio::EntryStore** out) override;
    const char* getName() override { return storageName.c_str(); }
    ZUtils::Result getStoredSize(const ZStudio::ObjectId& id, uint32_t* size) override;
    ZUtils::Result getDatabaseId(ZUtils::UUID* out) override;
    // The object of the state's entry of this database and object id.
    ZUtils::Result getObject(uint32_t oid, const ZUtils::UUID& iid, void** out) override;
    ZUtils::Result getReference(ZUtils::Unknown** out) override;

    std::string storageName;
    bool hasStore;
    uint32_t size;
    ZUtils::UUID databaseId{};
    ZUtils::Ptr<ZUtils::Unknown> reference;
};

// A property page: its values found by key objects; the controls it is given kept.
class Page final : public ZStudio::ForwardingControlGroup<ZStudio::ControlGroup> {
public:
    ZUtils::Result addControl(ZStudio::Control* control) override;
    ZUtils::Result addValue(ZUtils::Unknown* watcher) override;
    ZUtils::Result findValue(ZUtils::Unknown* key, ZStudio::Value** out) override;
    // Adds the value, found by `key` afterwards.
    void add(ZUtils::Unknown* key, ZStudio::Value* value);
    // The values and controls the page holds.
    ZStudio::ControlGroupImplBase& group() { return mBase; }

    std::vector<ZUtils::Ptr<ZStudio::Control>> controls;
    std::vector<ZUtils::Ptr<ZUtils::Unknown>> watchers;

private:
    std::vector<std::pair<ZUtils::Unknown*, ZStudio::Value*>> mKeys;
};

// The group a description builds for one interface: its description, interface id and
// the controls added, in order; values are found by their descriptions.
class InterfaceGroup final : public ZStudio::ForwardingControlGroup<ZStudio::InterfaceControlGroup> {
public:
    ZUtils::Result findValue(ZUtils::Unknown* key, ZStudio::Value** out) override;
    ZUtils::Result addControl(ZStudio::Control* control) override;
    ZUtils::Result addValue(ZUtils::Unknown* watcher) override;
    ZUtils::Result setInterfaceId(const ZUtils::UUID& id) override;

    // The value added at the index (null when it is none).
    ZUtils::Ptr<ZStudio::Value> value(uint32_t index);
    // The description of the control at the index (null when there is none).
    ZUtils::Ptr<ZStudio::ControlDesc> descOf(uint32_t index);

    ZUtils::UUID interfaceId{};
    std::vector<ZUtils::Ptr<ZStudio::Control>> controls;
    std::vector<ZUtils::Ptr<ZUtils::Unknown>> watchers;
};

// The host's value watcher: the values it is given to watch, in order.
class Watcher final : public ZUtils::Implement<ZStudio::ValueWatcher> {
public:
    ZUtils::Result watchValue(ZStudio::Value* value) override;
    ZUtils::Result unwatchValue(ZStudio::Value* value) override;
    ZUtils::Result unwatchAll() override;
    std::vector<ZUtils::Ptr<ZStudio::Value>> watched;
};

// The host's source-value constraint and a page's constraint list, keeping what they
// are given.
class SourceConstraint final : public ZUtils::Implement<ZStudio::SourceValueConstraint> {
public:
    ZUtils::Result setValues(ZStudio::Value* from, ZStudio::Value* kept) override;
    ZUtils::Ptr<ZStudio::Value> source, constrained;
};

class ConstraintList final : public ZUtils::Implement<ZStudio::ConstraintList> {
public:
    ZUtils::Result addConstraint(ZUtils::Unknown* constraint) override;
    std::vector<ZUtils::Ptr<ZUtils::Unknown>> constraints;
};

// An entry over the object, and the group the interface description builds for it on
// a new page (null when it added none, or something else); `result` gets
// createControls' result.
ZUtils::Ptr<Entry> entryOf(ZUtils::Unknown* object);
// An entry named `name` over the object, listed with the entry manager (its findEntry
// finds it by the object).
ZUtils::Ptr<Entry> listEntry(ZUtils::Unknown* object, const char* name);
ZUtils::Ptr<InterfaceGroup> buildGroup(ZStudio::InterfaceDesc* description, Entry* entry,
                                       ZUtils::Result* result = nullptr);

// The variants carried by the value-changed messages sent so far by the value.
std::vector<ZUtils::Ptr<ZStudio::Variant>> valueChanges(ZStudio::Value* value);

} // namespace StudioHost
