// The update context of the frame loop: the Screen writes the frame's time, step,
// number and source into it and hands it to every node update.
#pragma once

#include "zscene/Node.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZScene {

class ContextImpl final : public ZUtils::Implement<UpdateContext> {
public:
    explicit ContextImpl(ZUtils::Time time) : mTime(time) {}

    float getTimeStep() override { return mTimeStep; }
    ZUtils::Result getSource(ZUtils::Unknown** out) override { return ZUtils::handOut(mSource, out); }
    uint32_t getFrameNumber() override { return mFrameNumber; }
    bool isForced() override { return mForced; }
    ZUtils::Result getTime(ZUtils::Time& out) override
    {
        out = mTime;
        return ZUtils::kSuccess;
    }
    uint32_t getUpdateCount() override { return mUpdateCount; }
    ZUtils::Result setUpdateCount(uint32_t count) override
    {
        mUpdateCount = count;
        return ZUtils::kSuccess;
    }

    // The creator's side.
    void setSource(ZUtils::Unknown* source) { mSource = source; }
    void setTime(ZUtils::Time time) { mTime = time; }
    void setTimeStep(float seconds) { mTimeStep = seconds; }
    void setFrameNumber(uint32_t number) { mFrameNumber = number; }
    void setForced(bool forced) { mForced = forced; }

private:
    float mTimeStep = 0.0f;
    ZUtils::Time mTime;
    uint32_t mFrameNumber = 0;
    bool mForced = false;
    uint32_t mUpdateCount = 0;
    ZUtils::Ptr<ZUtils::Unknown> mSource;
};

} // namespace ZScene
