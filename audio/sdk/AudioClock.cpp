/*
 * Returns the time from the clock tests set, else the system library's time.
 */
#include "AudioCategory.h"
#include "zsys23.h"

namespace ZAudio {

namespace {

double (*sClock)() = nullptr;

} // namespace

double audioNow()
{
    return sClock ? sClock() : ZIF_CurrentTime();
}

void setAudioClockForTesting(double (*clock)())
{
    sClock = clock;
}

} // namespace ZAudio
