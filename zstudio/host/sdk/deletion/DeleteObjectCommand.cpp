#include "DeleteObjectCommand.h"

#include <stdint.h>

#include <algorithm>
#include <utility>
#include <vector>

#include <QAction>
#include <QString>

#include "ActionManagerImpl.h"
#include "DockAreaImpl.h"
#include "EntryManagerImpl.h"
#include "ProjectArchive.h"
#include "RenameEntryAction.h"
#include "zio/MemoryStream.h"
#include "zio/Persistent.h"
#include "zmessage/Field.h"
#include "zmessage/Message.h"
#include "zscene/Node.h"
#include "zscene/NodeInputs.h"
#include "zsdescriptions/Controls.h"
#include "zsdescriptions/Descriptions.h"
#include "zsdescriptions/EditorMessages.h"
#include "zsdescriptions/HostServices.h"
#include "zsdescriptions/HostValues.h"
#include "zstore/Database.h"
#include "zstore/Enumerators.h"
#include "zutils/EnumWalk.h"

namespace ZStudioHost {

namespace {

// Whether the list holds the entry.
bool listsEntry(const std::vector<ZUtils::Ptr<EntryImpl>>& list, const EntryImpl* entry)
{
    return std::any_of(list.begin(), list.end(),
                       [entry](const ZUtils::Ptr<EntryImpl>& held) { return held.get() == entry; });
}

// The deletion notice about the entry: what its lifetime plug-ins are asked and told.
ZUtils::Ptr<ZMessage::Message> deletionNotice(EntryImpl* entry)
{
    ZMessage::CMessage message;
    if (!message)
        return nullptr;
    message->setType(ZStudio::kEntryNoticeMessage);
    message->addObjectField(ZStudio::kEntryField, static_cast<ZStudio::Entry*>(entry));
    message->addIntField(ZStudio::kFlagsField, static_cast<int32_t>(ZStudio::kEntryDeletingFlag));
    return ZUtils::Ptr<ZMessage::Message>(message.get());
}

// Why the entry's object may not be deleted; empty when it may.
std::string refusalOf(EntryImpl* entry, ZMessage::Message* notice)
{
    const std::string named = "\"" + entry->shownName() + "\"";
    if (entry->isReadOnly())
        return named + " cannot be deleted: its database is opened read-only.";
    EntryManagerImpl* entries = hostEntries();
    for (const ZUtils::Ptr<ZStudio::LifetimePlugin>& plugin : entries->lifetimePlugins(entry)) {
        ZUtils::Unknown* object = static_cast<ZStudio::Entry*>(entry);
        if (plugin->checkLifetime(object, notice) && plugin->lifetimeQuery(object, notice) >= 0)
            continue;
        ZUtils::Ptr<ZStudio::TextValue> reason =
            ZStudio::messageObject<ZStudio::TextValue>(notice, ZStudio::kLifetimeReasonField);
        const char* text = reason ? reason->getText() : nullptr;
        return named + " cannot be deleted: " + (text && *text ? text : "its editor keeps it.");
    }
    return {};
}

// The entry of the open database that the context's field holds, given as an entry or
// as the engine object; null without one.
ZUtils::Ptr<EntryImpl> doomedEntryOf(ZMessage::Message* context, uint32_t fieldId)
{
    EntryManagerImpl* entries = hostEntries();
    ZUtils::Ptr<ZUtils::Unknown> object = ZStudio::messageObject<ZUtils::Unknown>(context, fieldId);
    if (!object || !entries)
        return nullptr;
    ZUtils::Ptr<ZStudio::Entry> entry;
    if (ZUtils::succeeded(entry.query(object.get()))) {
        for (const ZUtils::Ptr<EntryImpl>& listed : entries->entries())
            if (listed.get() == entry.get())
                return listed;
        return nullptr;
    }
    return entries->entryOf(object.get());
}

// Whether the stored object is a node, or may be one: a loaded object is; of one not
// loaded, its stored class is asked once (an instance made for it), so that only the
// nodes among the stored objects are read.
class NodeClasses {
public:
    explicit NodeClasses(ZStore::Database* database) : mDatabase(database) {}
    bool mayBeNode(uint32_t oid)
    {
        if (mDatabase->isLoaded(oid))
            return true;
        ZIO::PersistentInfo info{};
        if (ZUtils::failed(mDatabase->getPersistentInfo(oid, &info)))
            return true;
        for (const auto& [classId, node] : mKnown)
            if (classId == info.clsid)
                return node;
        const bool node = static_cast<bool>(ZUtils::Ptr<ZScene::Node>(info.clsid));
        mKnown.emplace_back(info.clsid, node);
        return node;
    }

private:
    ZStore::Database* mDatabase;
    std::vector<std::pair<ZUtils::UUID, bool>> mKnown;
};

// Unbinds, as steps of the open compound, the inputs of the nodes of the open database
// (the deleted one and the other doomed ones left out) that are bound to the entry's
// node: the stored nodes not loaded yet are read for it too, so that none is saved
// still pointing at the deleted one.
void unbindDependents(EntryImpl* entry, const std::vector<ZUtils::Ptr<EntryImpl>>& doomed)
{
    EntryManagerImpl* entries = hostEntries();
    ZUtils::Ptr<ZScene::Node> source;
    ZUtils::Ptr<ZStore::EnumOID> stored;
    if (ZUtils::failed(entry->getObject(ZScene::Node::kIID, source.putVoid())) || !source || !entries->database() ||
        ZUtils::failed(entries->database()->enumStoredObjects(stored.put())) || !stored)
        return;
    NodeClasses classes(entries->database());
    for (uint32_t oid : ZUtils::itemsOf(stored.get())) {
        if (!classes.mayBeNode(oid))
            continue;
        const size_t position = entries->positionOf(oid);
        if (position == SIZE_MAX || listsEntry(doomed, entries->entries()[position].get()))
            continue;
        ZUtils::Ptr<EntryImpl> dependent = entries->entries()[position];
        ZUtils::Ptr<ZScene::Node> node;
        if (ZUtils::failed(dependent->getObject(ZScene::Node::kIID, node.putVoid())) || !node)
            continue;
        std::vector<UnbindDependentAction::Binding> bindings;
        for (const ZUtils::SymbolPlusSlot& input : ZScene::inputsOf(node.get())) {
            ZUtils::Ptr<ZScene::Node> bound;
            UnbindDependentAction::Binding binding{input.symbol, input.slot, 0, 0};
            if (ZUtils::succeeded(
                    node->getInput(input.symbol, input.slot, bound.put(), &binding.sourceId, &binding.sourceSlot)) &&
                bound.get() == source.get())
                bindings.push_back(binding);
        }
        if (bindings.empty())
            continue;
        ZUtils::Ptr<UnbindDependentAction> action =
            ZUtils::make<UnbindDependentAction>(dependent.get(), entry->oid(), std::move(bindings));
        if (action && ZUtils::succeeded(action->redo()))
            hostActions()->addAction(action.get());
    }
}

// The node of the entry; null for an entry of another kind.
ZUtils::Ptr<ZScene::Node> nodeOf(EntryImpl* entry)
{
    ZUtils::Ptr<ZScene::Node> node;
    if (ZUtils::failed(entry->getObject(ZScene::Node::kIID, node.putVoid())))
        node.reset();
    return node;
}

// The doomed entries in the order they are deleted in: a node before the doomed nodes
// it reads, so that each is let go of (its inputs recorded and unbound, its container
// left) while what it reads is still there; otherwise in the given order. A node taken
// out of its container first would take its readers with it, and they would come back
// in no container and bound to nothing.
std::vector<ZUtils::Ptr<EntryImpl>> readersFirst(const std::vector<ZUtils::Ptr<EntryImpl>>& doomed)
{
    const size_t count = doomed.size();
    std::vector<ZUtils::Ptr<ZScene::Node>> nodes;
    for (const ZUtils::Ptr<EntryImpl>& entry : doomed)
        nodes.push_back(nodeOf(entry.get()));
    // read[r]: the doomed nodes that node r reads; readers[i]: how many doomed nodes
    // not yet placed in the order read node i.
    std::vector<std::vector<size_t>> read(count);
    std::vector<size_t> readers(count, 0);
    for (size_t r = 0; r < count; ++r) {
        if (!nodes[r])
            continue;
        for (const ZUtils::SymbolPlusSlot& input : ZScene::inputsOf(nodes[r].get())) {
            ZUtils::Ptr<ZScene::Node> source;
            uint32_t id = 0, slot = 0;
            if (ZUtils::failed(nodes[r]->getInput(input.symbol, input.slot, source.put(), &id, &slot)) || !source)
                continue;
            for (size_t i = 0; i < count; ++i)
                if (i != r && nodes[i].get() == source.get() &&
                    std::find(read[r].begin(), read[r].end(), i) == read[r].end()) {
                    read[r].push_back(i);
                    ++readers[i];
                }
        }
    }
    std::vector<ZUtils::Ptr<EntryImpl>> ordered;
    std::vector<bool> placed(count, false);
    while (ordered.size() < count) {
        // The first entry that no waiting node reads; the first waiting one in a cycle.
        size_t next = count;
        for (size_t i = 0; i < count && next == count; ++i)
            if (!placed[i] && readers[i] == 0)
                next = i;
        for (size_t i = 0; i < count && next == count; ++i)
            if (!placed[i])
                next = i;
        placed[next] = true;
        ordered.push_back(doomed[next]);
        for (size_t i : read[next])
            --readers[i];
    }
    return ordered;
}

} // namespace

ZUtils::Result deleteEntries(const std::vector<ZUtils::Ptr<EntryImpl>>& given, std::string* problem)
{
    std::vector<ZUtils::Ptr<EntryImpl>> distinct;
    for (const ZUtils::Ptr<EntryImpl>& entry : given)
        if (entry && !listsEntry(distinct, entry.get()))
            distinct.push_back(entry);
    const std::vector<ZUtils::Ptr<EntryImpl>> doomed = readersFirst(distinct);
    EntryManagerImpl* entries = hostEntries();
    ActionManagerImpl* actions = hostActions();
    if (doomed.empty() || !entries || !actions)
        return ZUtils::kInvalidData;
    // Every object is asked about before any is deleted: a refusal keeps them all.
    std::vector<ZUtils::Ptr<ZMessage::Message>> notices;
    for (const ZUtils::Ptr<EntryImpl>& entry : doomed) {
        ZUtils::Ptr<ZMessage::Message> notice = deletionNotice(entry.get());
        *problem = notice ? refusalOf(entry.get(), notice.get()) : "The deletion notice could not be made.";
        if (!problem->empty()) {
            showHostStatus(QString::fromStdString(*problem));
            return ZUtils::kFailure;
        }
        notices.push_back(notice);
    }
    ZUtils::Ptr<CompoundActionImpl> step = ZUtils::make<CompoundActionImpl>();
    if (!step || ZUtils::failed(actions->beginCompound(step.get())))
        return ZUtils::kFailure;
    const std::string text = doomed.size() == 1
                                 ? "Delete " + doomed.front()->className() + " \"" + doomed.front()->shownName() + "\""
                                 : "Delete " + std::to_string(doomed.size()) + " objects";
    step->setText(text.c_str());
    for (size_t index = 0; index < doomed.size(); ++index) {
        EntryImpl* entry = doomed[index].get();
        // Already taken with an object deleted before it (a group's member).
        if (!listsEntry(entries->entries(), entry))
            continue;
        unbindDependents(entry, doomed);
        entries->announceDeleting(entry, notices[index].get());
        ZUtils::Ptr<DeleteObjectAction> action = ZUtils::make<DeleteObjectAction>(entry);
        if (!action || ZUtils::failed(action->redo())) {
            actions->cancelCompound(step.get(), 1);
            *problem = "\"" + entry->shownName() + "\" could not be deleted.";
            showHostStatus(QString::fromStdString(*problem));
            return ZUtils::kFailure;
        }
        actions->addAction(action.get());
    }
    actions->commitCompound(step.get());
    problem->clear();
    return ZUtils::kSuccess;
}

void addDeleteAction(QMenu* menu, EntryImpl* entry)
{
    if (!menu || !entry || entry->isReadOnly())
        return;
    if (!menu->isEmpty())
        menu->addSeparator();
    ZUtils::Ptr<ZStudio::Entry> held(entry);
    QAction* remove = menu->addAction("Delete", menu, [held] {
        ZMessage::CMessage context;
        ZUtils::Ptr<ZStudio::CommandExecutor> executor(ZStudio::kCommandExecutorClass);
        if (!context || !executor)
            return;
        context->setType(ZStudio::kCommandContextMessage);
        context->addObjectField(ZStudio::kEntryField, held.get());
        executor->executeByClassId(ZStudio::kDeleteObjectCommand, context.get());
    });
    remove->setObjectName("deleteEntry");
}

ZUtils::Result DeleteObjectCommand::execute(ZMessage::Message* context)
{
    ZUtils::Ptr<EntryImpl> entry = context ? doomedEntryOf(context, ZStudio::kEntryField) : nullptr;
    if (!entry)
        return ZUtils::kInvalidData;
    std::string problem;
    return deleteEntries({entry}, &problem);
}

ZUtils::Result RemoveSelectionCommand::execute(ZMessage::Message*)
{
    ZUtils::Ptr<ZStudio::SelectionService> selection(ZStudio::kSelectionServiceClass);
    EntryManagerImpl* entries = hostEntries();
    if (!selection || !entries)
        return ZUtils::kFailure;
    std::vector<ZUtils::Ptr<EntryImpl>> selected;
    for (uint32_t index = 0; index < selection->getCount(); ++index) {
        ZUtils::Ptr<ZStudio::Entry> entry;
        if (ZUtils::failed(selection->getEntry(index, entry.put())) || !entry)
            continue;
        for (const ZUtils::Ptr<EntryImpl>& listed : entries->entries())
            if (listed.get() == entry.get())
                selected.push_back(listed);
    }
    if (selected.empty())
        return ZUtils::kSuccess;
    std::string problem;
    const ZUtils::Result result = deleteEntries(selected, &problem);
    if (ZUtils::succeeded(result))
        selection->select(nullptr);
    return result;
}

DeleteObjectAction::DeleteObjectAction(EntryImpl* entry)
    : mEntry(entry), mOid(entry->oid()), mClassId(entry->classId()), mName(entry->getName()),
      mText("Delete " + entry->className())
{}

namespace {

// The object's stored form as its database codes it; empty when the database keeps
// none for it.
std::vector<uint8_t> storedFormOf(ZStore::Database* database, uint32_t oid)
{
    ZIO::CDataStream stream;
    if (!database || !stream || ZUtils::failed(database->encodeObject(oid, stream.get())))
        return {};
    const auto* data = static_cast<const uint8_t*>(stream->data());
    return std::vector<uint8_t>(data, data + stream->available());
}

} // namespace

ZUtils::Result DeleteObjectAction::redo()
{
    EntryManagerImpl* entries = hostEntries();
    // A step read from the archive of a database changed since (by another program)
    // takes out only the object it deleted, not another one under the same id.
    if (EntryImpl* listed = entries ? entries->entryById(mOid) : nullptr; !listed || listed->classId() != mClassId)
        return ZUtils::kFailure;
    mPosition = entries->positionOf(mOid);
    mStored = storedFormOf(entries->database(), mOid);
    mKept = entries->takeEntry(mOid);
    return mKept ? ZUtils::kSuccess : ZUtils::kFailure;
}

ZUtils::Result DeleteObjectAction::undo()
{
    EntryManagerImpl* entries = hostEntries();
    ZUtils::Ptr<EntryImpl> entry;
    if (entries && mKept)
        entry = entries->restoreEntry(mKept.get(), mName, mEntry.get(), mPosition);
    else if (entries && !mStored.empty())
        entry = entries->restoreEncodedEntry(mOid, mName, mStored, mPosition);
    if (entry) {
        mKept.reset();
        mEntry = entry;
    }
    return entry ? ZUtils::kSuccess : ZUtils::kFailure;
}

ZUtils::Result DeleteObjectAction::getPersistInfo(ZUtils::UUID* classId, uint32_t* version)
{
    *classId = kDeleteObjectActionClass;
    *version = kVersion;
    return !mStored.empty() && fitsStoredNames(mName, mText) ? ZUtils::kSuccess : ZUtils::kFailure;
}

ZUtils::Result DeleteObjectAction::persist(ZIO::Codec* archive, uint32_t version)
{
    if (version != kVersion)
        return ZUtils::kInvalidData;
    uint32_t position = mPosition > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(mPosition);
    uint32_t size = static_cast<uint32_t>(mStored.size());
    ZUtils::Result result = codeStoredObject(archive, &mOid, &mClassId, mName, mText);
    if (ZUtils::succeeded(result))
        result = archive->codeUInt32("position", &position);
    if (ZUtils::succeeded(result))
        result = codeCount(archive, "size", &size, 1);
    if (ZUtils::succeeded(result) && archive->isReading()) {
        mPosition = position == UINT32_MAX ? SIZE_MAX : position;
        mStored.assign(size, 0);
    }
    if (ZUtils::succeeded(result) && size != 0)
        result = archive->codeData("stored", size, mStored.data());
    return ZUtils::succeeded(result) && size == 0 ? ZUtils::kInvalidData : result;
}

UnbindDependentAction::UnbindDependentAction(EntryImpl* dependent, uint32_t sourceOid, std::vector<Binding> bindings)
    : mDependent(dependent->oid()), mSource(sourceOid), mBindings(std::move(bindings))
{}

ZUtils::Result UnbindDependentAction::getPersistInfo(ZUtils::UUID* classId, uint32_t* version)
{
    *classId = kUnbindDependentActionClass;
    *version = kVersion;
    return ZUtils::kSuccess;
}

ZUtils::Result UnbindDependentAction::persist(ZIO::Codec* archive, uint32_t version)
{
    if (version != kVersion)
        return ZUtils::kInvalidData;
    uint32_t count = static_cast<uint32_t>(mBindings.size());
    ZUtils::Result result = archive->codeUInt32("dependent", &mDependent);
    if (ZUtils::succeeded(result))
        result = archive->codeUInt32("source", &mSource);
    // Each input takes at least its four numbers.
    if (ZUtils::succeeded(result))
        result = codeCount(archive, "count", &count, 4 * sizeof(uint32_t));
    if (ZUtils::succeeded(result) && archive->isReading())
        mBindings.assign(count, Binding{0, 0, 0, 0});
    for (Binding& binding : mBindings) {
        if (ZUtils::succeeded(result))
            result = archive->codeSymbol("input", &binding.input);
        if (ZUtils::succeeded(result))
            result = archive->codeUInt32("slot", &binding.slot);
        if (ZUtils::succeeded(result))
            result = archive->codeSymbol("sourceId", &binding.sourceId);
        if (ZUtils::succeeded(result))
            result = archive->codeUInt32("sourceSlot", &binding.sourceSlot);
    }
    return result;
}

ZUtils::Result UnbindDependentAction::apply(bool bind)
{
    EntryManagerImpl* entries = hostEntries();
    const size_t position = entries ? entries->positionOf(mDependent) : SIZE_MAX;
    ZUtils::Ptr<ZScene::Node> node, source;
    if (position == SIZE_MAX ||
        ZUtils::failed(entries->entries()[position]->getObject(ZScene::Node::kIID, node.putVoid())) || !node ||
        (bind && (!entries->database() ||
                  ZUtils::failed(entries->database()->getObject(mSource, ZScene::Node::kIID, source.putVoid())))))
        return ZUtils::kFailure;
    for (const Binding& binding : mBindings) {
        const ZUtils::Result result = node->setInput(binding.input, binding.slot, source.get(),
                                                     bind ? binding.sourceId : 0, bind ? binding.sourceSlot : 0);
        if (ZUtils::failed(result))
            return result;
    }
    EntryImpl* dependent = entries->entries()[position].get();
    // The entry follows its node: attached to the source's entry while bound to it.
    if (const size_t sourcePosition = entries->positionOf(mSource); sourcePosition != SIZE_MAX) {
        EntryImpl* sourceEntry = entries->entries()[sourcePosition].get();
        if (bind)
            dependent->attachTo(sourceEntry, 1, 2);
        else
            dependent->detachFrom(sourceEntry);
    }
    dependent->markModified();
    entries->notifyChanged(dependent);
    return ZUtils::kSuccess;
}

} // namespace ZStudioHost
