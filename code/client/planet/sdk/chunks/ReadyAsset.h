// An asset whose data exists when it is filed (a stored object, or one made from
// stored objects): its task has ended with the data as its result the moment it is
// asked for.
#pragma once

#include "task/Asset.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace HV {

// The handle of a task that has ended with its result.
class EndedTaskHandle final : public ZUtils::Implement<TaskHandle> {
public:
    explicit EndedTaskHandle(ZUtils::Unknown* result) : mResult(result) {}

    float getPriority() override { return 0.0f; }
    ZUtils::Result getStatus() override { return ZUtils::kSuccess; }
    ZUtils::Result getResult(ZUtils::Unknown** out) override
    {
        *out = ZUtils::Ptr<ZUtils::Unknown>(mResult).detach();
        return ZUtils::kSuccess;
    }
    ZUtils::Result setPriority(float) override { return ZUtils::kFailure; }
    ZUtils::Result keepAlive() override { return ZUtils::kSuccess; }
    ZUtils::Result cancel() override { return ZUtils::kFailure; }
    ZUtils::Result addListener(TaskListener* listener) override { return listener->taskFinished(this); }
    ZUtils::Result removeListener(TaskListener*) override { return ZUtils::kFailure; }
    bool waitsFor(TaskHandle*) override { return false; }
    void invalidatePriority() override {}

private:
    ZUtils::Ptr<ZUtils::Unknown> mResult;
};

class ReadyAsset final : public AssetImpl {
public:
    explicit ReadyAsset(ZUtils::Unknown* data) : mData(data) {}

    ZUtils::Result createTask(TaskHandle** out) override
    {
        *out = ZUtils::make<EndedTaskHandle>(mData.get()).detach();
        return ZUtils::kSuccess;
    }

private:
    ZUtils::Ptr<ZUtils::Unknown> mData;
};

} // namespace HV
