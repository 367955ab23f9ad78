/*
 * Moves an element to another group by dragging it. setItem() records the element and its present
 * parent, onBegin() builds the marker, and drag() finds the group under the pointer and sets the
 * marker's look. The move itself is made in the destructor, so releasing the editor is the drop.
 * mTarget carries the group from the last move to the drop; it starts as the element's own group,
 * so a press without a drag changes nothing.
 */
#include "ElementGrouperImpl.h"

#include "helpers/OutParameters.h"
#include "zmessage/Message.h"
#include "zsdescriptions/HostEntries.h"
#include "zsdescriptions/HostServices.h"
#include "zsframework/CommandContexts.h"
#include "zsshowplandesignprops/ElementGroupHandler.h"
#include "zsshowplandesignprops/ElementHandler.h"
#include "zsshowplandiagram/DiagramItems.h"

namespace ZStudio {

namespace {

const ZMath::Vec4f kAcceptDefault(0.2f, 0.8f, 0.2f, 1.0f);
const ZMath::Vec4f kRefuseDefault(0.9f, 0.2f, 0.2f, 1.0f);

ZUtils::Ptr<ZShowPlan::ElementGroup> groupOf(ZUtils::Unknown* object)
{
    ZUtils::Ptr<ZShowPlan::ElementGroup> group;
    if (object)
        group.query(object);
    return group;
}

} // namespace

ElementGrouperImpl::~ElementGrouperImpl()
{
    if (mZone) {
        // Parts 0 and 1 are the accepting look, 2 and 3 the refusing one. Only the shown pair is
        // in the zone, so only that pair is removed.
        const int shown = mAccepting ? 0 : 2;
        for (int part = shown; mLookShown && part < shown + 2; ++part)
            if (mParts[part])
                mZone->removeNode(mParts[part].get());
        if (mMarker)
            mZone->removeNode(mMarker.get());
    }
    // Validity is asked again here instead of relying on mAccepting, so the plan is judged as it
    // stands at the drop.
    if (!mElement || !isValidTarget(mTarget.get()))
        return;
    ZUtils::Ptr<CommandExecutor> executor(kCommandExecutorClass);
    ZUtils::Ptr<ZMessage::Message> context = makeCommandContext(0, mElement.get());
    if (executor && context && ZUtils::succeeded(context->addObjectField(1, mTarget.get())))
        executor->executeByClassId(ZShowPlan::kAddGroupElementsCmdClass, context.get());
}

ZUtils::Result ElementGrouperImpl::getItem(Entry** out)
{
    return TimelineDiagramHelpers::handOut(mEntry.get(), out);
}

ZUtils::Result ElementGrouperImpl::setItem(Entry* entry)
{
    mEntry = entry;
    mElement = entryObject<ZShowPlan::Element>(entry);
    mStartGroup = nullptr;
    if (mElement)
        mElement->getParent(mStartGroup.put());
    mTarget = mStartGroup;
    return ZUtils::kSuccess;
}

ZUtils::Ptr<ZShowPlan::ElementGroup> ElementGrouperImpl::findGroup(const ZMath::Vec2<float>& point)
{
    if (!mDiagram)
        return nullptr;
    ZUtils::Ptr<DiagramItem> picked;
    ZUtils::Ptr<ZScene::Intersection> hit;
    mDiagram->pick(point.x, point.y, picked.put(), hit.put());
    // Empty space stands for the diagram's own group.
    if (!picked) {
        ZUtils::Ptr<ZUtils::Unknown> plan;
        mDiagram->getElementGroup(plan.put());
        return groupOf(plan.get());
    }
    ZUtils::Ptr<ElementItem> item;
    ZUtils::Ptr<ZShowPlan::Element> element;
    if (ZUtils::failed(item.query(picked.get())) || ZUtils::failed(item->getElement(element.put())) || !element)
        return nullptr;
    ZUtils::Ptr<ElementGroupItem> groupItem;
    ZUtils::Ptr<ContainerItem> planItem;
    // A group or container item takes the drop itself. Over any other element the drop goes to
    // that element's parent, so the dragged element lands beside it.
    if (ZUtils::succeeded(groupItem.query(picked.get())) || ZUtils::succeeded(planItem.query(picked.get())))
        return groupOf(element.get());
    ZUtils::Ptr<ZShowPlan::ElementGroup> parent;
    element->getParent(parent.put());
    return parent;
}

bool ElementGrouperImpl::isValidTarget(ZShowPlan::ElementGroup* group)
{
    // The present parent is refused because dropping there would move nothing.
    if (!group || group == mStartGroup.get() || !mElement)
        return false;
    ZUtils::Ptr<ZShowPlan::ElementHandler> handler(ZShowPlan::kElementHandlerClass);
    return handler && handler->canReparent(mElement.get(), group);
}

void ElementGrouperImpl::onBegin()
{
    createGhost();
}

void ElementGrouperImpl::createGhost()
{
    // An existing marker ends the call here, so a second begin makes no second ghost. mZone is
    // kept for the later look changes and the clean-up.
    if (mMarker || !mDiagram || ZUtils::failed(mDiagram->getItemContainer(mZone.put())) || !mZone)
        return;
    ZUtils::Ptr<ZScene::Node> root;
    mZone->getRoot(root.put());
    mMarker = DiagramParts::transformAt(
        ZMath::Vec3<float>(mBeginPoint.x, mBeginPoint.y, DiagramParts::metric(kMarkerDepthMetric)), root.get());
    if (!mMarker)
        return;
    mZone->addTransientNode(mMarker.get());
    // The time scale metric is the width of one second, so the marker is one second wide and one
    // row high whatever the element's duration.
    const float width = DiagramParts::metric(kTimeScaleMetric);
    const float height = DiagramParts::metric(kRowHeightMetric);
    // Half a depth step sets the outline apart from the fill, so that the two do not lie in the
    // same plane.
    const float outlineDepth = -0.5f * DiagramParts::metric(kDepthStepMetric);
    const ZUtils::UUID* colours[2][2] = {{&kAcceptFillColour, &kAcceptColour}, {&kRefuseFillColour, &kRefuseColour}};
    for (int look = 0; look < 2; ++look) {
        const ZMath::Vec4f otherwise = look == 0 ? kAcceptDefault : kRefuseDefault;
        ZMath::Vec4f fill = DiagramParts::paletteColour(*colours[look][0], otherwise);
        fill.w = 0.75f;
        const ZMath::Vec4f line = DiagramParts::paletteColour(*colours[look][1], otherwise);
        // Both looks are built up front against the marker's transform, so drag() only has to move
        // the marker. Nothing is shown until showLook() adds a pair to the zone.
        mParts[2 * look] = DiagramParts::meshOf(
            DiagramParts::rectangle(0.0f, 0.0f, width, height, 0.0f, fill, false).get(), mMarker.get());
        mParts[2 * look + 1] = DiagramParts::meshOf(
            DiagramParts::rectangleOutline(0.0f, 0.0f, width, height, DiagramParts::metric(0), outlineDepth, line)
                .get(),
            mMarker.get());
    }
    // The first target is the element's own group, which never takes it.
    showLook(false);
}

void ElementGrouperImpl::showLook(bool accepting)
{
    // The first call counts as a change even though mAccepting already is false; otherwise the
    // refusing look would not be added at the start.
    const bool changed = !mLookShown || accepting != mAccepting;
    mAccepting = accepting;
    if (!mZone || !changed)
        return;
    const int shown = accepting ? 0 : 2;
    const int hidden = accepting ? 2 : 0;
    if (mLookShown)
        for (int part = hidden; part < hidden + 2; ++part)
            if (mParts[part])
                mZone->removeNode(mParts[part].get());
    for (int part = shown; part < shown + 2; ++part)
        if (mParts[part])
            mZone->addTransientNode(mParts[part].get());
    mLookShown = true;
}

void ElementGrouperImpl::drag(const ZMath::Vec2<int32_t>& pixel)
{
    ZMath::Vec2<float> point;
    if (!mElement || !toDiagram(pixel, &point))
        return;
    ZUtils::Ptr<ZShowPlan::ElementGroup> target = findGroup(point);
    // The handler is asked again only when the pointer comes to a different group, not on each
    // move.
    if (target.get() != mTarget.get()) {
        showLook(isValidTarget(target.get()));
        mTarget = target;
    }
    if (mMarker) {
        // Only x and y follow the pointer; the depth given in createGhost() is kept.
        ZMath::Vec3<float> position;
        mMarker->getPosition(position);
        mMarker->setPosition(ZMath::Vec3<float>(point.x, point.y, position.z));
    }
}

} // namespace ZStudio
