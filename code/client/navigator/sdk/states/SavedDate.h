// The date a state found on entering, to give back when it is done: the present
// again where the date showed the present (it moves on with the clock), else the date
// it showed.
#pragma once

#include "misc/AppServices.h"
#include "zutils/Ptr.h"

namespace HV {

class SavedDate {
public:
    void save()
    {
        if (ZUtils::Ptr<Date> date(kDateClass); date) {
            mDate = date->getJulianDate();
            mWasPresent = mDate == date->getRealJulianDate();
        }
    }
    void restore() const
    {
        ZUtils::Ptr<Date> date(kDateClass);
        if (!date)
            return;
        if (mWasPresent)
            date->setToNow();
        else
            date->setJulianDate(mDate);
    }

private:
    double mDate = 0.0;
    bool mWasPresent = true;
};

} // namespace HV
