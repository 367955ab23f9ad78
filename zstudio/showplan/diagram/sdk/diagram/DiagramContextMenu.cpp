// The diagram's context menu and command list: the host's entries, a submenu per
// entry under the pointer (its element's commands, "Create Connector at" on a
// taggable element), "Create" with a command per element class the shown group takes
// (by category, in text order), and "Selection" with the grouping commands that fit
// the selected elements.
#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

#include "TimelineDiagramImpl.h"
#include "items/DiagramParts.h"
#include "manager/DiagramMgrImpl.h"
#include "zmessage/Message.h"
#include "zscene/Intersection.h"
#include "zsdescriptions/Descriptions.h"
#include "zsdescriptions/HostEntries.h"
#include "zsdescriptions/HostObjectLists.h"
#include "zsframework/CommandContexts.h"
#include "zsframework/EditorFunctions.h"
#include "zsframework/EditorHost.h"
#include "zsshowplanbase/Connector.h"
#include "zsshowplandesignprops/ElementGroupHandler.h"
#include "zsshowplandesignprops/ElementHandler.h"
#include "zsshowplandesignprops/TaggableElementHandler.h"
#include "zsshowplandesignprops/TimeElementHandler.h"
#include "zsshowplandiagram/DiagramTools.h"

namespace ZStudio {

namespace {

// The most entries the menu lists under the pointer.
constexpr size_t kMostEntriesUnderPointer = 30;

std::string shortest(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

ZShowPlan::Time connectorTime(ZShowPlan::TimeElement* element, uint32_t pointId)
{
    ZUtils::Ptr<ZShowPlan::TimeConnector> connector;
    ZShowPlan::Time time(0);
    if (ZUtils::succeeded(element->getTimeConnector(pointId, connector.put())) && connector)
        connector->getTime(&time);
    return time.isSet() ? time : ZShowPlan::Time(0);
}

// The items a pick found, nearest first.
class ItemHitList final : public ZUtils::Implement<HitList> {
public:
    uint32_t getCount() override { return static_cast<uint32_t>(hits.size()); }
    ZUtils::Result getHit(uint32_t index, ZUtils::Unknown** node, ZMath::Vec3<float>* point) override
    {
        if (index >= hits.size() || !node)
            return ZUtils::raiseError(ZUtils::kInvalidData);
        *node = ZUtils::Ptr<ZUtils::Unknown>(hits[index].first).detach();
        if (point)
            *point = hits[index].second;
        return ZUtils::kSuccess;
    }
    std::vector<std::pair<ZUtils::Ptr<ZUtils::Unknown>, ZMath::Vec3<float>>> hits;
};

void addCommandItem(ContextMenu* menu, const ZUtils::UUID& command, ZMessage::Message* context, const char* text,
                    ZUtils::Unknown* icon = nullptr)
{
    if (ZUtils::Ptr<CommandItem> item = createCommandMenuItem(command, context, text, icon, nullptr))
        menu->addItem(item.get(), 0, 0);
}

} // namespace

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
    if (mSelected.size() == 1) {
        ZUtils::Ptr<Entry> entry;
        ZUtils::Ptr<ClassDesc> description;
        if (ZUtils::succeeded(mSelected.front()->getEntry(entry.put())) && entry &&
            ZUtils::succeeded(entry->getClassDesc(description.put())) && description)
            if (ZUtils::Ptr<ContextMenu> selection = addSubMenu(menu, "Selection", nullptr))
                description->addContextCommands(entry.get(), selection.get());
    } else if (mSelected.size() > 1) {
        addSelectionMenu(menu);
    }
    return ZUtils::kSuccess;
}

ZUtils::Result TimelineDiagramImpl::addCommands(ContextMenu* list)
{
    if (!list)
        return ZUtils::raiseError(ZUtils::kInvalidData);
    list->addItem(nullptr, 0, 0);
    ZUtils::Ptr<ZMessage::Message> context = makeCommandContext(0, static_cast<TimelineDiagram*>(this));
    const struct {
        ZUtils::UUID command;
        const char* text;
    } rows[] = {
        {kDiagramExecuteCmdClass, "Execute Timeline"},
        {kDiagramStopCmdClass, "Stop Timeline"},
        {kDiagramLayoutCmdClass, "Layout Diagram"},
    };
    for (const auto& row : rows)
        if (ZUtils::Ptr<CommandItem> item =
                createCommandMenuItem(row.command, context.get(), row.text, nullptr, nullptr))
            list->addItem(item.get(), 0, 1);
    return ZUtils::kSuccess;
}

std::vector<TimelineDiagramImpl::ItemHit> TimelineDiagramImpl::itemsAt(const ZMath::Vec2<float>& point, float depth)
{
    std::vector<ItemHit> hits;
    auto tryItem = [&](const ZUtils::Ptr<TimelineDiagramItem>& item) {
        ZUtils::Ptr<ZScene::Intersection> record;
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
    std::stable_sort(hits.begin(), hits.end(),
                     [](const ItemHit& a, const ItemHit& b) { return a.point.z < b.point.z; });
    if (hits.size() > kMostEntriesUnderPointer)
        hits.resize(kMostEntriesUnderPointer);
    return hits;
}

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

void TimelineDiagramImpl::addElementMenu(DiagramItem* item, const ZMath::Vec2<float>& point, ContextMenu* submenu)
{
    ZUtils::Ptr<Entry> entry;
    ZUtils::Ptr<ZShowPlan::TaggableElement> taggable;
    ZUtils::Ptr<ZShowPlan::TimeElement> timed;
    if (ZUtils::succeeded(item->getEntry(entry.put())) && entry && !entry->isReadOnly() &&
        ZUtils::succeeded(entry->getObject(ZShowPlan::TaggableElement::kIID, taggable.putVoid())) && taggable &&
        taggable->canAddTags() && ZUtils::succeeded(timed.query(taggable.get()))) {
        // The time at the point, kept within the element.
        ZShowPlan::Time at;
        lengthToTime(point.x, &at);
        const ZShowPlan::Time start = connectorTime(timed.get(), ZShowPlan::kStartPoint);
        const ZShowPlan::Time end = connectorTime(timed.get(), ZShowPlan::kEndPoint);
        at = std::min(std::max(at, start), end);
        const float offset = static_cast<float>(static_cast<double>((at - start).value()) / 1000000.0);
        const float absolute = static_cast<float>(static_cast<double>(at.value()) / 1000000.0);
        ZUtils::Ptr<ZMessage::Message> context = makeCommandContext(0, entry.get());
        if (context) {
            context->addFloatField(2, offset);
            const std::string text = "Create Connector at " + shortest(absolute) + " (" + shortest(offset) + ")";
            addCommandItem(submenu, ZShowPlan::kCreateConnectorCmdClass, context.get(), text.c_str());
        }
    }
    item->addContextMenuItems(point.x, point.y, submenu);
}

void TimelineDiagramImpl::addCreateMenu(const ZMath::Vec2<float>& point, ContextMenu* menu)
{
    // The group takes no new members while it cannot be changed.
    DiagramMgrImpl* manager = DiagramMgrImpl::current();
    if (!manager || !mGroup || !mGroupEntry || mGroupEntry->isReadOnly())
        return;
    ZUtils::Ptr<EntryManager> entries = createHostService<EntryManager>(kEntryManagerClass);
    // Category text -> the classes in it, in the order the host reported them.
    std::map<std::string, std::vector<ZUtils::Ptr<ClassDesc>>> categories;
    std::vector<ZUtils::UUID> listed;
    for (const ZUtils::Ptr<ElementCreationTool>& tool : manager->createTools()) {
        ZUtils::UUID classId{};
        ZUtils::Ptr<ClassDesc> description;
        if (ZUtils::failed(tool->getClassId(&classId)) || !mGroup->canContainClass(classId) ||
            std::find(listed.begin(), listed.end(), classId) != listed.end())
            continue;
        const char* category = manager->getCategoryName(classId);
        if (!category || !entries || ZUtils::failed(entries->findClassDesc(classId, description.put())) || !description)
            continue;
        listed.push_back(classId);
        categories[category].push_back(description);
    }
    if (categories.empty())
        return;
    ZUtils::Ptr<ContextMenu> create = addSubMenu(menu, "Create", nullptr);
    if (!create)
        return;
    for (const auto& [category, descriptions] : categories) {
        ZUtils::Ptr<ContextMenu> submenu = addSubMenu(create.get(), category.c_str(), nullptr);
        for (const ZUtils::Ptr<ClassDesc>& description : descriptions) {
            ZUtils::UUID classId{};
            description->getUUID(&classId);
            ZUtils::Ptr<ZMessage::Message> context =
                makeCommandContext(kCreateDiagramField, static_cast<TimelineDiagram*>(this));
            ZMessage::CField position;
            if (!submenu || !context || !position)
                continue;
            position->setId(kCreatePointField);
            position->setVec2f(point);
            context->addField(position.get());
            context->addUUIDField(kCreateClassField, classId);
            ZUtils::Ptr<ZUtils::Unknown> icon;
            description->getIcon(icon.put());
            const std::string text = std::string("Create ") + (description->getName() ? description->getName() : "");
            addCommandItem(submenu.get(), kDiagramCreateElementCmdClass, context.get(), text.c_str(), icon.get());
        }
    }
}

void TimelineDiagramImpl::addSelectionMenu(ContextMenu* menu)
{
    ZUtils::Ptr<ObjectList> selected(kObjectListClass);
    ZUtils::Ptr<ZShowPlan::ElementHandler> elements(ZShowPlan::kElementHandlerClass);
    if (!selected || !elements)
        return;
    std::vector<ZUtils::Ptr<Entry>> entries;
    for (const ZUtils::Ptr<TimelineDiagramItem>& item : mSelected) {
        ZUtils::Ptr<ElementItem> shown;
        ZUtils::Ptr<Entry> entry;
        if (ZUtils::succeeded(shown.query(item.get())) && ZUtils::succeeded(item->getEntry(entry.put())) && entry) {
            entries.push_back(entry);
            selected->add(entry.get(), 1);
        }
    }
    if (entries.size() < 2)
        return;
    ZUtils::Ptr<ContextMenu> submenu = addSubMenu(menu, "Selection", nullptr);
    if (!submenu)
        return;
    if (elements->canGroup(selected.get())) {
        ZUtils::Ptr<ZMessage::Message> context = makeCommandContext();
        if (context) {
            context->addUUIDField(0, ZShowPlan::CTimelineGroup::kCLSID);
            context->addObjectField(1, selected.get());
            addCommandItem(submenu.get(), ZShowPlan::kGroupTimeElementsCmdClass, context.get(), "Group Elements");
        }
    }
    // A group that takes every other selected element.
    for (const ZUtils::Ptr<Entry>& group : entries) {
        ZUtils::Ptr<ZShowPlan::ElementGroup> target = entryObject<ZShowPlan::ElementGroup>(group.get());
        ZUtils::Ptr<ObjectList> others(kObjectListClass);
        if (!target || !others)
            continue;
        bool all = true;
        for (const ZUtils::Ptr<Entry>& other : entries) {
            if (other.get() == group.get())
                continue;
            ZUtils::Ptr<ZShowPlan::Element> element = entryObject<ZShowPlan::Element>(other.get());
            if (!element || !elements->canReparent(element.get(), target.get()))
                all = false;
            else
                others->add(other.get(), 1);
        }
        ZUtils::Ptr<ZMessage::Message> context = makeCommandContext();
        if (!all || !context)
            continue;
        context->addObjectField(1, group.get());
        context->addObjectField(2, others.get());
        const std::string text = std::string("Add to Group ") + group->getName();
        addCommandItem(submenu.get(), ZShowPlan::kAddGroupElementsCmdClass, context.get(), text.c_str());
    }
}

} // namespace ZStudio
