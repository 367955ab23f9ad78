// The handle of a scheduled task: forwards to the task's context while the task is
// alive, then keeps its final status and result.
#pragma once

#include <vector>

#include "task/Task.h"
#include "zutils/Implement.h"
#include "zutils/InlineVector.h"
#include "zutils/Ptr.h"

namespace HV {

class TaskContextBase;

class TaskHandleImpl : public ZUtils::Implement<TaskHandle, DestructionNotifier> {
public:
    explicit TaskHandleImpl(TaskContextBase* context) : mContext(context) {}
    ~TaskHandleImpl() override;
    TaskHandleImpl(const TaskHandleImpl&) = delete;
    TaskHandleImpl& operator=(const TaskHandleImpl&) = delete;

    float getPriority() override;
    ZUtils::Result getStatus() override { return mStatus; }
    ZUtils::Result getResult(ZUtils::Unknown** out) override;
    ZUtils::Result setPriority(float priority) override;
    ZUtils::Result keepAlive() override;
    ZUtils::Result cancel() override;
    ZUtils::Result addListener(TaskListener* listener) override;
    ZUtils::Result removeListener(TaskListener* listener) override;
    bool waitsFor(TaskHandle* handle) override;
    void invalidatePriority() override;

    ZUtils::Result addDestructionListener(DestructionListener* listener) override;
    ZUtils::Result removeDestructionListener(DestructionListener* listener) override;

    // The listeners, for the priority they lend to the task.
    const std::vector<TaskListener*>& listeners() const { return mListeners; }
    // Takes the context's final status and result and tells the listeners.
    void finish(TaskContextBase* context);

private:
    // Mostly the task's own context alone: kept inside the handle, no block of its own.
    ZUtils::InlineVector<DestructionListener*, 1> mDestructionListeners;
    TaskContextBase* mContext;
    ZUtils::Ptr<ZUtils::Unknown> mData;
    ZUtils::Result mStatus = kTaskNotFinished;
    std::vector<TaskListener*> mListeners;
    ZUtils::Ptr<TaskHandle> mSelf;
};

} // namespace HV
