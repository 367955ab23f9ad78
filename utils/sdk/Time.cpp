/*
 * Builds a Time from the system layer's zero-based counter and its frequency.
 */
#include "zutils/Time.h"

#include "zsys23.h"

namespace ZUtils {

Time Time::now()
{
    return Time(ZIF_ZeroBasedTimeUInt64(), ZIF_ZeroBasedTimeFrequency());
}

} // namespace ZUtils
