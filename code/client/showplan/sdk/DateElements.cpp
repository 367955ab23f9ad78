// The date elements: their settings, what they tell the date service and their stored
// forms.
#include "DateElements.h"

#include "misc/AppServices.h"
#include "zio/StoredVersion.h"

namespace HV {

ZUtils::Result SetDateElementImpl::setToCurrentDate()
{
    ZUtils::Ptr<Date> date(kDateClass);
    // Without a date service the fields keep their values and the call still succeeds.
    if (!date)
        return ZUtils::kSuccess;
    int32_t year = 0, month = 0, day = 0, hour = 0, minute = 0;
    double second = 0;
    date->getDate(&year, &month, &day, &hour, &minute, &second);
    // Going through the setters makes one copy report six changes, one for each field.
    setYear(year);
    setMonth(month);
    setDay(day);
    setHour(hour);
    setMinute(minute);
    setSecond(static_cast<float>(second));
    return ZUtils::kSuccess;
}

ZUtils::Result SetDateElementImpl::setCurrentDateToggle(bool on)
{
    // Setting the value already held copies nothing; switching off copies just as switching on
    // does.
    if (on == mCurrentDateToggle)
        return ZUtils::kSuccess;
    mCurrentDateToggle = on;
    return setToCurrentDate();
}

ZUtils::Result SetDateElementImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    // Other versions are refused before anything is coded, so the fields stay as they were.
    if (version != 1 && version != 2)
        return ZUtils::kFailure;
    persistBase(codec, false);
    codec->codeInt32("year", &mYear);
    codec->codeInt32("month", &mMonth);
    codec->codeInt32("day", &mDay);
    codec->codeInt32("hour", &mHour);
    codec->codeInt32("minute", &mMinute);
    if (version == 2)
        return codec->codeFloat("second", &mSecond);
    // Whole seconds.
    int32_t second = static_cast<int32_t>(mSecond);
    // Version 1 codes an integer, so 12.75 goes in as 12. mSecond is replaced only when reading;
    // writing leaves its fraction in place.
    ZUtils::Result result = codec->codeInt32("second", &second);
    if (codec->isReading())
        mSecond = static_cast<float>(second);
    return result;
}

ZUtils::Result SetDateElementImpl::start()
{
    ZUtils::Ptr<Date> date(kDateClass);
    if (date)
        date->setDate(mYear, mMonth, mDay, mHour, mMinute, mSecond);
    return ZUtils::kSuccess;
}

ZUtils::Result SetDateSpeedElementImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    if (version != 1)
        return ZUtils::kFailure;
    persistBase(codec, false);
    return codec->codeFloat("speed", &mSpeed);
}

ZUtils::Result SetDateSpeedElementImpl::start()
{
    ZUtils::Ptr<Date> date(kDateClass);
    // mSpeed begins at 0, so an element whose speed was neither set nor read hands 0 to the
    // service.
    if (date)
        date->setSpeed(mSpeed);
    return ZUtils::kSuccess;
}

} // namespace HV
