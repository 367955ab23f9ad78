// The timeline diagram's pointer and key handling: the viewport's events as its view
// hands them on, the item under the pointer highlighted with its tool tip, a press on
// a selected item turned into the drag editor that fits the tool on and the part
// pressed, and the diagram's keys.
#include "TimelineDiagramImpl.h"
#include "manager/DiagramMgrImpl.h"
#include "zscene/Intersection.h"
#include "zsdescriptions/HostScreens.h"
#include "zsshowplanbase/Connector.h"

namespace ZStudio {

namespace {

template <class I>
ZUtils::Ptr<I> made(const ZUtils::UUID& classId)
{
    ZUtils::Ptr<I> object;
    if (ZUtils::failed(ZUtils::PtrBase::createInstance(classId, nullptr, I::kIID, object.putVoid())))
        object = nullptr;
    return object;
}

ZUtils::Ptr<ZShowPlan::TimeConnector> hitConnector(ElementItem* item, ZScene::Intersection* hit)
{
    ZUtils::Ptr<ZShowPlan::Connector> connector;
    ZUtils::Ptr<ZShowPlan::TimeConnector> timed;
    if (ZUtils::succeeded(item->getHitConnector(hit, connector.put())) && connector)
        timed.query(connector.get());
    return timed;
}

} // namespace

ZUtils::Result TimelineDiagramImpl::setView(TimelineDiagramView* view)
{
    mView = view;
    if (!view)
        dropHover();
    return ZUtils::kSuccess;
}

ZUtils::Result TimelineDiagramImpl::getView(TimelineDiagramView** out)
{
    if (!out)
        return ZUtils::raiseError(ZUtils::kInvalidData);
    *out = mView;
    if (mView)
        mView->addRef();
    return ZUtils::kSuccess;
}

int32_t TimelineDiagramImpl::handleEvent(int32_t kind, ZUtils::Unknown* event)
{
    ZUtils::Ptr<ViewportEvent> viewportEvent;
    if (!mView || !event || ZUtils::failed(viewportEvent.query(event)))
        return kind;
    // The plan is run and stopped by its keys whatever tool is on; while it runs, the
    // diagram takes every event.
    if (kind == kViewportKeyPress && runExecutionKey(event))
        return 0;
    if (mExecution) {
        viewportEvent->setHandled(true);
        return 0;
    }
    if (mEditor) {
        mEditor->handleEvent(kind, event);
        if (viewportEvent->isHandled())
            return 0;
    }
    const bool toolOn = mTools.anyOn();
    toolOn ? trackHover(kind, viewportEvent.get()) : dropHover();
    if (mHovered) {
        const ZUtils::Ptr<TimelineDiagramItem> hovered = mHovered;
        hovered->handleEvent(kind, event);
        if (viewportEvent->isHandled())
            return 0;
    }
    if (!toolOn)
        return kind;
    switch (kind) {
    case kViewportKeyPress:
        runShortcut(event);
        break;
    case kViewportPointerMove:
        if (mEditor) {
            mEditor->handleEvent(kind, event);
            viewportEvent->setHandled(true);
        }
        break;
    case kViewportEventKind:
        beginGesture(viewportEvent.get(), event);
        break;
    case kViewportButtonRelease:
        endGesture(viewportEvent.get(), event);
        break;
    default:
        break;
    }
    return 0;
}

void TimelineDiagramImpl::trackHover(int32_t kind, ViewportEvent* event)
{
    switch (kind) {
    case kViewportPointerEnter:
        dropHover();
        followPointer(event);
        break;
    case kViewportPointerLeave:
        dropHover();
        break;
    case kViewportPointerMove:
        followPointer(event);
        break;
    default:
        break;
    }
}

void TimelineDiagramImpl::followPointer(ViewportEvent* event)
{
    ZMath::Vec2<float> point;
    if (ZUtils::failed(mView->pixelToDiagram(event->getPosition(), &point)))
        return;
    ZUtils::Ptr<DiagramItem> picked;
    ZUtils::Ptr<ZScene::Intersection> hit;
    pick(point.x, point.y, picked.put(), hit.put());
    ZUtils::Ptr<TimelineDiagramItem> item;
    if (picked)
        item.query(picked.get());
    if (item.get() != mHovered.get()) {
        dropHover();
        mHovered = item;
        if (mHovered)
            mHovered->setHighlightEnabled(true);
    }
    if (mHovered) {
        mHovered->highlightPart(hit.get());
        setToolTip(mHovered->getToolTip(hit.get()));
    }
}

void TimelineDiagramImpl::dropHover()
{
    if (!mHovered)
        return;
    mHovered->setHighlightEnabled(false);
    mHovered = nullptr;
    setToolTip(nullptr);
}

void TimelineDiagramImpl::setToolTip(const char* text)
{
    ZUtils::Ptr<ZUtils::Unknown> shownIn;
    ZUtils::Ptr<Viewport> viewport;
    if (mView && ZUtils::succeeded(mView->getViewport(shownIn.put())) && shownIn &&
        ZUtils::succeeded(viewport.query(shownIn.get())))
        viewport->setToolTip(text);
}

ZUtils::Result TimelineDiagramImpl::layout()
{
    // The rows are stacked again in their layout order, and the view shows them all:
    // laid out, the whole plan is in sight whatever was panned or zoomed before.
    const ZUtils::Result result = rebuild();
    if (ZUtils::succeeded(result) && mView)
        mView->frameAll();
    return result;
}

bool TimelineDiagramImpl::runShortcut(ZUtils::Unknown* event)
{
    ZUtils::Ptr<ViewportEvent> viewportEvent;
    if (ZUtils::failed(viewportEvent.query(event)))
        return false;
    if (mRemoveSelectionKey && mRemoveSelectionKey->matches(event)) {
        if (DiagramMgrImpl* manager = DiagramMgrImpl::current())
            manager->removeSelection();
    } else if (mLayoutKey && mLayoutKey->matches(event)) {
        layout();
    } else {
        return false;
    }
    viewportEvent->setHandled(true);
    return true;
}

void TimelineDiagramImpl::beginGesture(ViewportEvent* event, ZUtils::Unknown* grab)
{
    ZUtils::Ptr<ViewportPointer> pointer;
    if (ZUtils::failed(pointer.query(event)) || pointer->getButton() != kFirstButton ||
        !pointer->isButtonDown(kFirstButton) || event->getKind() != kViewportClick ||
        (pointer->getModifiers() & kModifierMask))
        return;
    ZUtils::Ptr<SelectionService> selection(kSelectionServiceClass);
    if (!selection)
        return;
    const ZMath::Vec2<int32_t> pixel = event->getPosition();
    ZMath::Vec2<float> point;
    ZUtils::Ptr<DiagramItem> item;
    ZUtils::Ptr<ZScene::Intersection> hit;
    ZUtils::Ptr<Entry> entry;
    if (ZUtils::failed(mView->pixelToDiagram(pixel, &point)) ||
        ZUtils::failed(pick(point.x, point.y, item.put(), hit.put())) || !item ||
        ZUtils::failed(item->getEntry(entry.put())) || !entry || !selection->contains(entry.get()))
        return;
    mEditor = nullptr;
    mEditor = chooseEditor(selection.get(), pixel, point, hit.get(), item.get());
    if (!mEditor)
        return;
    mGuideShown = mAxisShown = false;
    if (mEditor->getFlagA() || mEditor->getFlagB()) {
        mGuideShown = mView->isShowingVerticalGuide();
        mAxisShown = mView->isShowingTimeAxis();
        if (mEditor->getFlagA() && mGuideShown)
            mView->showVerticalGuide(false);
        if (mEditor->getFlagB() && mAxisShown)
            mView->showTimeAxis(false);
    }
    if (ZUtils::Ptr<PointerGrab> capture; ZUtils::succeeded(capture.query(grab)))
        capture->capturePointer(static_cast<TimelineDiagram*>(this), true);
    event->setHandled(true);
}

void TimelineDiagramImpl::endGesture(ViewportEvent* event, ZUtils::Unknown* grab)
{
    ZUtils::Ptr<ViewportPointer> pointer;
    if (ZUtils::failed(pointer.query(event)) || pointer->getButton() != kFirstButton)
        return;
    if (mEditor) {
        if (mEditor->getFlagA() && mGuideShown)
            mView->showVerticalGuide(true);
        if (mEditor->getFlagB() && mAxisShown)
            mView->showTimeAxis(true);
        if (ZUtils::Ptr<PointerGrab> capture; ZUtils::succeeded(capture.query(grab)))
            capture->capturePointer(static_cast<TimelineDiagram*>(this), false);
        // Letting the editor go ends its gesture (the step it records).
        const ZUtils::Ptr<DiagramEditor> finished = std::move(mEditor);
    }
    event->setHandled(true);
}

ZUtils::Ptr<DiagramEditor> TimelineDiagramImpl::chooseEditor(SelectionService* selection,
                                                             const ZMath::Vec2<int32_t>& pixel,
                                                             const ZMath::Vec2<float>& point, ZScene::Intersection* hit,
                                                             DiagramItem* item)
{
    const uint32_t count = selection->getCount();
    if (count == 0)
        return nullptr;
    if (count > 1) {
        ZUtils::Ptr<TimeElementMover> mover;
        if (!mTools.isOn(GestureTools::kMoveTool) || !(mover = made<TimeElementMover>(kTimeElementMoverClass)))
            return nullptr;
        mover->setDiagram(this);
        mover->addSelection(selection);
        mover->begin(pixel, point);
        return ZUtils::Ptr<DiagramEditor>(mover.get());
    }
    ZUtils::Ptr<Entry> entry;
    ZUtils::Ptr<ZShowPlan::TimeElement> element;
    ZUtils::Ptr<ElementItem> shown;
    if (ZUtils::failed(selection->getEntry(0, entry.put())) || !entry ||
        ZUtils::failed(entry->getObject(ZShowPlan::TimeElement::kIID, element.putVoid())) || !element ||
        ZUtils::failed(shown.query(item)))
        return nullptr;
    const uint32_t part = shown->classifyHit(hit);
    auto moverOf = [&]() -> ZUtils::Ptr<DiagramEditor> {
        ZUtils::Ptr<TimeElementMover> mover = made<TimeElementMover>(kTimeElementMoverClass);
        if (!mover)
            return nullptr;
        mover->setDiagram(this);
        mover->addItem(entry.get());
        mover->begin(pixel, point);
        return ZUtils::Ptr<DiagramEditor>(mover.get());
    };
    if (mTools.isOn(GestureTools::kMoveTool)) {
        if (part == kHitBody)
            return moverOf();
        if (part != kHitConnector)
            return nullptr;
        ZUtils::Ptr<ZShowPlan::TimeConnector> connector = hitConnector(shown.get(), hit);
        if (!connector)
            return nullptr;
        const uint32_t pointId = connector->getPointId();
        if (pointId != ZShowPlan::kStartPoint && pointId != ZShowPlan::kEndPoint) {
            ZUtils::Ptr<TimeConnectorMover> mover;
            if (!connector->isMovable() || !(mover = made<TimeConnectorMover>(kTimeConnectorMoverClass)))
                return nullptr;
            mover->setDiagram(this);
            mover->setTarget(item, connector.get());
            mover->begin(pixel, point);
            return ZUtils::Ptr<DiagramEditor>(mover.get());
        }
        ZUtils::Ptr<ZShowPlan::TimeConnection> input;
        if (ZUtils::succeeded(connector->getInputConnection(input.put())) && input)
            return moverOf();
        ZUtils::Ptr<DurationEditor> editor;
        if (!element->canSetDuration() || !(editor = made<DurationEditor>(kDurationEditorClass)))
            return nullptr;
        editor->setDiagram(this);
        editor->setItem(entry.get());
        editor->begin(pixel, point);
        editor->setEndSide(pointId == ZShowPlan::kEndPoint);
        return ZUtils::Ptr<DiagramEditor>(editor.get());
    }
    if (mTools.isOn(GestureTools::kConnectTool) && part == kHitConnector) {
        ZUtils::Ptr<ZShowPlan::TimeConnector> connector = hitConnector(shown.get(), hit);
        ZUtils::Ptr<TimeConnectionCreator> creator;
        if (!connector || !(creator = made<TimeConnectionCreator>(kTimeConnectionCreatorClass)))
            return nullptr;
        creator->setDiagram(this);
        creator->setSource(shown.get(), connector.get());
        creator->begin(pixel, point);
        return ZUtils::Ptr<DiagramEditor>(creator.get());
    }
    if (mTools.isOn(GestureTools::kGroupTool) && part == kHitBody) {
        ZUtils::Ptr<ElementGrouper> grouper = made<ElementGrouper>(kElementGrouperClass);
        if (!grouper)
            return nullptr;
        grouper->setDiagram(this);
        grouper->setItem(entry.get());
        grouper->begin(pixel, point);
        return ZUtils::Ptr<DiagramEditor>(grouper.get());
    }
    return nullptr;
}

} // namespace ZStudio
