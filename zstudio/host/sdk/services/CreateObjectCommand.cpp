#include "CreateObjectCommand.h"

#include <string>
#include <utility>

#include <QCoreApplication>
#include <QTimer>

#include "ActionManagerImpl.h"
#include "EntryManagerImpl.h"
#include "RenameEntryAction.h"
#include "zmessage/Field.h"
#include "zmessage/Message.h"
#include "zsdescriptions/Controls.h"
#include "zsdescriptions/Descriptions.h"
#include "zsdescriptions/EditorMessages.h"
#include "zsdescriptions/HostValues.h"
#include "zsdescriptions/ScenePlugins.h"

namespace ZStudioHost {

namespace {

// Set in a creation's flag word by a creator that makes the object for an owner (a
// value, a list).
constexpr uint32_t kMadeForOwnerFlag = 0x1;

// The flag word of the context (kFlagsField); 0 without one.
uint32_t flagsOf(ZMessage::Message* context)
{
    ZUtils::Ptr<ZMessage::Field> field;
    return ZUtils::succeeded(context->getField(ZStudio::kFlagsField, field.put())) && field ? field->getUInt() : 0;
}

// The name a creator asks for (a text value in kNewValueObjectField); empty without one.
std::string wantedName(ZMessage::Message* context)
{
    ZUtils::Ptr<ZStudio::TextValue> text =
        ZStudio::messageObject<ZStudio::TextValue>(context, ZStudio::kNewValueObjectField);
    return text ? text->getText() : std::string();
}

// Where the new object goes, for its lifetime plug-ins: the context's target, else,
// for an object made on its own (no destination given, not made for an owner: the
// flag word's bit 1 clear), the open database; null for an object made for an owner.
ZUtils::Ptr<ZUtils::Unknown> targetOf(ZMessage::Message* context, uint32_t flags, EntryImpl* entry)
{
    if (ZUtils::Ptr<ZUtils::Unknown> target =
            ZStudio::messageObject<ZUtils::Unknown>(context, ZStudio::kTargetObjectField))
        return target;
    ZUtils::Ptr<ZStudio::EntryDatabase> database;
    if ((flags & kMadeForOwnerFlag) || ZStudio::messageObject<ZUtils::Unknown>(context, ZStudio::kCreateParentField) ||
        ZUtils::failed(entry->getDatabase(database.put())))
        return nullptr;
    return ZUtils::Ptr<ZUtils::Unknown>(database.get());
}

} // namespace

ZUtils::Result CreateObjectCommand::execute(ZMessage::Message* context)
{
    ZUtils::Ptr<ZMessage::Field> field;
    ZUtils::UUID classId{};
    EntryManagerImpl* entries = hostEntries();
    if (!context || !entries || ZUtils::failed(context->getField(ZStudio::kClassIdField, field.put())) ||
        ZUtils::failed(field->getUUID(classId)))
        return ZUtils::kFailure;
    // The creation and what the lifetime plug-ins do with the new object (file it under
    // its container, make a mesh around it, ...) are one step.
    ZUtils::Ptr<CompoundActionImpl> step = ZUtils::make<CompoundActionImpl>();
    ActionManagerImpl* actions = hostActions();
    if (!step || ZUtils::failed(actions->beginCompound(step.get())))
        return ZUtils::kFailure;
    const uint32_t flags = flagsOf(context);
    entries->takeFoundMissing();
    ZUtils::Ptr<EntryImpl> entry = entries->createEntry(classId, 0);
    if (!entry) {
        actions->cancelCompound(step.get(), 1);
        return ZUtils::kFailure;
    }
    const std::string name = entries->nameNewEntry(entry.get(), wantedName(context));
    step->setText(("Create " + entry->className()).c_str());
    context->removeField(ZStudio::kNewEntryField);
    context->addObjectField(ZStudio::kNewEntryField, static_cast<ZStudio::Entry*>(entry.get()));
    ZUtils::Ptr<CreateObjectAction> action =
        ZUtils::make<CreateObjectAction>(entry->oid(), classId, entry->className(), name, false);
    const ZUtils::Result recorded = actions->addAction(action.get());
    ZUtils::Ptr<ZUtils::Unknown> target = targetOf(context, flags, entry.get());
    entries->announceCreating(entry.get(), target.get(), flags);
    entries->announceMade(entry.get(), ZStudio::kMadeByCreateCommandFlag);
    // The stored objects its plug-ins listed with it (the parts it made itself, a
    // container's root) go and come back with it: the step takes them out before it.
    for (uint32_t oid : entries->takeFoundMissing())
        if (EntryImpl* part = entries->entryById(oid); part && part != entry.get())
            if (ZUtils::Ptr<CreateObjectAction> made =
                    ZUtils::make<CreateObjectAction>(oid, part->classId(), part->className(), part->getName(), true))
                actions->addAction(made.get());
    actions->commitCompound(step.get());
    return recorded;
}

namespace {

// The entry that the context's field holds; null without one.
ZUtils::Ptr<ZStudio::Entry> entryOf(ZMessage::Message* context, uint32_t fieldId)
{
    ZUtils::Ptr<ZMessage::Field> field;
    ZUtils::Ptr<ZStudio::Entry> entry;
    if (!context || ZUtils::failed(context->getField(fieldId, field.put())) || !field ||
        ZUtils::failed(field->getObject(ZStudio::Entry::kIID, entry.putVoid())))
        return nullptr;
    return entry;
}

} // namespace

ZUtils::Result ZoneCreatedCommand::execute(ZMessage::Message* context)
{
    ZUtils::Ptr<ZStudio::Entry> zone = entryOf(context, ZStudio::kTargetObjectField);
    ZUtils::Ptr<ZStudio::SelectionService> selection(ZStudio::kSelectionServiceClass);
    if (!zone)
        return ZUtils::kInvalidData;
    return selection ? selection->select(zone.get()) : ZUtils::kFailure;
}

ZUtils::Result OpenEntryCommand::execute(ZMessage::Message* context)
{
    ZUtils::Ptr<ZStudio::Entry> entry = entryOf(context, ZStudio::kEntryField);
    if (!entry)
        return ZUtils::kInvalidData;
    // Selecting replaces the page, and the command usually runs from a control of the
    // page (a double click): the selection waits until that event is over.
    QTimer::singleShot(0, qApp, [entry] {
        if (ZUtils::Ptr<ZStudio::SelectionService> selection(ZStudio::kSelectionServiceClass); selection)
            selection->select(entry.get());
    });
    return ZUtils::kSuccess;
}

ZUtils::Result EditEntryCommand::execute(ZMessage::Message* context)
{
    ZUtils::Ptr<ZStudio::Entry> entry = entryOf(context, ZStudio::kEntryField);
    if (!entry)
        return ZUtils::kInvalidData;
    ZUtils::Ptr<ZStudio::ClassDesc> description;
    if (ZUtils::failed(entry->getClassDesc(description.put())) || !description)
        return ZUtils::kNotImplemented;
    return description->activateObject(entry.get(), ZStudio::kEditVerb, nullptr);
}

namespace {

// The entry of the open database that the context's field holds, given as an entry or
// as the engine object; null without one.
ZUtils::Ptr<ZStudio::Entry> listedEntryOf(ZMessage::Message* context, uint32_t fieldId)
{
    if (ZUtils::Ptr<ZStudio::Entry> entry = entryOf(context, fieldId))
        return entry;
    ZUtils::Ptr<ZUtils::Unknown> object = ZStudio::messageObject<ZUtils::Unknown>(context, fieldId);
    EntryManagerImpl* entries = hostEntries();
    ZUtils::Ptr<EntryImpl> listed = object && entries ? entries->entryOf(object.get()) : nullptr;
    return ZUtils::Ptr<ZStudio::Entry>(listed.get());
}

// The first parent plug-in of the parent's class or of one of its interfaces that takes
// the child (that may take it away, when it does not add); null when none does.
ZUtils::Ptr<ZStudio::ParentPlugin> parentPluginFor(ZStudio::Entry* parent, ZStudio::Entry* child, bool add)
{
    auto* listed = dynamic_cast<EntryImpl*>(parent);
    if (!listed)
        return nullptr;
    for (const ZUtils::UUID& id : listed->describedIds()) {
        ZUtils::Ptr<ZStudio::ParentPlugin> plugin;
        if (ZUtils::succeeded(ZStudio::findRegisteredPlugin(id, ZStudio::ParentPlugin::kIID, plugin.putVoid())) &&
            plugin && (!add || plugin->canParent(parent, child) == ZStudio::ParentPlugin::kCanParent))
            return plugin;
    }
    return nullptr;
}

} // namespace

ZUtils::Result SetParentCommand::execute(ZMessage::Message* context)
{
    if (!context)
        return ZUtils::kInvalidData;
    // A read-only database's objects keep their parents.
    if (EntryManagerImpl* entries = hostEntries(); !entries || entries->isReadOnly())
        return ZUtils::kFailure;
    ZUtils::Ptr<ZStudio::Entry> child = listedEntryOf(context, ZStudio::kEntryField);
    ZUtils::Ptr<ZStudio::Entry> parent = listedEntryOf(context, ZStudio::kOwnerField);
    ZUtils::Ptr<ZMessage::Field> field;
    const bool add =
        ZUtils::failed(context->getField(ZStudio::kEnabledField, field.put())) || !field || field->getBool();
    ZUtils::Ptr<ZStudio::ParentPlugin> plugin =
        child && parent && child.get() != parent.get() ? parentPluginFor(parent.get(), child.get(), add) : nullptr;
    if (!plugin)
        return ZUtils::kInvalidData;
    ZUtils::Ptr<SetParentAction> action = ZUtils::make<SetParentAction>(plugin.get(), add, parent.get(), child.get());
    const ZUtils::Result result = action ? action->redo() : ZUtils::kFailure;
    if (ZUtils::failed(result))
        return result;
    return hostActions()->addAction(action.get());
}

SetParentAction::SetParentAction(ZStudio::ParentPlugin* plugin, bool add, ZStudio::Entry* parent, ZStudio::Entry* child)
    : mPlugin(plugin), mAdd(add), mParent(parent), mChild(child), mText(add ? "Set Parent" : "Remove from Parent")
{}

ZUtils::Result SetParentAction::apply(bool add)
{
    const ZUtils::Result result = mPlugin->reparent(add, mParent.get(), mChild.get(), nullptr, nullptr);
    if (ZUtils::failed(result))
        return result;
    EntryManagerImpl* entries = hostEntries();
    for (ZStudio::Entry* changed : {mParent.get(), mChild.get()}) {
        if (auto* entry = dynamic_cast<EntryImpl*>(changed))
            entry->markModified();
    }
    if (entries)
        entries->notifyChanged(mParent.get());
    return result;
}

CreateObjectAction::CreateObjectAction(uint32_t oid, const ZUtils::UUID& classId, const std::string& className,
                                       std::string name, bool part)
    : mOid(oid), mClassId(classId), mName(std::move(name)), mText("Create " + className), mPart(part)
{}

ZUtils::Result CreateObjectAction::undo()
{
    EntryManagerImpl* entries = hostEntries();
    // A step read from the archive of a database changed since (by another program)
    // takes out only the object it made, not another one under the same id.
    if (EntryImpl* made = entries ? entries->entryById(mOid) : nullptr; !made || made->classId() != mClassId)
        return ZUtils::kFailure;
    mKept = entries->takeEntry(mOid);
    return mKept ? ZUtils::kSuccess : ZUtils::kFailure;
}

ZUtils::Result CreateObjectAction::redo()
{
    EntryManagerImpl* entries = hostEntries();
    ZUtils::Ptr<EntryImpl> entry = entries && mKept ? entries->restoreEntry(mKept.get(), mName) : nullptr;
    if (entry)
        mKept.reset();
    return entry ? ZUtils::kSuccess : ZUtils::kFailure;
}

ZUtils::Result CreateObjectAction::getPersistInfo(ZUtils::UUID* classId, uint32_t* version)
{
    *classId = kCreateObjectActionClass;
    *version = kVersion;
    return !mPart && !mKept && fitsStoredNames(mName, mText) ? ZUtils::kSuccess : ZUtils::kFailure;
}

ZUtils::Result CreateObjectAction::persist(ZIO::Codec* archive, uint32_t version)
{
    if (version != kVersion)
        return ZUtils::kInvalidData;
    return codeStoredObject(archive, &mOid, &mClassId, mName, mText);
}

} // namespace ZStudioHost
