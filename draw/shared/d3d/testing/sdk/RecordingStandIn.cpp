/*
 * Adds a second monitor, edge to edge with the first, by editing a copy of the fake system's
 * display list.
 */
#include "zdrawd3dtest/RecordingStandIn.h"

#include <vector>

namespace ZDrawD3DTest {

void RecordingStandIn::addSecondDisplay()
{
    std::vector<ZWindow::Display> displays = fake.displays();
    // Fields not set below keep the first display's values.
    ZWindow::Display right = displays[0];
    right.name = "Fake display 2";
    right.bounds = ZWindow::Rect::fromSize(1920, 0, 1920, 1080);
    right.workArea = ZWindow::Rect::fromSize(1920, 0, 1920, 1040);
    displays.push_back(right);
    fake.setDisplays(displays);
}

} // namespace ZDrawD3DTest
