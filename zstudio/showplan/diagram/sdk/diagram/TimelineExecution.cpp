/*
 * Plays a diagram's plan by polling it from a background task. execute() makes the task, whose
 * constructor starts the executive, and each step() passes the current plan time to the diagram,
 * which forwards it to the view. A run ends in one of two ways: step() finds the executive no
 * longer running and calls executionEnded(), or stop() detaches the task and takes it off the
 * runner. The task keeps a plain pointer to the diagram, so both ways clear that pointer first.
 */
#include "TimelineExecution.h"

#include "TimelineDiagramImpl.h"
#include "zsdescriptions/HostControls.h"
#include "zsdescriptions/HostPreferences.h"
#include "zsdescriptions/HostServices.h"
#include "zsdescriptions/StudioServices.h"
#include "zutils/LogSite.h"

namespace ZStudio {

namespace {

// Whether the project was saved (kSaveProjectCommandClass, the host's): a host that
// offers no save command has nothing to save through, and the plan still runs; a save
// that fails stops it.
bool saveProject()
{
    ZUtils::Ptr<CommandExecutor> executor(kCommandExecutorClass);
    ZUtils::Ptr<Command> save;
    if (!executor ||
        ZUtils::failed(
            ZUtils::PtrBase::createInstance(kSaveProjectCommandClass, nullptr, Command::kIID, save.putVoid())) ||
        !save)
        return true;
    return ZUtils::succeeded(executor->execute(save.get(), nullptr));
}

// The host's simulation switches: not paused, at normal speed, so that the engine
// ticks on which the executive advances come.
void runSimulation()
{
    ZUtils::Ptr<PreferenceManager> preferences(kPreferenceManagerClass);
    ZUtils::Ptr<PreferenceRegistry> registry;
    if (!preferences || ZUtils::failed(registry.query(preferences.get())))
        return;
    ZUtils::Ptr<Value> paused;
    ZUtils::Ptr<Variant> value = newVariant();
    if (value && ZUtils::succeeded(registry->findPreference(kSimulationPausedPreference, paused.put())) && paused) {
        value->setBool(false);
        preferences->changePreference(paused.get(), value.get());
    }
    ZUtils::Ptr<Value> speed;
    if (value && ZUtils::succeeded(registry->findPreference(kSimulationSpeedPreference, speed.put())) && speed) {
        value->setFloat(1.0f);
        preferences->changePreference(speed.get(), value.get());
    }
}

} // namespace

ExecuteTimelineImpl::ExecuteTimelineImpl(TimelineDiagramImpl* diagram, ZUtils::Unknown* group) : mDiagram(diagram)
{
    runSimulation();
    if (!saveProject()) {
        Z_LOG_ERROR("zstudio", "Couldn't save project - can't run timeline.");
        return;
    }
    ZShowPlan::CTimelineExecutive executive;
    if (!executive)
        return;
    executive->setPlan(group);
    executive->start();
    // Assigned last: the early returns above leave it null, which step() reads as a run that is
    // over.
    mExecutive = executive.get();
}

ExecuteTimelineImpl::~ExecuteTimelineImpl()
{
    // This also halts the plan after stop(), which itself only detaches the task and removes it
    // from the runner.
    if (mExecutive && mExecutive->isRunning())
        mExecutive->stop();
}

bool ExecuteTimelineImpl::step()
{
    if (!mExecutive || !mExecutive->isRunning()) {
        // The member is cleared before the call, so the diagram is told once even if step() comes
        // again. executionEnded() drops the diagram's reference to this task, and no member is
        // touched after it.
        if (TimelineDiagramImpl* diagram = mDiagram) {
            mDiagram = nullptr;
            diagram->executionEnded(this);
        }
        return false;
    }
    ZShowPlan::Time now;
    // A time that is not set is shown as 0; a failed read leaves the view at the time it last
    // showed.
    if (ZUtils::succeeded(mExecutive->getCurrentTime(&now)) && mDiagram)
        mDiagram->showExecutionTime(now.isSet() ? now : ZShowPlan::Time(0));
    return true;
}

ZUtils::Result TimelineDiagramImpl::execute()
{
    // Any former run ends first, since stop() also calls endExecution() on the view and would undo
    // the beginExecution() below.
    stop();
    if (mView)
        mView->beginExecution(ZShowPlan::Time(0));
    ZUtils::Ptr<ExecuteTimelineImpl> task = ZUtils::make<ExecuteTimelineImpl>(this, mGroup.get());
    if (!task)
        return ZUtils::kFailure;
    mExecution = task;
    if (ZUtils::Ptr<BackgroundTaskService> runner(kBackgroundTaskServiceClass); runner)
        runner->addTask(task.get(), 0);
    return ZUtils::kSuccess;
}

ZUtils::Result TimelineDiagramImpl::stop()
{
    if (!mExecution)
        return ZUtils::kSuccess;
    // The local reference keeps the task alive until it is off the runner.
    const ZUtils::Ptr<ExecuteTimelineImpl> task = std::move(mExecution);
    task->detach();
    if (ZUtils::Ptr<BackgroundTaskService> runner(kBackgroundTaskServiceClass); runner)
        runner->removeTask(task.get());
    if (mView)
        mView->endExecution();
    return ZUtils::kSuccess;
}

bool TimelineDiagramImpl::runExecutionKey(ZUtils::Unknown* event)
{
    ZUtils::Ptr<ViewportEvent> key;
    if (ZUtils::failed(key.query(event)))
        return false;
    // The execute key is tested first, so an event that matches both keys starts a run.
    if (mExecuteKey && mExecuteKey->matches(event))
        execute();
    else if (mStopKey && mStopKey->matches(event))
        stop();
    else
        return false;
    key->setHandled(true);
    return true;
}

void TimelineDiagramImpl::showExecutionTime(const ZShowPlan::Time& time)
{
    if (mView)
        mView->setExecutionTime(time);
}

void TimelineDiagramImpl::executionEnded(ExecuteTimelineImpl* task)
{
    // A task that is no longer the current one must not end the display of a newer run.
    if (task != mExecution.get())
        return;
    mExecution = nullptr;
    if (mView)
        mView->endExecution();
}

} // namespace ZStudio
