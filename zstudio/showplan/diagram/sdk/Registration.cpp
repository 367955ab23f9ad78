// The plug-in's classes, installed while it is loaded (library name
// "zsshowplandiagram", priority 0) and revoked when it is unloaded.
#include "diagram/TimelineDiagramClassDesc.h"
#include "diagram/TimelineDiagramImpl.h"
#include "items/TimelineItemBase.h"
#include "manager/DiagramMgrImpl.h"
#include "palette/StdDiagramPaletteImpl.h"
#include "zsframework/PluginRegistration.h"
#include "zsshowplandiagram/DiagramPalette.h"
#include "zutils/ClassFactory.h"

namespace ZStudio {

namespace {

constexpr const char* kLibrary = "zsshowplandiagram";

template <class T>
using NewEachTime = PluginClass<ZUtils::NonAggregatableFactoryImpl<T>>;
template <class T>
using OneShared = PluginClass<ZUtils::SingletonFactoryImpl<T>>;

const OneShared<DiagramMgrImpl> sDiagramMgr(kDiagramMgrClass, "ZStudio::CDiagramMgr", "Show Plan Diagramming",
                                            kLibrary);
const OneShared<StdDiagramPaletteImpl> sPalette(kStandardDiagramPaletteClass, "ZStudio::CStandardDiagramPalette",
                                                "Standard Showplan Diagram Color definitions", kLibrary);
const NewEachTime<TimelineDiagramImpl> sTimelineDiagram(kTimelineDiagramClass, "ZStudio::CTimelineDiagram",
                                                        "Diagram for viewing a timeline show plan", kLibrary);
const OneShared<CTimelineDiagramClassDescBase> sTimelineDiagramClass(
    CTimelineDiagramClassDescBase::classId(), "CTimelineDiagramClassDescBase",
    "ClassDescBase implementation for CTimelineDiagram", kLibrary);
const NewEachTime<TimelineContainerItemImpl> sContainerItem(kTimelineContainerItemClass,
                                                            "ZStudio::CTimelineContainerItem", "TimelineElementItem",
                                                            kLibrary);
const NewEachTime<TimelineElementItemImpl> sElementItem(kTimelineElementItemClass, "ZStudio::CTimelineElementItem",
                                                        "TimelineElementItem", kLibrary);

} // namespace

} // namespace ZStudio
