/*
 * Connects two time elements by dragging from a connector of the first. setSource() names the item
 * and its connector, onBegin() notes whether the press was on the item's body, and drag() keeps in
 * mTarget the connector that could take the connection and draws a band in the matching colour.
 * The destructor removes the band and, if a target is left, calls connect(). The diagram and the
 * source have to be set before begin(), because onBegin() picks through them.
 */
#include "TimeConnectionCreatorImpl.h"

#include "helpers/TimelineDiagramHelpers.h"
#include "zmessage/Message.h"
#include "zsdescriptions/HostActions.h"
#include "zsdescriptions/HostServices.h"
#include "zsframework/CommandContexts.h"
#include "zsshowplanbase/ElementGroup.h"
#include "zsshowplanbase/PlanWalk.h"
#include "zsshowplandesignprops/ConnectionHandler.h"
#include "zsshowplandesignprops/TimeConnectionHandler.h"

namespace ZStudio {

namespace {

using TimelineDiagramHelpers::ConnectionSet;
using TimelineDiagramHelpers::ConnectorSet;
using TimelineDiagramHelpers::ElementSet;

const ZMath::Vec4f kConnectAcceptDefault(0.2f, 0.8f, 0.2f, 1.0f);
const ZMath::Vec4f kConnectRefuseDefault(0.9f, 0.2f, 0.2f, 1.0f);

ZUtils::Ptr<ZShowPlan::TimeElement> elementOf(ElementItem* item)
{
    ZUtils::Ptr<ZShowPlan::Element> element;
    ZUtils::Ptr<ZShowPlan::TimeElement> timed;
    if (item && ZUtils::succeeded(item->getElement(element.put())) && element)
        timed.query(element.get());
    return timed;
}

} // namespace

TimeConnectionCreatorImpl::~TimeConnectionCreatorImpl()
{
    // mBand is only kept once mBandPlace exists, so testing the band covers both nodes.
    if (mZone && mBand) {
        mZone->removeNode(mBand.get());
        mZone->removeNode(mBandPlace.get());
    }
    // mTarget is the result of the last move. It is null when that move found no valid connector,
    // and then the release connects nothing.
    if (mSourceConnector && mTarget)
        connect(mSourceConnector.get(), mTarget.get());
}

ZUtils::Result TimeConnectionCreatorImpl::setSource(ElementItem* item, ZShowPlan::TimeConnector* connector)
{
    mSource = item;
    mSourceConnector = connector;
    return ZUtils::kSuccess;
}

void TimeConnectionCreatorImpl::onBegin()
{
    ZUtils::Ptr<DiagramItem> picked;
    ZUtils::Ptr<ZScene::Intersection> hit;
    ZUtils::Ptr<ElementItem> item;
    // The order of the tests matters: the pick fills picked, the query fills item, and only then
    // can the item be compared with the source and the hit be classified.
    mFromBody = mDiagram && mSource &&
                ZUtils::succeeded(mDiagram->pick(mBeginPoint.x, mBeginPoint.y, picked.put(), hit.put())) && picked &&
                ZUtils::succeeded(item.query(picked.get())) && item.get() == mSource.get() &&
                item->classifyHit(hit.get()) == kHitBody;
}

void TimeConnectionCreatorImpl::drag(const ZMath::Vec2<int32_t>& pixel)
{
    ZMath::Vec2<float> point;
    if (!toDiagram(pixel, &point))
        return;
    mTarget = findTarget(point);
    drawRubberBand(point, mTarget ? DiagramParts::paletteColour(kAcceptColour, kConnectAcceptDefault)
                                  : DiagramParts::paletteColour(kRefuseColour, kConnectRefuseDefault));
}

ZUtils::Ptr<ZShowPlan::TimeConnector> TimeConnectionCreatorImpl::findTarget(const ZMath::Vec2<float>& point)
{
    ZUtils::Ptr<DiagramItem> picked;
    ZUtils::Ptr<ZScene::Intersection> hit;
    ZUtils::Ptr<ElementItem> item;
    // The source's own item is refused, so an element cannot be connected to itself.
    if (!mDiagram || !mSource || !mSourceConnector ||
        ZUtils::failed(mDiagram->pick(point.x, point.y, picked.put(), hit.put())) || !picked ||
        ZUtils::failed(item.query(picked.get())) || item.get() == mSource.get())
        return nullptr;
    ZUtils::Ptr<ZShowPlan::TimeElement> source = elementOf(mSource.get());
    ZUtils::Ptr<ZShowPlan::TimeElement> destination = elementOf(item.get());
    if (!source || !destination)
        return nullptr;
    // A drag from a handle ends on a handle; one from a body on another body, whose
    // element then starts where the source ends.
    ZUtils::Ptr<ZShowPlan::TimeConnector> target;
    const uint32_t part = item->classifyHit(hit.get());
    if (part == kHitConnector) {
        ZUtils::Ptr<ZShowPlan::Connector> connector;
        if (ZUtils::failed(item->getHitConnector(hit.get(), connector.put())) || !connector ||
            ZUtils::failed(target.query(connector.get())))
            return nullptr;
    } else if (part != kHitBody || !mFromBody ||
               ZUtils::failed(destination->getTimeConnector(ZShowPlan::kStartPoint, target.put()))) {
        return nullptr;
    }
    // Only a boundary connector can be a target. A destination that already precedes the source is
    // refused, since the new connection would close a loop.
    if (!target || !target->isBoundary() || TimelineDiagramHelpers::precedes(destination.get(), source.get()))
        return nullptr;
    ZUtils::Ptr<ZShowPlan::ElementGroup> destinationGroup;
    if (ZUtils::succeeded(destinationGroup.query(destination.get())) &&
        TimelineDiagramHelpers::hasAncestor(destinationGroup.get(), source.get()))
        return nullptr;
    // How far the target would have to move, and how far it may.
    const ZShowPlan::Time from = ZShowPlan::timeOf(mSourceConnector.get());
    const ZShowPlan::Time to = ZShowPlan::timeOf(target.get());
    if (!from.isSet() || !to.isSet())
        return nullptr;
    // Positive when the target has to move later. With the source at 5 s and the target at 2 s the
    // shift is 3000000 microseconds; with the target at 7 s it is -2000000.
    const int64_t shift = (from - to).value();
    ConnectionSet entering;
    ConnectionSet leaving;
    ElementSet reached;
    ConnectionSet crossed;
    // Elements connected after the destination would be affected by its move as well, so the
    // limits below are computed over what this walk reaches, not for the destination alone.
    TimelineDiagramHelpers::collectConnected(destination.get(), entering, leaving, reached, crossed,
                                             TimelineDiagramHelpers::kFollowSuccessors);
    ConnectorSet groupConnectors;
    if (ZUtils::Ptr<ZShowPlan::ElementGroup> sourceGroup; ZUtils::succeeded(sourceGroup.query(source.get())))
        groupConnectors.insert(mSourceConnector.get());
    int64_t later = TimelineDiagramHelpers::kUnlimited;
    int64_t earlier = TimelineDiagramHelpers::kUnlimited;
    TimelineDiagramHelpers::computeMoveLimits(reached.items(), groupConnectors, &later, &earlier);
    // Each direction has its own limit: a shift of -2000000 needs an earlier limit of at least
    // 2000000, whatever the later limit is. A shift of 0 passes in any case.
    if ((shift > 0 && shift > later) || (shift < 0 && -shift > earlier))
        return nullptr;
    return target;
}

void TimeConnectionCreatorImpl::drawRubberBand(const ZMath::Vec2<float>& to, const ZMath::Vec4f& colour)
{
    // The zone is fetched on the first move and kept, since the destructor needs it to take the
    // nodes out again.
    if (!mZone && (!mDiagram || ZUtils::failed(mDiagram->getItemContainer(mZone.put())) || !mZone))
        return;
    if (!mBand) {
        ZUtils::Ptr<ZScene::Node> root;
        mZone->getRoot(root.put());
        mBandPlace = DiagramParts::transformAt(ZMath::Vec3<float>(0.0f, 0.0f, 0.0f), root.get());
        // On failure mBand goes back to null, so that the next move tries again and the destructor
        // does not remove nodes that were not added.
        if (!mBandPlace || ZUtils::failed(mBand.create(ZScene::CMesh::kCLSID)) || !mBand) {
            mBand = nullptr;
            return;
        }
        // The mesh takes its placement from a transform at the origin, so the line's end points
        // can be given directly in diagram coordinates.
        mBand->setInput(ZScene::kAttrWorldMatrix, 0, mBandPlace.get(), ZScene::kAttrWorldMatrix, 0);
        mZone->addTransientNode(mBandPlace.get());
        mZone->addTransientNode(mBand.get());
    }
    // In front of the items, from the press on the source's handle to the pointer.
    const float depth = DiagramParts::metric(kRubberBandDepthMetric);
    ZUtils::Ptr<ZScene::MeshData> line =
        DiagramParts::line(ZMath::Vec3<float>(mBeginPoint.x, mBeginPoint.y, depth),
                           ZMath::Vec3<float>(to.x, to.y, depth), DiagramParts::metric(0), colour);
    // The mesh node stays in the zone for the whole drag, and each move replaces only its line. If
    // no line could be made, the band is empty until the next move.
    mBand->removeAllMeshDatas();
    if (line)
        mBand->addMeshData(line.get());
}

// Removes the target element's inputs and creates the new connection inside one compound action,
// so that both form a single step for the user. Any failure in between cancels the compound, and
// its result is handed back.
ZUtils::Result TimeConnectionCreatorImpl::connect(ZShowPlan::TimeConnector* source, ZShowPlan::TimeConnector* target)
{
    if (!source || !target)
        return ZUtils::raiseError(ZUtils::kInvalidData);
    ZUtils::Ptr<ActionManager> actions(kActionManagerClass);
    ZUtils::Ptr<CompoundAction> step(kCompoundActionClass);
    ZUtils::Ptr<CommandExecutor> executor(kCommandExecutorClass);
    if (!actions || !step || !executor)
        return ZUtils::raiseError(ZUtils::kInvalidData);
    step->setText("Connect Elements");
    step->setFlag(1);
    // A compound that did not begin needs no cancelling, so this failure returns directly.
    ZUtils::Result result = actions->beginCompound(step.get());
    if (ZUtils::failed(result))
        return result;
    // An element keeps one input: the target's former inputs go first.
    ZUtils::Ptr<ZShowPlan::Element> element;
    ConnectionSet incoming;
    ConnectionSet outgoing;
    // Both directions are collected, but only the incoming connections are removed; the element's
    // outgoing ones stay.
    if (ZUtils::succeeded(target->getElement(element.put())) && element)
        TimelineDiagramHelpers::collectConnections(element.get(), incoming, outgoing);
    // The loop runs over a set collected beforehand, so removing connections from the plan does
    // not disturb it. The first failure ends it and also skips the creation below.
    for (const ZUtils::Ptr<ZShowPlan::TimeConnection>& connection : incoming.items()) {
        ZUtils::Ptr<ZMessage::Message> context = makeCommandContext(ZShowPlan::kConnectionArg, connection.get());
        result = context ? executor->executeByClassId(ZShowPlan::kRemoveConnectionCmdClass, context.get())
                         : ZUtils::kInvalidData;
        if (ZUtils::failed(result))
            break;
    }
    if (ZUtils::succeeded(result)) {
        // The create command reads the source connector from field 2 and the target from field 3.
        ZUtils::Ptr<ZMessage::Message> context = makeCommandContext(2, source);
        result = context ? context->addObjectField(3, target) : ZUtils::kInvalidData;
        if (ZUtils::succeeded(result))
            result = executor->executeByClassId(ZShowPlan::kCreateTimeConnectionCmdClass, context.get());
    }
    // Cancelling covers the removals too, so the target does not lose its former inputs when the
    // new connection cannot be made.
    if (ZUtils::failed(result)) {
        actions->cancelCompound(step.get(), 1);
        return result;
    }
    return actions->commitCompound(step.get());
}

} // namespace ZStudio
