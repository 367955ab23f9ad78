// The diagram tool box (kDiagramToolBoxClass, a new one per request): a dock pane of
// the editor host titled "Elements" with one page per tool-box category of the plan
// element classes installed when it is made ("Timeline Containers" before "Timeline
// Elements"), and on each page one button per class, in the order of the classes'
// names, that switches on the diagram manager's create tool of the class. The diagram
// manager docks it while a viewport of the current screen shows a diagram view and
// takes it out again when none does.
#pragma once

#include "zsdescriptions/HostServices.h"
#include "zutils/UUID.h"
#include "zutils/Unknown.h"

namespace ZStudio {

class DiagramToolBox : public ZUtils::Unknown {
public:
    Z_INTERFACE(DiagramToolBox, ZUtils::Unknown, "{42F40CD8-4A2D-11DA-8002-000EA6B57523}");
    // The box's QToolBox (its pages), or null once Qt deleted it.
    virtual void* getToolBoxWidget() = 0;
};

inline constexpr ZUtils::UUID kDiagramToolBoxClass = ZUtils::UUID::literal("{42F40CD9-4A2D-11DA-8002-000EA6B57523}");

} // namespace ZStudio
