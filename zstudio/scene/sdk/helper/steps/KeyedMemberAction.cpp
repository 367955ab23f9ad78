/*
 * Holds and stores the fields of a keyed container step; a derived kind supplies class id, version
 * and field names, and persist checks the version before persistFields touches any field.
 */
#include "KeyedMemberAction.h"

#include "zio/Persistent.h"

namespace ZStudio {

// FieldNames keeps bare pointers, so the strings passed in must outlive the step, as literals do.
KeyedMemberAction::KeyedMemberAction(const ZUtils::UUID& classId, uint32_t version, int32_t id, FieldNames names)
    : StoredActionBase(classId, version, "", id), mVersion(version), mNames(names)
{}

KeyedMemberAction::KeyedMemberAction(const ZUtils::UUID& classId, uint32_t version, int32_t id, FieldNames names,
                                     Entry* container, Entry* member, uint32_t symbol, bool remove)
    : StoredActionBase(classId, version, "", id), mContainer(container), mMember(member), mSymbol(symbol),
      mRemove(remove), mVersion(version), mNames(names)
{}

ZUtils::Result KeyedMemberAction::persist(ZIO::Codec* archive, uint32_t version)
{
    const ZUtils::Result checked = checkPersistVersion(archive, version, mVersion, mVersion);
    return ZUtils::failed(checked) ? checked : persistFields(archive, version);
}

ZUtils::Result KeyedMemberAction::persistFields(ZIO::Codec* archive, uint32_t)
{
    ZUtils::Result result = archive->codeBool("remove", &mRemove);
    if (ZUtils::succeeded(result))
        result = mContainer.persist(mNames.container, archive);
    // The remove flag is coded first because it decides here whether a member field follows;
    // coding it later would misplace the fields when reading.
    if (ZUtils::succeeded(result) && !mRemove)
        result = mMember.persist(mNames.member, archive);
    if (ZUtils::succeeded(result))
        result = mBefore.persist("before", archive);
    if (ZUtils::succeeded(result))
        result = archive->codeSymbol("symbol", &mSymbol);
    return result;
}

} // namespace ZStudio
