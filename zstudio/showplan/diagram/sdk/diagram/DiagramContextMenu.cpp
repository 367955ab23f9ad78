// The diagram's context menu, command list and element placement: the host's
// entries, a submenu per entry under the pointer (its element's commands), "Create"
// and "Selection"; a new element placed by what lies under the point. The creation
// controller makes the creating entries and the elements.
#include <algorithm>

#include "TimelineDiagramImpl.h"
#include "items/DiagramParts.h"
#include "zmessage/Message.h"
#include "zscene/Intersection.h"
#include "zsdescriptions/Descriptions.h"
#include "zsframework/CommandContexts.h"
#include "zsframework/EditorFunctions.h"
#include "zsframework/EditorHost.h"
#include "zsshowplandiagram/DiagramTools.h"

namespace ZStudio {

namespace {

// The most entries the menu lists under the pointer.
constexpr size_t kMostEntriesUnderPointer = 30;

// The items a pick found, nearest first.
class ItemHitList final : public ZUtils::Implement<HitList> {
public:
    // The 32-bit count matches the index type of getHit; itemsAt caps the hits at 30, so the
    // narrowing loses nothing.
    uint32_t getCount() override { return static_cast<uint32_t>(hits.size()); }
    // The caller gets its own reference to the hit object, since the temporary pointer is detached
    // into the output. The point is optional, but a null node or an index at or past the count is
    // refused as invalid data.
    ZUtils::Result getHit(uint32_t index, ZUtils::Unknown** node, ZMath::Vec3<float>* point) override
    {
        if (index >= hits.size() || !node)
            return ZUtils::raiseError(ZUtils::kInvalidData);
        *node = ZUtils::Ptr<ZUtils::Unknown>(hits[index].first).detach();
        if (point)
            *point = hits[index].second;
        return ZUtils::kSuccess;
    }
    // Each pair holds the object reported for a hit and the point where its item was hit. pickFrom
    // fills the list in the order itemsAt returns, and getHit relies on that order for its
    // indices.
    std::vector<std::pair<ZUtils::Ptr<ZUtils::Unknown>, ZMath::Vec3<float>>> hits;
};

} // namespace

// The entries run from general to specific: the host's commands for the diagram, a submenu per
// entry under the point, the creating entries, and last what concerns the selection. Only a null
// menu makes the call fail; a part that cannot be made is left out and the rest still follows.
ZUtils::Result TimelineDiagramImpl::buildContextMenu(const ZMath::Vec2<float>& point, ContextMenu* menu)
{
    if (!menu)
        return ZUtils::raiseError(ZUtils::kInvalidData);
    if (ZUtils::Ptr<InterfaceCommandService> host =
            createHostService<InterfaceCommandService>(kInterfaceCommandServiceClass))
        host->addCommands(menu, static_cast<TimelineDiagram*>(this));
    menu->addItem(nullptr, 0, 0);
    addEntriesMenu(point, menu);
    addCreateMenu(point, menu);
    // One selected item gets the context commands of its own class, while several go to the
    // creation controller together. With nothing selected neither branch adds anything. The
    // submenu is made after both the entry and its class description are found, so a failed lookup
    // leaves no empty "Selection" behind.
    if (mSelected.size() == 1) {
        ZUtils::Ptr<Entry> entry;
        ZUtils::Ptr<ClassDesc> description;
        if (ZUtils::succeeded(mSelected.front()->getEntry(entry.put())) && entry &&
            ZUtils::succeeded(entry->getClassDesc(description.put())) && description)
            if (ZUtils::Ptr<ContextMenu> selection = addSubMenu(menu, "Selection", nullptr))
                description->addContextCommands(entry.get(), selection.get());
    } else if (mSelected.size() > 1) {
        mCreation.addSelectionMenu(mSelected, menu);
    }
    return ZUtils::kSuccess;
}

ZUtils::Result TimelineDiagramImpl::addCommands(ContextMenu* list)
{
    if (!list)
        return ZUtils::raiseError(ZUtils::kInvalidData);
    list->addItem(nullptr, 0, 0);
    // One context naming this diagram is shared by all the rows, so each command acts on the
    // diagram whose list was built.
    ZUtils::Ptr<ZMessage::Message> context = makeCommandContext(0, static_cast<TimelineDiagram*>(this));
    const struct {
        ZUtils::UUID command;
        const char* text;
    } rows[] = {
        {kDiagramExecuteCmdClass, "Execute Timeline"},
        {kDiagramStopCmdClass, "Stop Timeline"},
        {kDiagramLayoutCmdClass, "Layout Diagram"},
    };
    // A command whose menu item cannot be made is skipped without losing the others.
    for (const auto& row : rows)
        if (ZUtils::Ptr<CommandItem> item =
                createCommandMenuItem(row.command, context.get(), row.text, nullptr, nullptr))
            list->addItem(item.get(), 0, 1);
    return ZUtils::kSuccess;
}

// Picks the plan's item and every entry's item at the point and keeps the hits whose z is at least
// the given depth, sorted by rising z. With a depth of 0.5, hits at z 0.9, 0.2 and 0.6 come back
// as 0.6 and 0.9. Both the menu and pickFrom build on this order.
std::vector<TimelineDiagramImpl::ItemHit> TimelineDiagramImpl::itemsAt(const ZMath::Vec2<float>& point, float depth)
{
    std::vector<ItemHit> hits;
    auto tryItem = [&](const ZUtils::Ptr<TimelineDiagramItem>& item) {
        ZUtils::Ptr<ZScene::Intersection> record;
        // Only kSuccess counts as a hit; another success code is treated as a miss. The search
        // through the hits keeps an item that is reachable twice from being listed twice.
        if (!item || item->pick(point.x, point.y, record.put()) != ZUtils::kSuccess ||
            std::any_of(hits.begin(), hits.end(), [&](const ItemHit& hit) { return hit.item.get() == item.get(); }))
            return;
        ZMath::Vec3<float> at;
        record->getCoord(at);
        if (at.z >= depth)
            hits.push_back({item, at});
    };
    tryItem(mPlanItem.item);
    for (const auto& [entry, shown] : mEntryItems)
        tryItem(shown.item);
    // The stable sort leaves items at equal z in the order they were tried, so the plan's item
    // stays ahead of an entry's item at the same depth.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const ItemHit& a, const ItemHit& b) { return a.point.z < b.point.z; });
    // The cut has to follow the sort: of 35 hits the 30 nearest remain, whereas cutting first
    // would drop items by their place in the map.
    if (hits.size() > kMostEntriesUnderPointer)
        hits.resize(kMostEntriesUnderPointer);
    return hits;
}

// Finding nothing returns a plain kFailure with a null output, without raising an error, since a
// point over empty space is an ordinary case.
ZUtils::Result TimelineDiagramImpl::pickFrom(const ZMath::Vec2<float>& point, float depth, HitList** out)
{
    if (!out)
        return ZUtils::raiseError(ZUtils::kInvalidData);
    *out = nullptr;
    const std::vector<ItemHit> hits = itemsAt(point, depth);
    if (hits.empty())
        return ZUtils::kFailure;
    ZUtils::Ptr<ItemHitList> list = ZUtils::make<ItemHitList>();
    // Each hit names the plan object its item shows, which the host finds the entry of.
    for (const ItemHit& hit : hits) {
        ZUtils::Ptr<ZUtils::Unknown> shown;
        ZUtils::Ptr<ElementItem> element;
        ZUtils::Ptr<ConnectionItem> connection;
        ZUtils::Ptr<ZShowPlan::Element> object;
        // An element item reports its element and a connection item its connection. If neither
        // gives an object, the diagram item itself is reported below, so every hit keeps its place
        // in the list.
        if (ZUtils::succeeded(element.query(hit.item.get())) && ZUtils::succeeded(element->getElement(object.put())))
            shown = ZUtils::Ptr<ZUtils::Unknown>(object.get());
        else if (ZUtils::succeeded(connection.query(hit.item.get())))
            connection->getConnection(shown.put());
        list->hits.emplace_back(shown ? shown : ZUtils::Ptr<ZUtils::Unknown>(hit.item.get()), hit.point);
    }
    *out = list.detach();
    return ZUtils::kSuccess;
}

void TimelineDiagramImpl::addEntriesMenu(const ZMath::Vec2<float>& point, ContextMenu* menu)
{
    // The flag delays the leading null item until an entry is really found, so it is added once at
    // most and not at all when no hit has an entry.
    bool first = true;
    for (const ItemHit& hit : itemsAt(point, DiagramParts::metric(kNearDepthMetric))) {
        const ZUtils::Ptr<TimelineDiagramItem>& item = hit.item;
        ZUtils::Ptr<Entry> entry;
        if (ZUtils::failed(item->getEntry(entry.put())) || !entry)
            continue;
        if (first)
            menu->addItem(nullptr, 0, 0);
        first = false;
        if (ZUtils::Ptr<ContextMenu> submenu = addSubMenu(menu, entry->getName(), nullptr))
            addElementMenu(item.get(), point, submenu.get());
    }
}

// The connector entry is added before the item's own entries, so it comes first in the submenu.
void TimelineDiagramImpl::addElementMenu(DiagramItem* item, const ZMath::Vec2<float>& point, ContextMenu* submenu)
{
    mCreation.addConnectorEntry(item, point, submenu);
    item->addContextMenuItems(point.x, point.y, submenu);
}

void TimelineDiagramImpl::addCreateMenu(const ZMath::Vec2<float>& point, ContextMenu* menu)
{
    mCreation.addCreateMenu(mGroup.get(), mGroupEntry.get(), point, menu);
}

ZUtils::Result TimelineDiagramImpl::createElement(const ZMath::Vec2<float>& point, const ZUtils::UUID& classId,
                                                  ZUtils::Unknown* owner, ZUtils::Unknown** out)
{
    if (!out)
        return ZUtils::raiseError(ZUtils::kInvalidData);
    *out = nullptr;
    // What the pick finds decides the placement: nothing means the diagram's own group, a
    // connection is split by the new element, a group takes it as a child, and another element is
    // followed by it.
    ZUtils::Ptr<DiagramItem> item;
    ZUtils::Ptr<ZScene::Intersection> hit;
    if (ZUtils::failed(pick(point.x, point.y, item.put(), hit.put())) || !item)
        return addChildOfClass(mGroup.get(), point, classId, owner, out);
    if (ZUtils::Ptr<ConnectionItem> connection; ZUtils::succeeded(connection.query(item.get()))) {
        ZUtils::Ptr<ZUtils::Unknown> shown;
        connection->getConnection(shown.put());
        return insertIntoConnection(shown.get(), classId, owner, out);
    }
    ZUtils::Ptr<ElementItem> shown;
    ZUtils::Ptr<ZShowPlan::Element> element;
    if (ZUtils::failed(shown.query(item.get())) || ZUtils::failed(shown->getElement(element.put())) || !element)
        return ZUtils::kFailure;
    // This test must come before the insertion below, because a group is an element too and would
    // otherwise get the new element after it instead of inside it.
    if (ZUtils::Ptr<ZShowPlan::ElementGroup> group; ZUtils::succeeded(group.query(element.get())))
        return addChildOfClass(group.get(), point, classId, owner, out);
    return insertAfterElement(element.get(), classId, owner, out);
}

ZUtils::Result TimelineDiagramImpl::addChildOfClass(ZShowPlan::ElementGroup* group, const ZMath::Vec2<float>& point,
                                                    const ZUtils::UUID& classId, ZUtils::Unknown* owner,
                                                    ZUtils::Unknown** out)
{
    // The class, owner and output travel as one request to the creation controller; this call and
    // the two below add no checks of their own.
    return mCreation.addChildOfClass(group, point, {classId, owner, out});
}

ZUtils::Result TimelineDiagramImpl::insertAfterElement(ZShowPlan::Element* element, const ZUtils::UUID& classId,
                                                       ZUtils::Unknown* owner, ZUtils::Unknown** out)
{
    return mCreation.insertAfterElement(element, {classId, owner, out});
}

ZUtils::Result TimelineDiagramImpl::insertIntoConnection(ZUtils::Unknown* connection, const ZUtils::UUID& classId,
                                                         ZUtils::Unknown* owner, ZUtils::Unknown** out)
{
    return mCreation.insertIntoConnection(connection, {classId, owner, out});
}

} // namespace ZStudio
