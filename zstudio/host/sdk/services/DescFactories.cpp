#include "DescFactories.h"

#include "ActionManagerImpl.h"
#include "EntryManagerImpl.h"
#include "zmessage/Field.h"
#include "zmessage/Message.h"
#include "zsdescriptions/HostServices.h"
#include "zstore/CopyContext.h"
#include "zstore/Storable.h"

namespace ZStudioHost {

namespace {

// Copies the one source object, under the id asked for (0: a new one); an object it
// refers to is not copied, so the copy refers to the same one.
class OneObjectCopy final : public ZUtils::Implement<ZStore::CopyListener> {
public:
    OneObjectCopy(uint32_t sourceOid, uint32_t copyOid) : mSourceOid(sourceOid), mCopyOid(copyOid) {}
    const char* nameFor(ZStore::CopyContext*, uint32_t, ZStore::Database*, const char*) override { return nullptr; }
    int32_t decide(ZStore::CopyContext*, uint32_t sourceOid, ZStore::Database*, const char*, uint32_t,
                   uint32_t* copyOid) override
    {
        if (sourceOid != mSourceOid)
            return NoCopy;
        *copyOid = mCopyOid;
        return Copy;
    }
    int32_t nameClash(ZStore::CopyContext*, uint32_t, uint32_t, const char*) override { return KeepOld; }
    ZUtils::Result copied(ZStore::CopyContext*, uint32_t, ZStore::Database*, uint32_t) override
    {
        return ZUtils::kSuccess;
    }

private:
    uint32_t mSourceOid;
    uint32_t mCopyOid;
};

} // namespace

ZUtils::Result DescActionFactoryImpl::createEntry(ZStudio::Entry** out)
{
    *out = nullptr;
    ZUtils::UUID classId{};
    ZMessage::CMessage context;
    ZUtils::Ptr<ZStudio::CommandExecutor> executor(ZStudio::kCommandExecutorClass);
    if (!mDescription || ZUtils::failed(mDescription->getUUID(&classId)) || !context || !executor)
        return ZUtils::kFailure;
    context->setType(ZStudio::kCommandContextMessage);
    context->addUUIDField(ZStudio::kClassIdField, classId);
    ZUtils::Ptr<ZMessage::Field> made;
    ZUtils::Ptr<ZStudio::Entry> entry;
    if (ZUtils::failed(executor->executeByClassId(ZStudio::kCreateObjectCommand, context.get())) ||
        ZUtils::failed(context->getField(ZStudio::kNewEntryField, made.put())) || !made ||
        ZUtils::failed(made->getObject(ZStudio::Entry::kIID, entry.putVoid())) || !entry)
        return ZUtils::kFailure;
    *out = entry.detach();
    return ZUtils::kSuccess;
}

ZUtils::Result DescObjectFactoryImpl::createEntry(ZStudio::Entry** out)
{
    *out = nullptr;
    EntryManagerImpl* entries = hostEntries();
    ZUtils::Ptr<ZStudio::Entry> source;
    if (!mSource || !entries)
        return ZUtils::kFailure;
    if (ZUtils::failed(source.query(mSource.get())))
        source = entries->entryOf(mSource.get());
    const uint32_t oid = source ? CopyObjectAction::copy(source.get(), 0) : 0;
    ZUtils::Ptr<EntryImpl> copy = oid ? entries->listEntry(oid) : nullptr;
    if (!copy)
        return ZUtils::kFailure;
    ZUtils::Ptr<CopyObjectAction> action = ZUtils::make<CopyObjectAction>(oid, copy->className());
    ZUtils::Ptr<CompoundActionImpl> step = ZUtils::make<CompoundActionImpl>();
    ActionManagerImpl* actions = hostActions();
    if (!action || !step || ZUtils::failed(actions->beginCompound(step.get())))
        return ZUtils::kFailure;
    step->setText(action->getDescription());
    if (ZUtils::failed(actions->addAction(action.get()))) {
        actions->cancelCompound(step.get(), 0);
        return ZUtils::kFailure;
    }
    entries->announceMade(copy.get(), 0);
    actions->commitCompound(step.get());
    *out = static_cast<ZStudio::Entry*>(copy.detach());
    return ZUtils::kSuccess;
}

CopyObjectAction::CopyObjectAction(uint32_t copyOid, const std::string& className)
    : mOid(copyOid), mText("Copy " + className)
{}

uint32_t CopyObjectAction::copy(ZStudio::Entry* source, uint32_t oid)
{
    EntryManagerImpl* entries = hostEntries();
    ZUtils::Ptr<ZStore::Storable> stored;
    ZStore::CCopyContext copier;
    if (!entries || !entries->database() || !source || !copier ||
        ZUtils::failed(source->getObject(ZStore::Storable::kIID, stored.putVoid())) || !stored ||
        ZUtils::failed(copier->setDatabase(entries->database())))
        return 0;
    // Copies have no names (a name is the source's alone); no reference is followed.
    copier->setNameFormat(nullptr);
    ZUtils::Ptr<OneObjectCopy> steer = ZUtils::make<OneObjectCopy>(stored->getOid(), oid);
    if (!steer || ZUtils::failed(copier->setListener(steer.get())))
        return 0;
    uint32_t copied = 0;
    if (copier->copyObjectId(stored.get(), 0, &copied) != ZUtils::kSuccess)
        return 0;
    ZUtils::Ptr<ZStore::Storable> made;
    if (ZUtils::succeeded(copier->getCopiedObject(stored.get(), ZStore::Storable::kIID, made.putVoid())) && made)
        made->setModified(true);
    return copied;
}

ZUtils::Result CopyObjectAction::undo()
{
    EntryManagerImpl* entries = hostEntries();
    mKept = entries ? entries->takeEntry(mOid) : nullptr;
    return mKept ? ZUtils::kSuccess : ZUtils::kFailure;
}

ZUtils::Result CopyObjectAction::redo()
{
    EntryManagerImpl* entries = hostEntries();
    ZUtils::Ptr<EntryImpl> entry = entries && mKept ? entries->restoreEntry(mKept.get(), {}) : nullptr;
    if (entry)
        mKept.reset();
    return entry ? ZUtils::kSuccess : ZUtils::kFailure;
}

} // namespace ZStudioHost
