// What every item of a timeline diagram holds, whatever it shows: the diagram and the
// item zone its parts stand in, the page entry of what it shows, whether it is
// selected, its depth and the text of its last tool tip; and the answers that follow
// from those alone (events passed on as they come, no item listener). `Kind` is the
// item's own interface: a container's (an element's) or a connection's.
#pragma once

#include <stdint.h>

#include <string>

#include "helpers/OutParameters.h"
#include "zscene/Zone.h"
#include "zsdescriptions/HostEntries.h"
#include "zsshowplandiagram/DiagramItems.h"
#include "zsshowplandiagram/DiagramMgr.h"
#include "zsshowplandiagram/TimelineDiagram.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZStudio {

template <class Kind>
class TimelineItemCore : public ZUtils::Implement<TimelineDiagramItem, Kind> {
public:
    int32_t handleEvent(int32_t kind, ZUtils::Unknown*) override { return kind; }
    bool isSelected() override { return mSelected; }
    float getDepth() override { return mDepth; }
    ZUtils::Result getDiagram(Diagram** out) override { return TimelineDiagramHelpers::handOut(mDiagram, out); }
    ZUtils::Result getEntry(Entry** out) override { return TimelineDiagramHelpers::handOut(mEntry.get(), out); }
    ZUtils::Result setItemListener(DiagramItemListener*) override { return ZUtils::kSuccess; }
    ZUtils::Result getItemListener(DiagramItemListener** out) override
    {
        if (!out)
            return ZUtils::raiseError(ZUtils::kInvalidData);
        *out = nullptr;
        return ZUtils::kSuccess;
    }

protected:
    Diagram* mDiagram = nullptr;
    ZUtils::Ptr<ZScene::Zone> mZone;
    ZUtils::Ptr<Entry> mEntry;
    bool mSelected = false;
    float mDepth = 0.0f;
    std::string mTip;
};

} // namespace ZStudio
