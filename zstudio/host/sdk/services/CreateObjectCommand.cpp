#include "CreateObjectCommand.h"

#include <QCoreApplication>
#include <QTimer>

#include "ActionManagerImpl.h"
#include "EntryManagerImpl.h"
#include "zmessage/Field.h"
#include "zmessage/Message.h"
#include "zsdescriptions/Controls.h"
#include "zsdescriptions/Descriptions.h"
#include "zsdescriptions/EditorMessages.h"
#include "zsdescriptions/ScenePlugins.h"

namespace ZStudioHost {

ZUtils::Result CreateObjectCommand::execute(ZMessage::Message* context)
{
    ZUtils::Ptr<ZMessage::Field> field;
    ZUtils::UUID classId{};
    EntryManagerImpl* entries = hostEntries();
    if (!context || !entries || ZUtils::failed(context->getField(ZStudio::kClassIdField, field.put())) ||
        ZUtils::failed(field->getUUID(classId)))
        return ZUtils::kFailure;
    // The creation and what the lifetime plug-ins do with the new object (file it under
    // its container, ...) are one step.
    ZUtils::Ptr<CompoundActionImpl> step = ZUtils::make<CompoundActionImpl>();
    ActionManagerImpl* actions = hostActions();
    if (!step || ZUtils::failed(actions->beginCompound(step.get())))
        return ZUtils::kFailure;
    ZUtils::Ptr<EntryImpl> entry = entries->createEntry(classId, 0);
    if (!entry) {
        actions->cancelCompound(step.get(), 1);
        return ZUtils::kFailure;
    }
    step->setText(("Create " + entry->className()).c_str());
    context->removeField(ZStudio::kNewEntryField);
    context->addObjectField(ZStudio::kNewEntryField, static_cast<ZStudio::Entry*>(entry.get()));
    ZUtils::Ptr<CreateObjectAction> action =
        ZUtils::make<CreateObjectAction>(classId, entry->oid(), entry->className());
    const ZUtils::Result recorded = actions->addAction(action.get());
    entries->announceMade(entry.get(), ZStudio::kMadeByCreateCommandFlag);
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

CreateObjectAction::CreateObjectAction(const ZUtils::UUID& classId, uint32_t oid, const std::string& className)
    : mClassId(classId), mOid(oid), mText("Create " + className)
{}

ZUtils::Result CreateObjectAction::undo()
{
    EntryManagerImpl* entries = hostEntries();
    return entries && entries->deleteEntry(mOid) ? ZUtils::kSuccess : ZUtils::kFailure;
}

ZUtils::Result CreateObjectAction::redo()
{
    EntryManagerImpl* entries = hostEntries();
    return entries && entries->createEntry(mClassId, mOid) ? ZUtils::kSuccess : ZUtils::kFailure;
}

} // namespace ZStudioHost
