// Tasks and listeners for the scheduler tests.
#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "task/Scheduler.h"
#include "ztest/TestSupport.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace TaskTest {

// A task whose steps are given by a function; counts its steps.
class ScriptedTask : public ZUtils::Implement<HV::Task> {
public:
    using Step = std::function<ZUtils::Result(HV::TaskContext*, int step)>;
    explicit ScriptedTask(Step step) : mStep(std::move(step)) {}

    ZUtils::Result run(HV::TaskContext* context) override { return mStep(context, mSteps.fetch_add(1) + 1); }
    int steps() const { return mSteps.load(); }

private:
    Step mStep;
    std::atomic<int> mSteps{0};
};

inline ZUtils::Ptr<ScriptedTask> task(ScriptedTask::Step step)
{
    return ZUtils::make<ScriptedTask>(std::move(step));
}

// A task that ends with `result` after `steps` steps.
inline ZUtils::Ptr<ScriptedTask> stepsTask(int steps, ZUtils::Result result = ZUtils::kSuccess)
{
    return task([steps, result](HV::TaskContext*, int step) { return step >= steps ? result : HV::kTaskNotFinished; });
}

// A task that runs until cancelled.
inline ZUtils::Ptr<ScriptedTask> endlessTask()
{
    return task([](HV::TaskContext* context, int) {
        return context->isCancelled() ? HV::kTaskCancelled : HV::kTaskNotFinished;
    });
}

// Tasks that write their name into the log at every step and end after `steps` steps:
// the log shows the order the scheduler ran the steps in.
struct TaskLog {
    ZUtils::Ptr<ScriptedTask> logging(char name, int steps)
    {
        return task([this, name, steps](HV::TaskContext*, int step) {
            log += name;
            return step >= steps ? ZUtils::kSuccess : HV::kTaskNotFinished;
        });
    }

    std::string log;
};

// Whether the task has ended (done, failed or cancelled) before the poll gives up.
inline bool ended(const ZUtils::Ptr<HV::TaskHandle>& handle)
{
    return ZTest::pollUntil([&] { return handle->getStatus() != HV::kTaskNotFinished; });
}

// Records the handles it is told about.
class RecordingListener : public HV::TaskListener {
public:
    ZUtils::Result taskFinished(HV::TaskHandle* handle) override
    {
        finished.push_back(handle);
        return ZUtils::kSuccess;
    }
    float taskValue() override { return value; }

    std::vector<HV::TaskHandle*> finished;
    float value = 0.0f;
};

} // namespace TaskTest
