// The tools' description of the timeline diagram class ("TimelineDiagram"), under the
// name-based id made from the diagram's class id and "ZStudio::CTimelineDiagram".
#pragma once

#include "zsdescriptions/DescriptionBases.h"
#include "zutils/UUID.h"

namespace ZStudio {

class CTimelineDiagramClassDescBase0 : public ClassDescBase {
public:
    CTimelineDiagramClassDescBase0();
};

class CTimelineDiagramClassDescBase final : public CTimelineDiagramClassDescBase0 {
public:
    CTimelineDiagramClassDescBase();
    static const ZUtils::UUID& classId();
};

} // namespace ZStudio
