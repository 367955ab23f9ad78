// The date service: a simulated Julian date advanced by engine ticks at an adjustable
// speed, beside one that follows real time. A tick moves both by at least the time the
// system's clock counted since the last one.
#pragma once

#include "misc/AppServices.h"
#include "zmessage/TickBroadcaster.h"
#include "zutils/Implement.h"
#include "zutils/SetMember.h"
#include "zutils/Time.h"

namespace HV {

class DateImpl : public ZUtils::Implement<Date, ZMessage::TickListener> {
public:
    DateImpl();
    ~DateImpl() override;

    void setDate(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, double second) override;
    void setJulianDate(double julian) override;
    void setToNow() override;
    double getJulianDate() override;
    void getDate(int32_t* year, int32_t* month, int32_t* day, int32_t* hour, int32_t* minute, double* second) override;
    double getRealJulianDate() override;
    void getRealDate(int32_t* year, int32_t* month, int32_t* day, int32_t* hour, int32_t* minute,
                     double* second) override;
    ZUtils::Result setSpeed(float speed) override { return ZUtils::setMember(mSpeed, speed); }
    float getSpeed() override;
    ZUtils::Result tick(ZMessage::TickBroadcaster* broadcaster, uint32_t tag, float seconds) override;

private:
    double mDate = 0.0;
    double mRealDate = 0.0;
    float mSpeed = 1.0f;
    // The system's zero-based clock when the dates were last moved or set to now.
    ZUtils::Time mLastMoved = ZUtils::Time::now();
};

} // namespace HV
