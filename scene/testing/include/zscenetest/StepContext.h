// An update context that gives a fixed time step (and, when given, the scene context
// being updated as its source), for driving a node's update by hand; its frame number
// stays 1 until nextFrame moves it on or setFrameNumber sets it (nodes such as zones
// update once a frame), and
// its update count is what the containers it went through left in it:
//
//     auto context = ZUtils::make<ZSceneTest::StepContext>(0.25f);
//     ZScene::UpdateState state;
//     node->update(context.get(), state, 0);
#pragma once

#include "zscene/Node.h"
#include "zutils/Implement.h"

namespace ZSceneTest {

class StepContext final : public ZUtils::Implement<ZScene::UpdateContext> {
public:
    explicit StepContext(float timeStep, ZUtils::Unknown* source = nullptr) : mTimeStep(timeStep), mSource(source) {}

    float getTimeStep() override { return mTimeStep; }
    ZUtils::Result getSource(ZUtils::Unknown** out) override
    {
        *out = ZUtils::Ptr<ZUtils::Unknown>(mSource).detach();
        return mSource ? ZUtils::kSuccess : ZUtils::kNotImplemented;
    }
    uint32_t getFrameNumber() override { return mFrame; }
    void nextFrame() { ++mFrame; }
    void setFrameNumber(uint32_t frame) { mFrame = frame; }
    bool isForced() override { return false; }
    ZUtils::Result getTime(ZUtils::Time&) override { return ZUtils::kNotImplemented; }
    uint32_t getUpdateCount() override { return mUpdateCount; }
    ZUtils::Result setUpdateCount(uint32_t count) override
    {
        mUpdateCount = count;
        return ZUtils::kSuccess;
    }

private:
    float mTimeStep;
    ZUtils::Ptr<ZUtils::Unknown> mSource;
    uint32_t mFrame = 1;
    uint32_t mUpdateCount = 0;
};

} // namespace ZSceneTest
