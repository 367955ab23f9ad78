// Running a timeline diagram's plan: the task on the host's background-task runner
// that polls the plan runtime's executive and hands its time to the diagram. The
// executive advances on the engine's ticks; the task ends when the plan has run out.
#pragma once

#include "zsdescriptions/HostServices.h"
#include "zsshowplandesign/TimelineExecutive.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZStudio {

class TimelineDiagramImpl;

class ExecuteTimelineImpl final : public ZUtils::Implement<BackgroundTask> {
public:
    // Saves the project, then starts the executive on the group; a project that could
    // not be saved logs "Couldn't save project - can't run timeline." and leaves the
    // task without an executive (its first step ends it).
    ExecuteTimelineImpl(TimelineDiagramImpl* diagram, ZUtils::Unknown* group);
    // Stops the executive when it still runs.
    ~ExecuteTimelineImpl() override;
    // Hands the plan time to the diagram while the executive runs; false (done) once it
    // no longer does, after telling the diagram.
    bool step() override;
    // Lets go of the diagram (it stops the run itself).
    void detach() { mDiagram = nullptr; }

private:
    TimelineDiagramImpl* mDiagram;
    ZUtils::Ptr<ZShowPlan::TimelineExecutive> mExecutive;
};

} // namespace ZStudio
