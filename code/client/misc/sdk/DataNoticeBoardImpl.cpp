/*
 * Keeps the current notice for each kind of data and posts an engine message when one is set or
 * withdrawn. The map is touched only under the lock, which is released before posting, so a
 * receiver may call getNotice at once without deadlock.
 */
#include "DataNoticeBoardImpl.h"

#include "zmessage/Message.h"
#include "zmessage/MessageManager.h"

namespace HV {

namespace {

void postMessage(uint32_t type, DataKind kind, DataNotice* notice)
{
    ZMessage::CMessageManager messages;
    ZMessage::CMessage message;
    if (!messages || !message)
        return;
    message->setType(type);
    message->setInterfaceId(kDataNoticeInterface);
    message->addUIntField(kDataKindField, static_cast<uint32_t>(kind));
    if (notice)
        message->addObjectField(kDataNoticeField, notice);
    messages->post(nullptr, nullptr, message.get());
}

} // namespace

void DataNoticeBoardImpl::tellUnavailable(DataKind kind, const char* where, const char* why, bool retried)
{
    // The texts are copied, with null taken as empty because a std::string can't be built from
    // null. This local reference keeps the notice alive through the post even if another thread
    // replaces it.
    ZUtils::Ptr<DataNotice> notice = ZUtils::make<DataNoticeImpl>(kind, where ? where : "", why ? why : "", retried);
    {
        std::lock_guard guard(mLock);
        mNotices[kind] = notice;
    }
    postMessage(kDataUnavailable, kind, notice.get());
}

void DataNoticeBoardImpl::tellArrived(DataKind kind)
{
    {
        std::lock_guard guard(mLock);
        // Arrival is announced only when a notice stood for that kind, so a second call in a row
        // posts nothing.
        if (mNotices.erase(kind) == 0)
            return;
    }
    postMessage(kDataArrived, kind, nullptr);
}

ZUtils::Result DataNoticeBoardImpl::getNotice(DataKind kind, DataNotice** out)
{
    if (!out)
        return ZUtils::kInvalidData;
    // Held until addRef is done, so a concurrent tellArrived can't release the notice before the
    // caller owns a reference.
    std::lock_guard guard(mLock);
    auto found = mNotices.find(kind);
    *out = found == mNotices.end() ? nullptr : found->second.get();
    if (!*out)
        return ZUtils::kFailure;
    (*out)->addRef();
    return ZUtils::kSuccess;
}

} // namespace HV
