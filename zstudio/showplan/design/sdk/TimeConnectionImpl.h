// The time connection ("ZShowPlan::CTimeConnection"): carries the time of its "from"
// connector (point 0), delayed by its duration, to its "to" connector (point 1).
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

#include "zio/Persistent.h"
#include "zsshowplanbase/Connector.h"
#include "zsshowplanbase/WeakRef.h"
#include "zutils/Implement.h"

namespace ZShowPlan {

class TimeConnectionImpl final : public ZUtils::ImplementAggregatable<TimeConnection, ZIO::Persistent> {
public:
    static constexpr ZUtils::UUID kCLSID = CTimeConnection::kCLSID;

    explicit TimeConnectionImpl(ZUtils::Unknown* outer);

    ZUtils::Result setPoint(uint32_t pointId, Element* element, uint32_t connectorId) override;
    ZUtils::Result getPointIds(ZUtils::UInt32Collector** out) override;
    ZUtils::Result getPoint(uint32_t pointId, Element** element, uint32_t* connectorId) override;
    ZUtils::Result getPointConnector(uint32_t pointId, Connector** out) override;
    const char* getPointName(uint32_t pointId) override;

    ZUtils::Result getDuration(Time* out) override;
    ZUtils::Result setDuration(Time duration) override { return changeTime(mDuration, duration); }
    ZUtils::Result getFromTime(Time* out) override;
    ZUtils::Result setFromTime(Time time) override { return changeTime(mFromTime, time); }
    ZUtils::Result getToTime(Time* out) override;
    ZUtils::Result getFromConnector(TimeConnector** out) override;
    ZUtils::Result getToConnector(TimeConnector** out) override;

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override;
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }

private:
    struct Point {
        uint32_t pointId;
        std::string name;
        WeakRef element;
        uint32_t connectorId;
    };

    // The index of the point's record, or -1 for an unknown point id.
    int32_t pointIndex(uint32_t pointId) const;
    ZUtils::Result checkedPoint(uint32_t pointId, Point** out);
    ZUtils::Result timeConnector(uint32_t pointId, TimeConnector** out);
    // Sets toTime and pushes it to the "to" connector.
    void pushToTime();
    // A new duration or from time (`held`): toTime follows and the change is told.
    ZUtils::Result changeTime(Time& held, Time time);
    ZUtils::Result persistPoints(ZIO::Codec* codec);

    std::vector<Point> mPoints;
    Time mDuration;
    Time mFromTime = Time::unset();
    Time mToTime = Time::unset();
};

} // namespace ZShowPlan
