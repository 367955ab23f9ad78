// A Screen on the null draw device, for the tests of the scene and of what draws into
// it: a null device set up at a size and shut down with its holder, and the process's
// Screen begun on one and ended with its holder.
//
//     ZSceneTest::NullDevice device("pairs", 64, 48);
//     screen->begin(device.get());
//
//     static inline std::unique_ptr<ZSceneTest::RunningScreen> running;   // one per suite:
//     running = std::make_unique<ZSceneTest::RunningScreen>(1024, 768);    // the Screen runs
//                                                                           // once a process
#pragma once

#include <stdint.h>

#include "zdraw/Renderer.h"
#include "zscene/Screen.h"
#include "zutils/Ptr.h"

namespace ZSceneTest {

class NullDevice {
public:
    NullDevice(const char* title = "test", uint32_t width = 64, uint32_t height = 48);
    ~NullDevice();
    NullDevice(const NullDevice&) = delete;
    NullDevice& operator=(const NullDevice&) = delete;

    ZDraw::Renderer* get() const { return mDevice.get(); }
    ZDraw::Renderer* operator->() const { return mDevice.get(); }
    explicit operator bool() const { return bool(mDevice); }

private:
    ZUtils::Ptr<ZDraw::Renderer> mDevice;
};

// The process's Screen begun on a null device of the size; ended, and the device shut
// down, when the object goes.
class RunningScreen {
public:
    RunningScreen(uint32_t width, uint32_t height);
    ~RunningScreen();
    RunningScreen(const RunningScreen&) = delete;
    RunningScreen& operator=(const RunningScreen&) = delete;

    ZScene::Screen* screen() const { return mScreen.get(); }
    ZDraw::Renderer* device() const { return mDevice.get(); }

private:
    NullDevice mDevice;
    ZScene::CScreen mScreen;
};

} // namespace ZSceneTest
