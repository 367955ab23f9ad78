// The engine's clock and waits for the Direct3D devices' present.
#include "zdrawd3d/D3DRendererCore.h"
#include "zsys23.h"

namespace ZDraw {

namespace {

void suspendFor(double seconds)
{
    ZIF_SuspendFor(seconds);
}

} // namespace

const D3DFrameClock& systemFrameClock()
{
    static const D3DFrameClock sClock{&ZIF_ZeroBasedTime, &suspendFor, &ZIF_YieldCoop, &ZIF_Yield};
    return sClock;
}

} // namespace ZDraw
