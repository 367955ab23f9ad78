// The data notice board (misc/DataNotice.h): the current notice of each kind of data,
// posted through the engine message service as it changes.
#pragma once

#include <map>
#include <mutex>
#include <string>

#include "misc/DataNotice.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace HV {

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

class DataNoticeBoardImpl : public ZUtils::Implement<DataNoticeBoard> {
public:
    void tellUnavailable(DataKind kind, const char* where, const char* why, bool retried) override;
    void tellArrived(DataKind kind) override;
    ZUtils::Result getNotice(DataKind kind, DataNotice** out) override;

private:
    std::mutex mLock;
    std::map<DataKind, ZUtils::Ptr<DataNotice>> mNotices;
};

} // namespace HV
