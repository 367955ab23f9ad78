// The elements that drive the date service ("HV::CSetDateElement" and
// "HV::CSetDateSpeedElement"): at their start they set the simulated date, or the speed
// at which it runs, and they undo nothing when they stop.
#pragma once

#include <stdint.h>

#include "showplan/PlanElements.h"
#include "zio/StoredVersion.h"
#include "zsshowplanbase/StandardElementBase.h"

namespace HV {

class SetDateElementImpl final : public ZShowPlan::OnceElementBase<SetDateElement> {
public:
    static constexpr ZUtils::UUID kCLSID = CSetDateElement::kCLSID;
    static constexpr uint32_t kVersion = 2;

    explicit SetDateElementImpl(ZUtils::Unknown* outer) : OnceElementBase(outer) {}

    // Every setter reports a change, also of an unchanged value.
    ZUtils::Result setYear(int32_t year) override { return storeSetting(mYear, year); }
    int32_t getYear() override { return mYear; }
    ZUtils::Result setMonth(int32_t month) override { return storeSetting(mMonth, month); }
    int32_t getMonth() override { return mMonth; }
    ZUtils::Result setDay(int32_t day) override { return storeSetting(mDay, day); }
    int32_t getDay() override { return mDay; }
    ZUtils::Result setHour(int32_t hour) override { return storeSetting(mHour, hour); }
    int32_t getHour() override { return mHour; }
    ZUtils::Result setMinute(int32_t minute) override { return storeSetting(mMinute, minute); }
    int32_t getMinute() override { return mMinute; }
    ZUtils::Result setSecond(float second) override { return storeSetting(mSecond, second); }
    float getSecond() override { return mSecond; }
    ZUtils::Result setToCurrentDate() override;
    ZUtils::Result setCurrentDateToggle(bool on) override;
    bool getCurrentDateToggle() override { return mCurrentDateToggle; }

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, kCLSID, kVersion);
    }
    // Reads versions 1 (whole seconds) and 2; writes version 2.
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;

    // Sets the date service's date from the fields; 0.
    ZUtils::Result start() override;

private:
    int32_t mYear = 0;
    int32_t mMonth = 0;
    int32_t mDay = 0;
    int32_t mHour = 0;
    int32_t mMinute = 0;
    float mSecond = 0.0f;
    bool mCurrentDateToggle = false;
};

class SetDateSpeedElementImpl final : public ZShowPlan::OnceElementBase<SetDateSpeedElement> {
public:
    static constexpr ZUtils::UUID kCLSID = CSetDateSpeedElement::kCLSID;

    explicit SetDateSpeedElementImpl(ZUtils::Unknown* outer) : OnceElementBase(outer) {}

    // Reports a change, also of an unchanged value.
    ZUtils::Result setSpeed(float speed) override { return storeSetting(mSpeed, speed); }
    float getSpeed() override { return mSpeed; }

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, kCLSID, 1);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;

    // Sets the date service's speed; 0.
    ZUtils::Result start() override;

private:
    float mSpeed = 0.0f;
};

} // namespace HV
