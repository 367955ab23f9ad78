// The diagram manager's tool box: made and docked when a diagram's view is shown in a
// host viewport, taken out of the dock area and dropped when no view is shown.
#include "DiagramMgrImpl.h"
#include "zsdescriptions/HostScreens.h"
#include "zsshowplandiagram/DiagramToolBox.h"
#include "zsshowplandiagram/DiagramView.h"
#include "zsshowplandiagram/TimelineDiagram.h"

namespace ZStudio {

namespace {

// Whether the diagram's view is shown in a host viewport.
bool isShown(Diagram* diagram)
{
    ZUtils::Ptr<TimelineDiagram> timeline;
    ZUtils::Ptr<TimelineDiagramView> view;
    ZUtils::Ptr<ZUtils::Unknown> viewport;
    return ZUtils::succeeded(timeline.query(diagram)) && ZUtils::succeeded(timeline->getView(view.put())) && view &&
           ZUtils::succeeded(view->getViewport(viewport.put())) && viewport;
}

ZUtils::Ptr<DockArea> dockArea()
{
    ZUtils::Ptr<ScreenManager> screens(kScreenManagerClass);
    ZUtils::Ptr<DockArea> docks;
    if (!screens || ZUtils::failed(screens->getDockArea(docks.put())))
        docks = nullptr;
    return docks;
}

} // namespace

void DiagramMgrImpl::updateToolBox()
{
    bool shown = false;
    for (Diagram* diagram : mDiagrams)
        shown = shown || isShown(diagram);
    if (shown && !mToolBox) {
        if (ZUtils::failed(
                ZUtils::PtrBase::createInstance(kDiagramToolBoxClass, nullptr, DockPane::kIID, mToolBox.putVoid())))
            mToolBox = nullptr;
        // Without a dock area the box stays held, not docked.
        if (ZUtils::Ptr<DockArea> docks = dockArea(); mToolBox && docks)
            docks->addPane(mToolBox.get());
    } else if (!shown && mToolBox) {
        // Through its owner when the host gave one, else the dock area it was put in.
        ZUtils::Ptr<ZUtils::Unknown> owner;
        ZUtils::Ptr<DockArea> docks;
        mToolBox->getOwner(owner.put());
        if (!owner || ZUtils::failed(docks.query(owner.get())))
            docks = dockArea();
        if (docks)
            docks->removePane(mToolBox.get());
        mToolBox = nullptr;
    }
}

} // namespace ZStudio
