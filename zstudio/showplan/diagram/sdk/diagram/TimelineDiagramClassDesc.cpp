/*
 * Fills in the class id, name, description and flags under which the timeline diagram is
 * described, the base constructor setting the id before the derived one adds the rest.
 */
#include "TimelineDiagramClassDesc.h"

#include "zsframework/PluginRegistration.h"
#include "zsshowplandiagram/TimelineDiagram.h"

namespace ZStudio {

CTimelineDiagramClassDescBase0::CTimelineDiagramClassDescBase0()
{
    setClassId(kTimelineDiagramClass);
}

CTimelineDiagramClassDescBase::CTimelineDiagramClassDescBase()
{
    setName("TimelineDiagram");
    setDescription("Diagram for viewing a Timeline Show Plan");
    setFlagB(false);
    setFlagA(false);
    setFlags(0);
}

const ZUtils::UUID& CTimelineDiagramClassDescBase::classId()
{
    // Worked out on the first call and kept, so the returned reference stays valid.
    static const ZUtils::UUID sId = descriptionClassId(kTimelineDiagramClass, "ZStudio::CTimelineDiagram");
    return sId;
}

} // namespace ZStudio
