// What the data path tells the person about its downloads, as engine messages about
// kDataNoticeInterface (posted, so from any thread):
//   kDataUnavailable   data of a kind could not be fetched; the object field
//                      kDataNoticeField holds a DataNotice: what, where, why and
//                      whether it is asked for again.
//   kDataArrived       data of the kind (the uint field kDataKindField) came in after
//                      a failure: the notice about it goes.
//
//     HV::postDataUnavailable(HV::DataKind::Clips, url, "the server answered 500", true);
//     HV::postDataArrived(HV::DataKind::Clips);
#pragma once

#include <stdint.h>

#include <string>

#include "zmessage/Message.h"
#include "zmessage/MessageManager.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace HV {

inline constexpr ZUtils::UUID kDataNoticeInterface = ZUtils::UUID::literal("{5E0B7C21-93A4-4F6D-8C2E-1B7A4D9F3E60}");
inline constexpr uint32_t kDataUnavailable = 1;
inline constexpr uint32_t kDataArrived = 2;
inline constexpr uint32_t kDataKindField = 1;
inline constexpr uint32_t kDataNoticeField = 2;

enum class DataKind : uint32_t {
    // The planet's level-0 chunk clips, from the chunk server.
    Clips = 1,
    // Content descriptions and files, from the content server.
    Content = 2,
};

class DataNotice : public ZUtils::Unknown {
public:
    Z_INTERFACE(DataNotice, ZUtils::Unknown, "{5E0B7C22-93A4-4F6D-8C2E-1B7A4D9F3E60}");
    virtual DataKind kind() = 0;
    // The address asked.
    virtual const char* where() = 0;
    // What the server did.
    virtual const char* why() = 0;
    virtual bool retried() = 0;
};

class DataNoticeImpl : public ZUtils::Implement<DataNotice> {
public:
    DataNoticeImpl(DataKind kind, std::string where, std::string why, bool retried)
        : mKind(kind), mWhere(std::move(where)), mWhy(std::move(why)), mRetried(retried)
    {}
    DataKind kind() override { return mKind; }
    const char* where() override { return mWhere.c_str(); }
    const char* why() override { return mWhy.c_str(); }
    bool retried() override { return mRetried; }

private:
    DataKind mKind;
    std::string mWhere;
    std::string mWhy;
    bool mRetried;
};

namespace detail {

inline void postDataMessage(uint32_t type, DataKind kind, ZUtils::Unknown* notice)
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

} // namespace detail

inline void postDataUnavailable(DataKind kind, const std::string& where, const std::string& why, bool retried)
{
    detail::postDataMessage(kDataUnavailable, kind, ZUtils::make<DataNoticeImpl>(kind, where, why, retried).get());
}

inline void postDataArrived(DataKind kind)
{
    detail::postDataMessage(kDataArrived, kind, nullptr);
}

} // namespace HV
