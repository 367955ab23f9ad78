/*
 * Renames an object through the entry manager and keeps the rename as an undo step. The command
 * checks its context, renames, and only then hands a RenameEntryAction to the action manager; undo
 * and redo repeat the rename by object id with one of the two kept names. The coding functions
 * serve both directions: the codec decides whether a call stores the variable or overwrites it.
 */
#include "RenameEntryAction.h"

#include <utility>

#include "ActionManagerImpl.h"
#include "DockAreaImpl.h"
#include "EntryManagerImpl.h"
#include "zio/Persistent.h"
#include "zmessage/Field.h"
#include "zmessage/Message.h"
#include "zsdescriptions/EditorMessages.h"
#include "zsdescriptions/HostValues.h"

namespace ZStudioHost {

ZUtils::Result codeStoredName(ZIO::Codec* archive, const char* field, std::string& text)
{
    uint32_t size = static_cast<uint32_t>(text.size());
    ZUtils::Result result = archive->codeUInt32(field, &size);
    if (ZUtils::failed(result))
        return result;
    // Tested before the string is sized, so a count read from the archive cannot claim more memory
    // than that: 65536 bytes pass, 65537 are refused.
    if (size > RenameEntryAction::kLongestName)
        return ZUtils::kInvalidData;
    // codeData fills the string in place, so it needs its full length first: a count of 5 makes
    // five zero bytes that are then overwritten.
    if (archive->isReading())
        text.assign(size, '\0');
    return size == 0 ? ZUtils::kSuccess : archive->codeData(field, size, text.data());
}

ZUtils::Result codeStoredObject(ZIO::Codec* archive, uint32_t* oid, ZUtils::UUID* classId, std::string& name,
                                std::string& text)
{
    // The order of these calls is the stored layout; changing it makes existing archives
    // unreadable.
    ZUtils::Result result = archive->codeUInt32("oid", oid);
    if (ZUtils::succeeded(result))
        result = archive->codeUUID("clsid", classId);
    if (ZUtils::succeeded(result))
        result = codeStoredName(archive, "name", name);
    return ZUtils::succeeded(result) ? codeStoredName(archive, "text", text) : result;
}

bool fitsStoredNames(const std::string& name, const std::string& text)
{
    return name.size() <= RenameEntryAction::kLongestName && text.size() <= RenameEntryAction::kLongestName;
}

ZUtils::Result RenameEntryCommand::execute(ZMessage::Message* context)
{
    ZUtils::Ptr<ZMessage::Field> field;
    ZUtils::Ptr<ZStudio::Entry> entry;
    ZUtils::Ptr<ZStudio::TextValue> text;
    ZStudio::ObjectId id{};
    EntryManagerImpl* entries = hostEntries();
    // The position test refuses an entry whose object is not in the open database, even though the
    // entry itself still answers.
    if (!context || !entries || ZUtils::failed(context->getField(ZStudio::kEntryField, field.put())) || !field ||
        ZUtils::failed(field->getObject(ZStudio::Entry::kIID, entry.putVoid())) || !entry ||
        ZUtils::failed(entry->getObjectId(&id)) || entries->positionOf(id.number) == SIZE_MAX ||
        ZUtils::failed(context->getField(ZStudio::kNewValueObjectField, field.put())) || !field ||
        ZUtils::failed(field->getObject(ZStudio::TextValue::kIID, text.putVoid())) || !text)
        return ZUtils::kInvalidData;
    const std::string before = entry->getName();
    const std::string after = text->getText();
    // An unchanged name succeeds without leaving an empty step in the history.
    if (after == before)
        return ZUtils::kSuccess;
    std::string problem;
    if (!entries->renameEntry(id.number, after, &problem)) {
        showHostStatus(QString::fromStdString(problem));
        return ZUtils::kFailure;
    }
    // Made after the rename went through, so a refused name leaves no step behind.
    ZUtils::Ptr<RenameEntryAction> action = ZUtils::make<RenameEntryAction>(id.number, before, after);
    if (ActionManagerImpl* actions = hostActions(); actions && action)
        actions->addAction(action.get());
    return ZUtils::kSuccess;
}

RenameEntryAction::RenameEntryAction(uint32_t oid, std::string before, std::string after)
    : mOid(oid), mBefore(std::move(before)), mAfter(std::move(after)), mText(describe(mBefore, mAfter))
{}

std::string RenameEntryAction::describe(const std::string& before, const std::string& after)
{
    // An object renamed from "Box" to "Crate" reads "Rename Box"; one that had no name reads
    // "Rename Crate".
    return "Rename " + (before.empty() ? after : before);
}

ZUtils::Result RenameEntryAction::apply(const std::string& name)
{
    EntryManagerImpl* entries = hostEntries();
    std::string problem;
    // An object that had no name gets none again.
    return entries && entries->renameEntry(mOid, name, &problem, true) ? ZUtils::kSuccess : ZUtils::kFailure;
}

ZUtils::Result RenameEntryAction::getPersistInfo(ZUtils::UUID* classId, uint32_t* version)
{
    *classId = kRenameEntryActionClass;
    *version = kVersion;
    return mBefore.size() <= kLongestName && mAfter.size() <= kLongestName ? ZUtils::kSuccess : ZUtils::kFailure;
}

ZUtils::Result RenameEntryAction::persist(ZIO::Codec* archive, uint32_t version)
{
    if (version != kVersion)
        return ZUtils::kInvalidData;
    ZUtils::Result result = archive->codeUInt32("oid", &mOid);
    if (ZUtils::succeeded(result))
        result = codeStoredName(archive, "before", mBefore);
    if (ZUtils::succeeded(result))
        result = codeStoredName(archive, "after", mAfter);
    // The description is not stored, so it is rebuilt from the two names just read.
    if (ZUtils::succeeded(result) && archive->isReading())
        mText = describe(mBefore, mAfter);
    return result;
}

} // namespace ZStudioHost
