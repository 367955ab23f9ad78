// The device's depth test and depth write, and when asked its projection, as they were
// when the guard was made, put back when it goes: a drawer that changes them for its own
// drawing leaves nothing behind for what is drawn after it. Nothing is put back when the
// device could not tell them.
#pragma once

#include "zdraw/Renderer.h"
#include "zdrawstates/States.h"
#include "zmath/Matrix.h"

namespace ZDraw {

class KeptDepthStates {
public:
    explicit KeptDepthStates(Renderer* device, bool withProjection = false)
        : mDevice(device), mWithProjection(withProjection)
    {
        mKept = ZUtils::succeeded(device->getState(StateDepthTest, 0, mTest)) &&
                ZUtils::succeeded(device->getState(StateDepthWrite, 0, mWrite)) &&
                (!withProjection || ZUtils::succeeded(device->getState(StateProjectionMatrix, 0, mProjection)));
    }
    ~KeptDepthStates()
    {
        if (!mKept)
            return;
        mDevice->setState(StateDepthTest, 0, mTest);
        mDevice->setState(StateDepthWrite, 0, mWrite);
        if (mWithProjection)
            mDevice->setState(StateProjectionMatrix, 0, mProjection);
    }
    KeptDepthStates(const KeptDepthStates&) = delete;
    KeptDepthStates& operator=(const KeptDepthStates&) = delete;

private:
    Renderer* mDevice;
    bool mWithProjection;
    bool mTest = true;
    bool mWrite = true;
    ZMath::Matrix4f mProjection;
    bool mKept = false;
};

} // namespace ZDraw
