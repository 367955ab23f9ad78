// What the data path tells the person about its downloads. The data notice board (a
// service by class id) keeps the current notice of each kind of data and posts engine
// messages about kDataNoticeInterface:
//   kDataUnavailable   data of a kind could not be fetched; the object field
//                      kDataNoticeField holds a DataNotice: what, where, why and
//                      whether it is asked for again.
//   kDataArrived       data of the kind (the uint field kDataKindField) came in after
//                      a failure: the notice about it goes.
// A display made after a notice was posted asks the board for the current ones.
//
//     HV::postDataUnavailable(HV::DataKind::Clips, url, "the server answered 500", true);
//     HV::postDataArrived(HV::DataKind::Clips);   // posts only after a notice
#pragma once

#include <stdint.h>

#include <string>

#include "zutils/Ptr.h"
#include "zutils/Unknown.h"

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

// Callable from any thread; the messages are delivered on the cooperative thread.
class DataNoticeBoard : public ZUtils::Unknown {
public:
    Z_INTERFACE(DataNoticeBoard, ZUtils::Unknown, "{5E0B7C23-93A4-4F6D-8C2E-1B7A4D9F3E60}");
    // Keeps the notice as the kind's current one and posts it.
    virtual void tellUnavailable(DataKind kind, const char* where, const char* why, bool retried) = 0;
    // Forgets the kind's notice and posts the arrival; nothing without a notice.
    virtual void tellArrived(DataKind kind) = 0;
    // The kind's current notice with a reference for the caller; kFailure for none.
    virtual ZUtils::Result getNotice(DataKind kind, DataNotice** out) = 0;
};

inline constexpr ZUtils::UUID kDataNoticeBoardClass = ZUtils::UUID::literal("{5E0B7C24-93A4-4F6D-8C2E-1B7A4D9F3E60}");

inline void postDataUnavailable(DataKind kind, const std::string& where, const std::string& why, bool retried)
{
    ZUtils::Ptr<DataNoticeBoard> board(kDataNoticeBoardClass);
    if (board)
        board->tellUnavailable(kind, where.c_str(), why.c_str(), retried);
}

inline void postDataArrived(DataKind kind)
{
    ZUtils::Ptr<DataNoticeBoard> board(kDataNoticeBoardClass);
    if (board)
        board->tellArrived(kind);
}

} // namespace HV
