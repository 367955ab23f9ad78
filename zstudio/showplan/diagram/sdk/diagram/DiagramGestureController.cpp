/*
 * Turns viewport events into hover highlighting, shortcuts and drags on a timeline diagram. A
 * pointer move picks the item below it and shifts the highlight and tool tip to that item. A press
 * passes through takePress, which checks it against the host's selection, then chooseEditor, which
 * matches the active tool and the part hit, and beginGesture, which stores the editor and captures
 * the pointer. Moves then feed that editor until endGesture gives back the guides and the capture
 * and releases it. The view is asked for anew on each use, so the code copes with a diagram that
 * has none.
 */
#include "DiagramGestureController.h"

#include "manager/DiagramMgrImpl.h"
#include "zsdescriptions/HostEntries.h"
#include "zsdescriptions/HostScreens.h"
#include "zsshowplanbase/Connector.h"
#include "zsshowplanbase/Element.h"
#include "zsshowplandiagram/DiagramView.h"
#include "zsshowplandiagram/KeyBindings.h"

namespace ZStudio {

namespace {

// Creates an object of the class and returns it as the wanted interface, or null on failure, so
// callers need only test the pointer.
template <class I>
ZUtils::Ptr<I> made(const ZUtils::UUID& classId)
{
    ZUtils::Ptr<I> object;
    if (ZUtils::failed(ZUtils::PtrBase::createInstance(classId, nullptr, I::kIID, object.putVoid())))
        object = nullptr;
    return object;
}

// Null when the hit is on no connector or on one that is not a time connector; callers treat both
// cases alike.
ZUtils::Ptr<ZShowPlan::TimeConnector> hitConnector(ElementItem* item, ZScene::Intersection* hit)
{
    ZUtils::Ptr<ZShowPlan::Connector> connector;
    ZUtils::Ptr<ZShowPlan::TimeConnector> timed;
    if (ZUtils::succeeded(item->getHitConnector(hit, connector.put())) && connector)
        timed.query(connector.get());
    return timed;
}

} // namespace

// The bindings are looked up once and kept. Without the registry both keys stay null, and
// runShortcut then matches nothing.
DiagramGestureController::DiagramGestureController(TimelineDiagram& diagram) : mDiagram(diagram)
{
    if (ZUtils::Ptr<KeyBindingRegistry> bindings(kKeyBindingServiceClass); bindings) {
        bindings->getBinding(kRemoveSelectionBinding, mRemoveSelectionKey.put());
        bindings->getBinding(kLayoutBinding, mLayoutKey.put());
    }
}

ZUtils::Ptr<TimelineDiagramView> DiagramGestureController::view()
{
    ZUtils::Ptr<TimelineDiagramView> shownIn;
    mDiagram.getView(shownIn.put());
    return shownIn;
}

// The return value tells whether the event was marked handled, not whether an editor exists: an
// editor that ignores the event lets the caller go on with it.
bool DiagramGestureController::passToEditor(int32_t kind, ViewportEvent* event, ZUtils::Unknown* object)
{
    if (!mEditor)
        return false;
    mEditor->handleEvent(kind, object);
    return event->isHandled();
}

bool DiagramGestureController::passToHovered(int32_t kind, ViewportEvent* event, ZUtils::Unknown* object)
{
    if (!mHovered)
        return false;
    // The local reference keeps the item alive through its own handler, which may cause mHovered
    // to be dropped or replaced.
    const ZUtils::Ptr<TimelineDiagramItem> hovered = mHovered;
    hovered->handleEvent(kind, object);
    return event->isHandled();
}

void DiagramGestureController::trackHover(int32_t kind, ViewportEvent* event)
{
    switch (kind) {
    case kViewportPointerEnter:
        // Dropping first makes an item that was still hovered count as new, so it is highlighted
        // again on entry.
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

void DiagramGestureController::followPointer(ViewportEvent* event)
{
    // Without a view, or when the pixel cannot be mapped to the diagram, the present hover stays
    // as it is.
    const ZUtils::Ptr<TimelineDiagramView> shownIn = view();
    ZMath::Vec2<float> point;
    if (!shownIn || ZUtils::failed(shownIn->pixelToDiagram(event->getPosition(), &point)))
        return;
    ZUtils::Ptr<DiagramItem> picked;
    ZUtils::Ptr<ZScene::Intersection> hit;
    mDiagram.pick(point.x, point.y, picked.put(), hit.put());
    ZUtils::Ptr<TimelineDiagramItem> item;
    if (picked)
        item.query(picked.get());
    // Highlighting is switched only when the item changes. Over empty space the item is null, so
    // the old one is dropped and nothing takes its place.
    if (item.get() != mHovered.get()) {
        dropHover();
        mHovered = item;
        if (mHovered)
            mHovered->setHighlightEnabled(true);
    }
    // This runs on every move, even within one item, because the part under the pointer and its
    // tool tip can change while the item does not.
    if (mHovered) {
        mHovered->highlightPart(hit.get());
        setToolTip(mHovered->getToolTip(hit.get()));
    }
}

void DiagramGestureController::dropHover()
{
    if (!mHovered)
        return;
    // The highlight must go off while the pointer is still held; once it is cleared the item can
    // no longer be reached from here.
    mHovered->setHighlightEnabled(false);
    mHovered = nullptr;
    setToolTip(nullptr);
}

void DiagramGestureController::forgetHover()
{
    mHovered = nullptr;
    setToolTip(nullptr);
}

// Null text clears the tip. If the view or its viewport is missing the call does nothing, which is
// what happens when the hover is dropped after the view has been taken away.
void DiagramGestureController::setToolTip(const char* text)
{
    const ZUtils::Ptr<TimelineDiagramView> shownIn = view();
    ZUtils::Ptr<ZUtils::Unknown> port;
    ZUtils::Ptr<Viewport> viewport;
    if (shownIn && ZUtils::succeeded(shownIn->getViewport(port.put())) && port &&
        ZUtils::succeeded(viewport.query(port.get())))
        viewport->setToolTip(text);
}

bool DiagramGestureController::runShortcut(ZUtils::Unknown* event)
{
    ZUtils::Ptr<ViewportEvent> viewportEvent;
    if (ZUtils::failed(viewportEvent.query(event)))
        return false;
    // The remove key is tested first, so it wins if both bindings match the same event. The event
    // counts as handled even when there is no current manager to remove anything.
    if (mRemoveSelectionKey && mRemoveSelectionKey->matches(event)) {
        if (DiagramMgrImpl* manager = DiagramMgrImpl::current())
            manager->removeSelection();
    } else if (mLayoutKey && mLayoutKey->matches(event)) {
        mDiagram.layout();
    } else {
        return false;
    }
    viewportEvent->setHandled(true);
    return true;
}

// Returns a press only if the button is the first one and is down, the event is not a click, no
// modifier in the mask is held, and the item hit has an entry that is already selected. A press on
// an unselected item therefore starts no drag.
std::optional<DiagramGestureController::Press> DiagramGestureController::takePress(ViewportEvent* event)
{
    ZUtils::Ptr<ViewportPointer> pointer;
    if (ZUtils::failed(pointer.query(event)) || pointer->getButton() != kFirstButton ||
        !pointer->isButtonDown(kFirstButton) || event->getKind() != kViewportClick ||
        (pointer->getModifiers() & kModifierMask))
        return std::nullopt;
    Press press{ZUtils::Ptr<SelectionService>(kSelectionServiceClass), event->getPosition(), {}, {}, {}};
    const ZUtils::Ptr<TimelineDiagramView> shownIn = view();
    ZUtils::Ptr<Entry> entry;
    if (!press.selection || !shownIn || ZUtils::failed(shownIn->pixelToDiagram(press.pixel, &press.point)) ||
        ZUtils::failed(mDiagram.pick(press.point.x, press.point.y, press.item.put(), press.hit.put())) || !press.item ||
        ZUtils::failed(press.item->getEntry(entry.put())) || !entry || !press.selection->contains(entry.get()))
        return std::nullopt;
    // The previous editor is released only once the press has passed every test, and before
    // chooseEditor begins the next one.
    mEditor = nullptr;
    return press;
}

// A null editor is a normal outcome, meaning no tool fits the press; the event is then left
// unhandled and the pointer is not captured.
void DiagramGestureController::beginGesture(ZUtils::Ptr<DiagramEditor> editor, ViewportEvent* event,
                                            ZUtils::Unknown* grab)
{
    mEditor = std::move(editor);
    const ZUtils::Ptr<TimelineDiagramView> shownIn = view();
    if (!mEditor || !shownIn)
        return;
    // What the view shows is noted before holdDrag hides it. A guide that was already hidden is
    // recorded as false, so the end of the drag does not switch it on.
    const bool hides = mEditor->getFlagA() || mEditor->getFlagB();
    mGuideShown = hides && shownIn->isShowingVerticalGuide();
    mAxisShown = hides && shownIn->isShowingTimeAxis();
    holdDrag(true, grab);
    event->setHandled(true);
}

// Needs an active editor, as it reads the editor's flags; callers check for one first. The same
// conditions apply on both calls, so exactly the guides hidden at the start are shown again at the
// end.
void DiagramGestureController::holdDrag(bool on, ZUtils::Unknown* grab)
{
    if (const ZUtils::Ptr<TimelineDiagramView> shownIn = view()) {
        if (mEditor->getFlagA() && mGuideShown)
            shownIn->showVerticalGuide(!on);
        if (mEditor->getFlagB() && mAxisShown)
            shownIn->showTimeAxis(!on);
    }
    if (ZUtils::Ptr<PointerGrab> capture; ZUtils::succeeded(capture.query(grab)))
        capture->capturePointer(&mDiagram, on);
}

void DiagramGestureController::dragEditor(int32_t kind, ViewportEvent* event, ZUtils::Unknown* object)
{
    if (!mEditor)
        return;
    mEditor->handleEvent(kind, object);
    // Unlike passToEditor, this marks the move handled whatever the editor did with it.
    event->setHandled(true);
}

void DiagramGestureController::endGesture(ViewportEvent* event, ZUtils::Unknown* grab)
{
    ZUtils::Ptr<ViewportPointer> pointer;
    if (ZUtils::failed(pointer.query(event)) || pointer->getButton() != kFirstButton)
        return;
    if (mEditor) {
        // Must run before the editor is moved out below, because the flags that say which guides
        // to restore are read from it.
        holdDrag(false, grab);
        // Letting the editor go ends its gesture (the step it records).
        const ZUtils::Ptr<DiagramEditor> finished = std::move(mEditor);
    }
    event->setHandled(true);
}

// The order matters: the editor gets its diagram, then its target through setUp, and only then
// begins at the press, so that begin finds both in place.
template <class I, class SetUp>
ZUtils::Ptr<I> DiagramGestureController::begun(const ZUtils::UUID& classId, const Press& press, SetUp setUp)
{
    ZUtils::Ptr<I> editor = made<I>(classId);
    if (!editor)
        return nullptr;
    editor->setDiagram(&mDiagram);
    setUp(editor.get());
    editor->begin(press.pixel, press.point);
    return editor;
}

// The tools are tried in a fixed order of move, connect, group. The move branch returns in every
// case, so the other two are considered only while the move tool is off.
ZUtils::Ptr<DiagramEditor> DiagramGestureController::chooseEditor(const Press& press)
{
    SelectionService* selection = press.selection.get();
    const uint32_t count = selection->getCount();
    if (count == 0)
        return nullptr;
    // With several items selected only moving is offered, and the whole selection moves whichever
    // part was pressed.
    if (count > 1) {
        if (!mTools.isOn(GestureTools::kMoveTool))
            return nullptr;
        return begun<TimeElementMover>(kTimeElementMoverClass, press,
                                       [&](TimeElementMover* mover) { mover->addSelection(selection); });
    }
    ZUtils::Ptr<Entry> entry;
    ZUtils::Ptr<ZShowPlan::TimeElement> element;
    ZUtils::Ptr<ElementItem> shown;
    if (ZUtils::failed(selection->getEntry(0, entry.put())) || !entry ||
        ZUtils::failed(entry->getObject(ZShowPlan::TimeElement::kIID, element.putVoid())) || !element ||
        ZUtils::failed(shown.query(press.item.get())))
        return nullptr;
    ZScene::Intersection* hit = press.hit.get();
    const uint32_t part = shown->classifyHit(hit);
    auto moverOf = [&]() -> ZUtils::Ptr<DiagramEditor> {
        return begun<TimeElementMover>(kTimeElementMoverClass, press,
                                       [&](TimeElementMover* mover) { mover->addItem(entry.get()); });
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
        // A connector other than the start or end is dragged by itself, provided it is movable.
        if (pointId != ZShowPlan::kStartPoint && pointId != ZShowPlan::kEndPoint) {
            if (!connector->isMovable())
                return nullptr;
            return begun<TimeConnectorMover>(kTimeConnectorMoverClass, press, [&](TimeConnectorMover* mover) {
                mover->setTarget(press.item.get(), connector.get());
            });
        }
        // An end point that something is connected to moves the whole element. A free one changes
        // the duration: dragging a free end of an element that allows it starts a DurationEditor
        // with the end side set, and a free start does the same with the flag false.
        ZUtils::Ptr<ZShowPlan::TimeConnection> input;
        if (ZUtils::succeeded(connector->getInputConnection(input.put())) && input)
            return moverOf();
        if (!element->canSetDuration())
            return nullptr;
        ZUtils::Ptr<DurationEditor> editor = begun<DurationEditor>(
            kDurationEditorClass, press, [&](DurationEditor* duration) { duration->setItem(entry.get()); });
        if (editor)
            editor->setEndSide(pointId == ZShowPlan::kEndPoint);
        return editor;
    }
    if (mTools.isOn(GestureTools::kConnectTool) && (part == kHitConnector || part == kHitBody)) {
        // From a handle its connector; from the body the element's end, which the
        // creator then joins to the start of the element the drag ends on.
        ZUtils::Ptr<ZShowPlan::TimeConnector> connector;
        if (part == kHitConnector)
            connector = hitConnector(shown.get(), hit);
        else if (ZUtils::failed(element->getTimeConnector(ZShowPlan::kEndPoint, connector.put())))
            connector = nullptr;
        if (!connector)
            return nullptr;
        return begun<TimeConnectionCreator>(kTimeConnectionCreatorClass, press, [&](TimeConnectionCreator* creator) {
            creator->setSource(shown.get(), connector.get());
        });
    }
    // Grouping starts from the body alone; a press on a connector falls through to no editor.
    if (mTools.isOn(GestureTools::kGroupTool) && part == kHitBody)
        return begun<ElementGrouper>(kElementGrouperClass, press,
                                     [&](ElementGrouper* grouper) { grouper->setItem(entry.get()); });
    return nullptr;
}

} // namespace ZStudio
