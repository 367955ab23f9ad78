/*
 * Calls the driver's update in real time, with 5 ms pauses, until the given seconds have passed.
 */
#include <time.h>

#include "DX8DeviceProbe.h"
#include "zsys23.h"

namespace ZAudioTest {

void DriverFixture::run(double seconds)
{
    double end = ZIF_ZeroBasedTime() + seconds;
    while (ZIF_ZeroBasedTime() < end) {
        device->update();
        timespec pause{0, 5 * 1000 * 1000};
        nanosleep(&pause, nullptr);
    }
}

} // namespace ZAudioTest
