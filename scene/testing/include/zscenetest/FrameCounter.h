// A tick listener that counts the frame steps of the engine's tick broadcaster (each
// ticks its listeners once) and runs `onTick`, when set, with the frame number (from 1)
// at the start of every step.
#pragma once

#include <functional>

#include "zmessage/TickBroadcaster.h"
#include "zutils/Implement.h"

namespace ZSceneTest {

class FrameCounter final : public ZUtils::Implement<ZMessage::TickListener> {
public:
    ZUtils::Result tick(ZMessage::TickBroadcaster*, uint32_t, float) override
    {
        ++frames;
        if (onTick)
            onTick(frames);
        return ZUtils::kSuccess;
    }

    int frames = 0;
    std::function<void(int)> onTick;
};

} // namespace ZSceneTest
