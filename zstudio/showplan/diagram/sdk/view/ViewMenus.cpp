// The diagram view as a host viewport shows it: the camera layer it draws, picks at a
// pixel, its command list and its context menu, each handed on to the diagram at the
// diagram point the pixel shows.
#include "TimelineDiagramViewImpl.h"
#include "ViewToggleCommands.h"
#include "zsdescriptions/HostEntries.h"
#include "zsframework/EditorFunctions.h"
#include "zsframework/EditorHost.h"

namespace ZStudio {

ZUtils::Result TimelineDiagramViewImpl::getLayers(ZUtils::UnknownCollector** out)
{
    if (!out)
        return ZUtils::raiseError(ZUtils::kInvalidData);
    ZUtils::CUnknownCollector layers;
    if (!layers)
        return ZUtils::raiseError(ZUtils::kFailure);
    ZUtils::Unknown* layer = mCameraLayer.get();
    if (layer)
        layers->add(1, &layer);
    *out = layers.detach();
    return ZUtils::kSuccess;
}

ZUtils::Result TimelineDiagramViewImpl::pickAt(const ZMath::Vec2<int32_t>& pixel, float depth, ZUtils::Unknown*,
                                               HitList** out)
{
    if (!out)
        return ZUtils::raiseError(ZUtils::kInvalidData);
    *out = nullptr;
    ZMath::Vec2<float> point;
    if (!mDiagram || ZUtils::failed(pixelToDiagram(pixel, &point)))
        return ZUtils::kFailure;
    return mDiagram->pickFrom(point, depth, out);
}

ZUtils::Result TimelineDiagramViewImpl::addCommands(ContextMenu* list)
{
    if (!list)
        return ZUtils::raiseError(ZUtils::kInvalidData);
    list->addItem(nullptr, 0, 0);
    // The vertical guide's and the time axis's switches of this view.
    for (const ZUtils::Ptr<Command>& toggle : makeViewToggleCommands(this))
        if (ZUtils::Ptr<CommandItem> item = createCommandMenuItem(toggle.get(), nullptr, toggle->getText(), nullptr))
            list->addItem(item.get(), 1, 0);
    return mDiagram ? mDiagram->addCommands(list) : ZUtils::kSuccess;
}

ZUtils::Result TimelineDiagramViewImpl::buildContextMenu(const ZMath::Vec2<int32_t>& pixel, ContextMenu* menu)
{
    if (!menu)
        return ZUtils::raiseError(ZUtils::kInvalidData);
    ZMath::Vec2<float> point;
    if (mDiagram && ZUtils::succeeded(pixelToDiagram(pixel, &point)))
        mDiagram->buildContextMenu(point, menu);
    if (ZUtils::Ptr<InterfaceCommandService> host =
            createHostService<InterfaceCommandService>(kInterfaceCommandServiceClass))
        host->addCommands(menu, static_cast<TimelineDiagramView*>(this));
    return ZUtils::kSuccess;
}

} // namespace ZStudio
