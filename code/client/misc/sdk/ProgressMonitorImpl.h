// The progress monitor: asks the schedulers and the background work queue for their
// counts. Its handles on them are process-wide, made on the first question.
#pragma once

#include "misc/AppServices.h"
#include "task/Scheduler.h"
#include "zutils/Implement.h"
#include "zutils/WorkQueue.h"

namespace HV {

// Where background work is counted (a missing one counts as idle).
struct WorkSources {
    ZUtils::Ptr<Scheduler> workItems;
    ZUtils::Ptr<Scheduler> threaded;
    ZUtils::Ptr<Scheduler> coop;
    ZUtils::Ptr<Scheduler> update;
    ZUtils::Ptr<ZUtils::WorkQueue> background;
};

// The work-item, threaded or cooperative scheduler holds a task, or, with
// `includeBackground`, the background queue holds items or the update scheduler a task.
bool isBusy(const WorkSources& sources, bool includeBackground);

class ProgressMonitorImpl : public ZUtils::Implement<ProgressMonitor> {
public:
    bool isBusy(bool includeBackground) override;
};

} // namespace HV
