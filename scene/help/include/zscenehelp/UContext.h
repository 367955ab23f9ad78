// The update context of one update outside the frame loop: forced, time step 0, time 0.
// It keeps no source and no updated-node count.
#pragma once

#include "zscene/Node.h"
#include "zutils/Implement.h"

namespace ZScene {

class UContext final : public ZUtils::Implement<UpdateContext> {
public:
    float getTimeStep() override { return 0.0f; }
    ZUtils::Result getSource(ZUtils::Unknown** out) override
    {
        *out = nullptr;
        return ZUtils::kNotImplemented;
    }
    // A number the frame driver never hands out, so that a container that stores the
    // frame number of its last update is updated again in the next frame.
    uint32_t getFrameNumber() override { return 0xFFFFFFFFu; }
    bool isForced() override { return true; }
    ZUtils::Result getTime(ZUtils::Time& out) override
    {
        out = ZUtils::Time(0);
        return ZUtils::kSuccess;
    }
    uint32_t getUpdateCount() override { return 0; }
    ZUtils::Result setUpdateCount(uint32_t) override { return ZUtils::kNotImplemented; }
};

} // namespace ZScene
