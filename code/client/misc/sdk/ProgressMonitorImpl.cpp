/*
 * Tells whether work is pending by summing up the task counts of four schedulers and the
 * background queue as one yes or no.
 */
#include "ProgressMonitorImpl.h"

namespace HV {

namespace {

const WorkSources& processWorkSources()
{
    // C++ guards the setup of a local static, so first calls from several threads still build one
    // set of handles.
    static const WorkSources sources{ZUtils::Ptr<Scheduler>(kWorkItemSchedulerClass),
                                     ZUtils::Ptr<Scheduler>(kThreadedSchedulerClass),
                                     ZUtils::Ptr<Scheduler>(kCoopSchedulerClass),
                                     ZUtils::Ptr<Scheduler>(kUpdateCoopSchedulerClass), ZUtils::CBackgroundWorkQueue()};
    return sources;
}

bool holdsTasks(const ZUtils::Ptr<Scheduler>& scheduler)
{
    return scheduler && scheduler->getTaskCount() != 0;
}

} // namespace

bool isBusy(const WorkSources& sources, bool includeBackground)
{
    if (holdsTasks(sources.workItems) || holdsTasks(sources.threaded) || holdsTasks(sources.coop))
        return true;
    if (!includeBackground)
        return false;
    if (sources.background && sources.background->count() != 0)
        return true;
    // The update scheduler's tasks count only when background work is asked for.
    return holdsTasks(sources.update);
}

bool ProgressMonitorImpl::isBusy(bool includeBackground)
{
    // The HV:: prefix is needed: a bare name would find the one-argument member instead.
    return HV::isBusy(processWorkSources(), includeBackground);
}

} // namespace HV
