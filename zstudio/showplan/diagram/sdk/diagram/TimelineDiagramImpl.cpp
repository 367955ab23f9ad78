#include "TimelineDiagramImpl.h"

#include <algorithm>
#include <cmath>

#include "../manager/DiagramMgrImpl.h"
#include "DiagramShader.h"
#include "helpers/TimelineDiagramHelpers.h"
#include "zmessage/MessageManager.h"
#include "zscenerenderables/Mesh.h"
#include "zscenerenderables/MeshData.h"
#include "zsdescriptions/HostPalette.h"
#include "zsshowplanbase/Connector.h"
#include "zsshowplanbase/PlanNotices.h"
#include "zsshowplandiagram/DiagramPalette.h"

namespace ZStudio {

namespace {

// Metrics of the diagram manager: the first row's top and the gap between rows, the
// element box's height and the band above it, the group bar's height and the
// smallest box width.
constexpr uint32_t kBoxHeightMetric = 10;
constexpr uint32_t kBandMetric = 14;
constexpr uint32_t kBarHeightMetric = 18;
constexpr uint32_t kSmallestWidthMetric = 9;
// The colours of the group bar and of the element boxes without a palette.
const ZMath::Vec4f kGroupFillDefault(0.6f, 0.6f, 0.6f, 1.0f);
const ZMath::Vec4f kElementFillDefault(0.4f, 0.6f, 0.9f, 1.0f);

ZShowPlan::Time connectorTime(ZShowPlan::TimeElement* element, uint32_t pointId)
{
    ZShowPlan::Time time = ZShowPlan::Time::unset();
    ZUtils::Ptr<ZShowPlan::TimeConnector> connector;
    if (ZUtils::succeeded(element->getTimeConnector(pointId, connector.put())) && connector)
        connector->getTime(&time);
    return time;
}

// A rectangle at depth z as two triangles facing the camera (normal 0, 0, -1).
ZUtils::Ptr<ZScene::MeshData> filledRectangle(float x0, float y0, float x1, float y1, float z,
                                              const ZMath::Vec4f& colour)
{
    ZUtils::Ptr<ZScene::IndexedMeshData> mesh;
    ZUtils::Ptr<ZRender::Shader> shader = createDiagramShader(colour);
    if (!shader || ZUtils::failed(ZUtils::PtrBase::createInstance(ZScene::CMeshData::kCLSID, nullptr,
                                                                  ZScene::IndexedMeshData::kIID, mesh.putVoid())))
        return nullptr;
    mesh->addField(ZScene::kElementVec3f, ZScene::kSemanticPosition, 0);
    mesh->addField(ZScene::kElementVec3f, ZScene::kSemanticNormal, 0);
    const ZMath::Vec3<float> corners[4] = {{x0, y0, z}, {x1, y0, z}, {x1, y1, z}, {x0, y1, z}};
    const uint32_t first = mesh->getVertexCount();
    for (const ZMath::Vec3<float>& corner : corners) {
        const uint32_t vertex = mesh->addVertex();
        mesh->setVertexField(vertex, ZScene::kSemanticPosition, 0, corner);
        mesh->setVertexField(vertex, ZScene::kSemanticNormal, 0, ZMath::Vec3<float>(0.0f, 0.0f, -1.0f));
    }
    mesh->addTriangle(first, first + 1, first + 2);
    mesh->addTriangle(first, first + 2, first + 3);
    mesh->setIntersectable(true);
    mesh->setShader(shader.get());
    return ZUtils::Ptr<ZScene::MeshData>(mesh.get());
}

} // namespace

TimelineDiagramImpl::TimelineDiagramImpl() : mRoot(ZScene::CZone::kCLSID), mItems(ZScene::CZone::kCLSID)
{
    if (mRoot && mItems) {
        ZUtils::Ptr<ZScene::Node> rootTransform;
        mRoot->getRoot(rootTransform.put());
        mItems->setInput(ZScene::kAttrWorldMatrix, 0, rootTransform.get(), ZScene::kAttrWorldMatrix, 0);
        mRoot->addNode(mItems.get());
    }
    if (DiagramMgrImpl* manager = DiagramMgrImpl::shared())
        manager->addDiagram(this);
    follow(true);
}

TimelineDiagramImpl::~TimelineDiagramImpl()
{
    follow(false);
    clearItems();
    if (DiagramMgrImpl* manager = DiagramMgrImpl::current())
        manager->removeDiagram(this);
}

void TimelineDiagramImpl::follow(bool on)
{
    // Membership notices come from groups, time notices from connectors.
    static constexpr ZUtils::UUID kFollowed[] = {ZShowPlan::ElementGroup::kIID, ZShowPlan::TimeConnector::kIID};
    static constexpr uint32_t kTypes[] = {ZShowPlan::kChildNotice, ZShowPlan::kTimeChangedNotice};
    ZMessage::CMessageManager messages;
    if (!messages)
        return;
    ZMessage::Receiver* self = this;
    for (int index = 0; index < 2; ++index)
        on ? messages->subscribe(nullptr, self, kTypes[index], 0, &kFollowed[index])
           : messages->unsubscribeFiltered(nullptr, self, kTypes[index], 0, &kFollowed[index]);
}

bool TimelineDiagramImpl::shows(ZShowPlan::Element* element) const
{
    ZUtils::Ptr<ZShowPlan::ElementGroup> parent;
    if (!element || !mGroup)
        return false;
    if (ZUtils::Ptr<ZShowPlan::ElementGroup> group;
        ZUtils::succeeded(group.query(element)) && group.get() == mGroup.get())
        return true;
    return ZUtils::succeeded(element->getParent(parent.put())) && parent.get() == mGroup.get();
}

ZUtils::Result TimelineDiagramImpl::receive(ZMessage::MessageManager*, ZUtils::Unknown* sender,
                                            ZMessage::Message* message)
{
    if (!message || !sender || !mGroup)
        return ZUtils::kSuccess;
    ZUtils::Ptr<ZShowPlan::Element> about;
    if (message->getType() == ZShowPlan::kChildNotice) {
        about.query(sender);
    } else if (message->getType() == ZShowPlan::kTimeChangedNotice) {
        if (ZUtils::Ptr<ZShowPlan::Connector> connector; ZUtils::succeeded(connector.query(sender)))
            connector->getElement(about.put());
    }
    if (shows(about.get()))
        rebuild();
    return ZUtils::kSuccess;
}

float TimelineDiagramImpl::metric(uint32_t index) const
{
    DiagramMgrImpl* manager = DiagramMgrImpl::current();
    return manager ? manager->getMetric(index) : 0.0f;
}

ZMath::Vec4f TimelineDiagramImpl::fillColour(bool group) const
{
    ZMath::Vec4f colour = group ? kGroupFillDefault : kElementFillDefault;
    ZUtils::Ptr<ZUtils::Unknown> given;
    ZUtils::Ptr<Palette> palette;
    DiagramMgrImpl* manager = DiagramMgrImpl::current();
    if (manager && ZUtils::succeeded(manager->getPalette(given.put())) && ZUtils::succeeded(palette.query(given.get())))
        palette->getColor(group ? kGroupForegroundFillColour : kFillColour[0], &colour);
    return colour;
}

ZUtils::Result TimelineDiagramImpl::setElementGroup(ZUtils::Unknown* group)
{
    mGroup = nullptr;
    if (group)
        mGroup.query(group);
    return rebuild();
}

ZUtils::Result TimelineDiagramImpl::getElementGroup(ZUtils::Unknown** out)
{
    if (!out)
        return ZUtils::raiseError(ZUtils::kInvalidData);
    *out = mGroup.get();
    if (*out)
        (*out)->addRef();
    return ZUtils::kSuccess;
}

ZUtils::Result TimelineDiagramImpl::getScene(ZScene::Zone** out)
{
    if (!out)
        return ZUtils::raiseError(ZUtils::kInvalidData);
    *out = mRoot.get();
    if (*out)
        (*out)->addRef();
    return ZUtils::kSuccess;
}

ZUtils::Result TimelineDiagramImpl::getItemContainer(ZScene::Zone** out)
{
    if (!out)
        return ZUtils::raiseError(ZUtils::kInvalidData);
    *out = mItems.get();
    if (*out)
        (*out)->addRef();
    return ZUtils::kSuccess;
}

ZUtils::Result TimelineDiagramImpl::lengthToTime(float x, ZShowPlan::Time* out)
{
    if (!out)
        return ZUtils::raiseError(ZUtils::kInvalidData);
    const float seconds =
        static_cast<float>(static_cast<double>(std::max(x, 0.0f)) / static_cast<double>(metric(kTimeScaleMetric)));
    // A scale of 0 (no manager) gives no time.
    if (!(seconds >= 0.0f) || std::isinf(seconds)) {
        *out = ZShowPlan::Time::unset();
        return ZUtils::kSuccess;
    }
    *out = ZShowPlan::Time(static_cast<int64_t>(static_cast<double>(seconds) * ZShowPlan::Time::kPerSecond));
    return ZUtils::kSuccess;
}

float TimelineDiagramImpl::timeToLength(ZShowPlan::Time time)
{
    const float seconds = static_cast<float>(static_cast<long double>(time.value()) / 1000000.0L);
    return seconds * metric(kTimeScaleMetric);
}

ZUtils::Result TimelineDiagramImpl::getElementItemBox(uint32_t row, ZMath::Box3f* out)
{
    if (!out || row >= mRows.size())
        return ZUtils::raiseError(ZUtils::kInvalidData);
    *out = mRows[row].bounds;
    return ZUtils::kSuccess;
}

void TimelineDiagramImpl::clearItems()
{
    if (!mItems)
        return;
    auto takeOut = [this](Item& item) {
        if (item.box)
            mItems->removeNode(item.box.get());
        if (item.place)
            mItems->removeNode(item.place.get());
    };
    takeOut(mPlanItem);
    for (Item& item : mRows)
        takeOut(item);
    mPlanItem = Item();
    mRows.clear();
}

bool TimelineDiagramImpl::makeItem(ZShowPlan::TimeElement* element, float top, float width, float height, float depth,
                                   const ZMath::Vec4f& colour, Item* out)
{
    const ZShowPlan::Time start = connectorTime(element, ZShowPlan::kStartPoint);
    const float x = start.isSet() ? timeToLength(start) : 0.0f;
    ZScene::CTransform place;
    ZUtils::Ptr<ZScene::Mesh> box;
    ZUtils::Ptr<ZScene::MeshData> fill = filledRectangle(0.0f, 0.0f, width, height, 0.0f, colour);
    ZUtils::Ptr<ZScene::Node> itemsRoot;
    if (!place || !fill || ZUtils::failed(mItems->getRoot(itemsRoot.put())) ||
        ZUtils::failed(
            ZUtils::PtrBase::createInstance(ZScene::CMesh::kCLSID, nullptr, ZScene::Mesh::kIID, box.putVoid())))
        return false;
    place->setPosition(ZMath::Vec3<float>(x, top, depth));
    place->setInput(ZScene::kAttrWorldMatrix, 0, itemsRoot.get(), ZScene::kAttrWorldMatrix, 0);
    box->addMeshData(fill.get());
    box->setInput(ZScene::kAttrWorldMatrix, 0, place.get(), ZScene::kAttrWorldMatrix, 0);
    mItems->addNode(place.get());
    mItems->addNode(box.get());
    out->element = element;
    out->place = place.get();
    out->box = box.get();
    out->bounds = ZMath::Box3f(x, top, depth, x + width, top + height, depth);
    return true;
}

ZUtils::Result TimelineDiagramImpl::rebuild()
{
    clearItems();
    if (!mGroup || !mItems)
        return ZUtils::kSuccess;
    const float depth = metric(kItemDepthMetric);
    const float smallest = metric(kSmallestWidthMetric);
    auto widthOf = [&](ZShowPlan::TimeElement* element) {
        const ZShowPlan::Time start = connectorTime(element, ZShowPlan::kStartPoint);
        const ZShowPlan::Time end = connectorTime(element, ZShowPlan::kEndPoint);
        const float length = start.isSet() && end.isSet() ? timeToLength(end) - timeToLength(start) : 0.0f;
        return std::max(length, smallest);
    };

    // The group's own bar along the top.
    if (ZUtils::Ptr<ZShowPlan::TimeElement> group; ZUtils::succeeded(group.query(mGroup.get())))
        makeItem(group.get(), 0.0f, widthOf(group.get()), metric(kBarHeightMetric), depth, fillColour(true),
                 &mPlanItem);

    // One row per time element, chains of connected members after each other, stacked
    // down from the first row.
    float top = metric(kFirstRowMetric);
    const float height = metric(kBandMetric) + metric(kBoxHeightMetric);
    std::vector<ZUtils::Ptr<ZShowPlan::TimeElement>> members;
    TimelineDiagramHelpers::collectGroupMembers(mGroup.get(), members);
    for (const ZUtils::Ptr<ZShowPlan::TimeElement>& element : members) {
        Item item;
        if (!makeItem(element.get(), top, widthOf(element.get()), height, depth, fillColour(false), &item))
            continue;
        mRows.push_back(item);
        top = top + height + metric(kRowGapMetric);
    }
    return ZUtils::kSuccess;
}

} // namespace ZStudio
