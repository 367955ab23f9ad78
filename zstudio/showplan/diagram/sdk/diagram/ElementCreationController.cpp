/*
 * Turns create gestures and context menus into new plan elements, time connections and command
 * items. The three insertion methods work out a parent group, a connector point and a time, and
 * leave the making to createIn; two of them then link the result to its neighbours through
 * connect. Those two hold a CompoundStep open around their edits and write the out parameter only
 * once it is committed. The menu methods edit nothing themselves: they test what the group or
 * selection allows, pack the arguments into numbered fields of a message context, and attach that
 * context to a command item.
 */
#include "ElementCreationController.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

#include "manager/DiagramMgrImpl.h"
#include "zmessage/Message.h"
#include "zsdescriptions/Descriptions.h"
#include "zsdescriptions/HostEntries.h"
#include "zsdescriptions/HostObjectLists.h"
#include "zsframework/Actions.h"
#include "zsframework/CommandContexts.h"
#include "zsframework/EditorFunctions.h"
#include "zsframework/EditorHost.h"
#include "zsshowplanbase/Connector.h"
#include "zsshowplanbase/PlanWalk.h"
#include "zsshowplandesignprops/ConnectionHandler.h"
#include "zsshowplandesignprops/ElementGroupHandler.h"
#include "zsshowplandesignprops/ElementHandler.h"
#include "zsshowplandesignprops/Play2DAudioElementHandler.h"
#include "zsshowplandesignprops/TaggableElementHandler.h"
#include "zsshowplandesignprops/TimeConnectionHandler.h"
#include "zsshowplandesignprops/TimeElementHandler.h"
#include "zsshowplandiagram/DiagramTools.h"
#include "zutils/FactoryManager.h"
#include "zutils/LogSite.h"
#include "zutils/String.h"

namespace ZStudio {

namespace {

constexpr const char* kCreateStepText = "Create Timeline Element";
// The merge command's field of the entries it joins.
constexpr uint32_t kMergeEntriesField = 2;

// Null stands for a null element, an object that is no time element, or one without a connector at
// that point. Callers can therefore chain it into connect or use it as a yes/no test.
ZUtils::Ptr<ZShowPlan::TimeConnector> timeConnectorOf(ZUtils::Unknown* element, uint32_t pointId)
{
    ZUtils::Ptr<ZShowPlan::TimeConnector> connector;
    if (ZUtils::Ptr<ZShowPlan::TimeElement> timed; element && ZUtils::succeeded(timed.query(element)))
        timed->getTimeConnector(pointId, connector.put());
    return connector;
}

// The class's registered name, else its id as text.
ZUtils::String classNameOf(const ZUtils::UUID& classId)
{
    // A factory without a class name is treated like a missing one, so the log line that uses this
    // always has some text to print.
    ZUtils::CFactoryManager factories;
    ZUtils::Ptr<ZUtils::ClassFactoryExt> factory;
    if (factories && ZUtils::succeeded(factories->getFactoryExt(classId, factory.put())) && factory &&
        factory->className())
        return factory->className();
    return classId.toString();
}

// The time applies to the connector named by pointId, so the caller chooses which point of the new
// element is pinned there.
ZUtils::Result createIn(ZShowPlan::ElementGroup* group, const ZUtils::UUID& classId, ZUtils::Unknown* owner,
                        uint32_t pointId, ZShowPlan::Time time, ZUtils::Ptr<Entry>* created)
{
    ZUtils::Ptr<ZShowPlan::TimeElementHandler> times(ZShowPlan::kTimeElementHandlerClass);
    if (!times)
        return ZUtils::raiseError(ZUtils::kFailure);
    // The pointer returned by findEntry is a temporary that lives until the end of this statement,
    // so the entry stays held throughout the call.
    return times->createTimeElement(classId, nullptr, owner, findEntry(group).get(), pointId, &time, created->put());
}

// Joins the two connectors by a new time connection; kFailure when none was made.
ZUtils::Result connect(ZShowPlan::TimeConnector* from, ZShowPlan::TimeConnector* to, ZUtils::Unknown* owner)
{
    ZUtils::Ptr<ZShowPlan::TimeConnectionHandler> connections(ZShowPlan::kTimeConnectionHandlerClass);
    ZUtils::Ptr<Entry> made;
    // Null connectors are refused here, which lets callers pass the result of timeConnectorOf
    // without testing it first.
    if (!connections || !from || !to)
        return ZUtils::kFailure;
    const ZUtils::Result result = connections->createTimeConnection(from, to, owner, made.put());
    // A handler that reports success but hands back no entry counts as a failure, so a caller
    // never commits a step that lacks its connection.
    return ZUtils::failed(result) ? result : made ? ZUtils::kSuccess : ZUtils::kFailure;
}

std::string shortest(float value)
{
    char text[32];
    // Six significant digits without trailing zeros: 3.0 gives "3", 2.5 gives "2.5" and 12.345678
    // gives "12.3457". Even a negative number with an exponent stays far below 32 characters.
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

ZShowPlan::Time connectorTime(ZShowPlan::TimeElement* element, uint32_t pointId)
{
    // A missing connector, a failed read and an unset time all end as time 0, so the clamping and
    // subtraction in addConnectorEntry always work on set times.
    ZUtils::Ptr<ZShowPlan::TimeConnector> connector;
    ZShowPlan::Time time(0);
    if (ZUtils::succeeded(element->getTimeConnector(pointId, connector.put())) && connector)
        connector->getTime(&time);
    return time.isSet() ? time : ZShowPlan::Time(0);
}

void addCommandItem(ContextMenu* menu, const ZUtils::UUID& command, ZMessage::Message* context, const char* text,
                    ZUtils::Unknown* icon = nullptr)
{
    // A command for which no menu item could be made is simply left out of the menu.
    if (ZUtils::Ptr<CommandItem> item = createCommandMenuItem(command, context, text, icon, nullptr))
        menu->addItem(item.get(), 0, 0);
}

} // namespace

ElementCreationController::ElementCreationController(TimelineDiagram& diagram) : mDiagram(diagram) {}

ZUtils::Result ElementCreationController::addChildOfClass(ZShowPlan::ElementGroup* group,
                                                          const ZMath::Vec2<float>& point,
                                                          const ElementRequest& request)
{
    // The request holds its class id by reference and its out parameter by pointer, so both must
    // outlive the call.
    const auto& [classId, owner, out] = request;
    // The group is asked before anything is made. A null group takes the same path as a refusal,
    // and the log names the class, not the group.
    if (!group || !group->canContainClass(classId)) {
        Z_LOG_ERROR("zstudio", "Can't add child of class: %s", classNameOf(classId).utf8());
        return ZUtils::raiseError(ZUtils::kInvalidData);
    }
    ZShowPlan::Time time;
    // Points left of the diagram's origin give time 0, since lengthToTime clamps negative lengths.
    mDiagram.lengthToTime(point.x, &time);
    ZUtils::Ptr<Entry> created;
    // A single edit needs no compound step. Unlike the two insertions below, out is written
    // whatever the result is.
    const ZUtils::Result result = createIn(group, classId, owner, ZShowPlan::kStartPoint, time, &created);
    *out = created.detach();
    return result;
}

ZUtils::Result ElementCreationController::insertAfterElement(ZShowPlan::Element* element, const ElementRequest& request)
{
    const auto& [classId, owner, out] = request;
    ZUtils::Ptr<ZShowPlan::ElementGroup> parent;
    ZUtils::Ptr<ZShowPlan::TimeConnector> end = timeConnectorOf(element, ZShowPlan::kEndPoint);
    if (ZUtils::failed(element->getParent(parent.put())) || !parent)
        return ZUtils::kFailure;
    // Opened before the first edit, so that making the element and connecting it belong to one
    // step. The early returns below leave without committing it.
    CompoundStep step(kCreateStepText);
    ZUtils::Ptr<Entry> created;
    // The new element's start is pinned to the time of the old element's end: after an element
    // that ends at 4 s, the new one starts at 4 s.
    ZUtils::Result result =
        createIn(parent.get(), classId, owner, ZShowPlan::kStartPoint, ZShowPlan::timeOf(end.get()), &created);
    if (ZUtils::failed(result))
        return result;
    // Creation has to come first, because the second connector is read from the created entry. If
    // either element lacks the connector, connect fails and the step is not committed.
    result = connect(
        end.get(), timeConnectorOf(entryObject<ZShowPlan::Element>(created.get()).get(), ZShowPlan::kStartPoint).get(),
        owner);
    if (ZUtils::failed(result))
        return result;
    result = step.commit();
    // The reference passes to the caller only after a successful commit; otherwise the local
    // pointer releases it.
    if (ZUtils::succeeded(result))
        *out = created.detach();
    return result;
}

ZUtils::Result ElementCreationController::insertIntoConnection(ZUtils::Unknown* connection,
                                                               const ElementRequest& request)
{
    const auto& [classId, owner, out] = request;
    ZUtils::Ptr<ZShowPlan::TimeConnection> joined;
    ZUtils::Ptr<ZShowPlan::Element> ends[2];
    uint32_t points[2] = {0, 0};
    if (!connection || ZUtils::failed(joined.query(connection)))
        return ZUtils::kFailure;
    // Both ends are checked before any edit. Connector 0 is fetched just to prove that the end is
    // a time element; the connectors really used are those in points.
    for (uint32_t end = 0; end < 2; ++end)
        if (ZUtils::failed(joined->getPoint(end, ends[end].put(), &points[end])) ||
            !timeConnectorOf(ends[end].get(), 0))
            return ZUtils::kFailure;
    // Both times are read while the old connection still exists, before any edit can move its
    // ends.
    const ZShowPlan::Time from = ZShowPlan::timeOf(timeConnectorOf(ends[0].get(), points[0]).get());
    const ZShowPlan::Time to = ZShowPlan::timeOf(timeConnectorOf(ends[1].get(), points[1]).get());
    // Half the distance is added to the first time, which avoids summing two large values. Between
    // 2000000 and 5000000 the result is 3500000, and an odd distance is cut to a whole unit. If
    // either end has no time, the new element gets an unset one.
    const ZShowPlan::Time halfway = from.isSet() && to.isSet()
                                        ? ZShowPlan::Time(from.value() + (to.value() - from.value()) / 2)
                                        : ZShowPlan::Time::unset();
    ZUtils::Ptr<ZShowPlan::ElementGroup> parent;
    // The new element joins the group of the connection's first end; the second end's group is not
    // consulted.
    if (ZUtils::failed(ends[0]->getParent(parent.put())) || !parent)
        return ZUtils::kFailure;
    CompoundStep step(kCreateStepText);
    ZUtils::Ptr<Entry> created;
    // The new element's connector with the second end's point id is placed halfway. For a
    // connection from one element's end to another's start, that is the new element's start.
    ZUtils::Result result = createIn(parent.get(), classId, owner, points[1], halfway, &created);
    if (ZUtils::failed(result))
        return result;
    ZUtils::Ptr<ZShowPlan::ConnectionHandler> connections(ZShowPlan::kConnectionHandlerClass);
    if (!connections)
        return ZUtils::raiseError(ZUtils::kFailure);
    // The old connection goes before its two replacements are made, inside the same step, so the
    // ends are not joined both directly and through the new element.
    result = connections->removeConnection(findEntry(joined.get()).get());
    if (ZUtils::failed(result))
        return result;
    ZUtils::Ptr<ZShowPlan::Element> made = entryObject<ZShowPlan::Element>(created.get());
    // The new connections repeat the point ids of the old one. With end-to-start from A to B, the
    // first joins A's end to the new start, and the second joins the new end to B's start.
    result =
        connect(timeConnectorOf(ends[0].get(), points[0]).get(), timeConnectorOf(made.get(), points[1]).get(), owner);
    if (ZUtils::succeeded(result))
        result = connect(timeConnectorOf(made.get(), points[0]).get(), timeConnectorOf(ends[1].get(), points[1]).get(),
                         owner);
    // Each stage runs only if the one before succeeded, so a failed second connection skips the
    // commit and leaves out untouched.
    if (ZUtils::succeeded(result))
        result = step.commit();
    if (ZUtils::succeeded(result))
        *out = created.detach();
    return result;
}

void ElementCreationController::addConnectorEntry(DiagramItem* item, const ZMath::Vec2<float>& point,
                                                  ContextMenu* submenu)
{
    ZUtils::Ptr<Entry> entry;
    ZUtils::Ptr<ZShowPlan::TaggableElement> taggable;
    ZUtils::Ptr<ZShowPlan::TimeElement> timed;
    // The entry is offered only for a writable entry whose object accepts tags and also has times;
    // any failed test leaves the submenu unchanged.
    if (ZUtils::succeeded(item->getEntry(entry.put())) && entry && !entry->isReadOnly() &&
        ZUtils::succeeded(entry->getObject(ZShowPlan::TaggableElement::kIID, taggable.putVoid())) && taggable &&
        taggable->canAddTags() && ZUtils::succeeded(timed.query(taggable.get()))) {
        // The time at the point, kept within the element.
        ZShowPlan::Time at;
        mDiagram.lengthToTime(point.x, &at);
        const ZShowPlan::Time start = connectorTime(timed.get(), ZShowPlan::kStartPoint);
        const ZShowPlan::Time end = connectorTime(timed.get(), ZShowPlan::kEndPoint);
        // With an element from 2 s to 5 s, a point at 7 s becomes 5 s, the offset 3, and the text
        // "Create Connector at 5 (3)".
        at = std::min(std::max(at, start), end);
        const float offset = static_cast<float>(static_cast<double>((at - start).value()) / 1000000.0);
        const float absolute = static_cast<float>(static_cast<double>(at.value()) / 1000000.0);
        ZUtils::Ptr<ZMessage::Message> context = makeCommandContext(0, entry.get());
        if (context) {
            // The command receives the offset from the element's start; the absolute time appears
            // only in the menu text.
            context->addFloatField(2, offset);
            const std::string text = "Create Connector at " + shortest(absolute) + " (" + shortest(offset) + ")";
            addCommandItem(submenu, ZShowPlan::kCreateConnectorCmdClass, context.get(), text.c_str());
        }
    }
}

void ElementCreationController::addCreateMenu(ZShowPlan::ElementGroup* group, Entry* groupEntry,
                                              const ZMath::Vec2<float>& point, ContextMenu* menu)
{
    // The group takes no new members while it cannot be changed.
    DiagramMgrImpl* manager = DiagramMgrImpl::current();
    if (!manager || !group || !groupEntry || groupEntry->isReadOnly())
        return;
    ZUtils::Ptr<EntryManager> entries = createHostService<EntryManager>(kEntryManagerClass);
    // Category text -> the classes in it, in the order the host reported them.
    std::map<std::string, std::vector<ZUtils::Ptr<ClassDesc>>> categories;
    // Several tools may create the same class; this list keeps such a class to one menu entry.
    std::vector<ZUtils::UUID> listed;
    for (const ZUtils::Ptr<ElementCreationTool>& tool : manager->createTools()) {
        ZUtils::UUID classId{};
        ZUtils::Ptr<ClassDesc> description;
        if (ZUtils::failed(tool->getClassId(&classId)) || !group->canContainClass(classId) ||
            std::find(listed.begin(), listed.end(), classId) != listed.end())
            continue;
        const char* category = manager->getCategoryName(classId);
        if (!category || !entries || ZUtils::failed(entries->findClassDesc(classId, description.put())) || !description)
            continue;
        // Noted only after category and description were found, so a class that failed here is
        // tried again if another tool offers it.
        listed.push_back(classId);
        // The map copies the category text into its key and sorts by it, so the submenus come out
        // in text order, while classes keep the order of the tools.
        categories[category].push_back(description);
    }
    // Tested before the submenu is added, so a group that takes none of the classes shows no empty
    // "Create".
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
            // A fresh context per item, because each one carries its own class id.
            ZUtils::Ptr<ZMessage::Message> context = makeCommandContext(kCreateDiagramField, &mDiagram);
            ZMessage::CField position;
            if (!submenu || !context || !position)
                continue;
            position->setId(kCreatePointField);
            // The point is stored as given, in diagram coordinates; no time is worked out here.
            position->setVec2f(point);
            context->addField(position.get());
            context->addUUIDField(kCreateClassField, classId);
            ZUtils::Ptr<ZUtils::Unknown> icon;
            description->getIcon(icon.put());
            // A description may have no name, and building a string from a null pointer is
            // undefined, hence the empty fallback.
            const std::string text = std::string("Create ") + (description->getName() ? description->getName() : "");
            addCommandItem(submenu.get(), kDiagramCreateElementCmdClass, context.get(), text.c_str(), icon.get());
        }
    }
}

void ElementCreationController::addSelectionMenu(const std::vector<ZUtils::Ptr<TimelineDiagramItem>>& selectedItems,
                                                 ContextMenu* menu)
{
    ZUtils::Ptr<ObjectList> selected(kObjectListClass);
    ZUtils::Ptr<ZShowPlan::ElementHandler> elements(ZShowPlan::kElementHandlerClass);
    if (!selected || !elements)
        return;
    std::vector<ZUtils::Ptr<Entry>> entries;
    // Items that are not element items, or have no entry, are left out. The entries go both into a
    // vector, for the pairwise checks below, and into the host's list, which the handlers and
    // commands take.
    for (const ZUtils::Ptr<TimelineDiagramItem>& item : selectedItems) {
        ZUtils::Ptr<ElementItem> shown;
        ZUtils::Ptr<Entry> entry;
        if (ZUtils::succeeded(shown.query(item.get())) && ZUtils::succeeded(item->getEntry(entry.put())) && entry) {
            entries.push_back(entry);
            selected->add(entry.get(), 1);
        }
    }
    // Counts the entries that passed the filter, not the selected items: one element selected
    // together with an item that was filtered out gives no submenu.
    if (entries.size() < 2)
        return;
    ZUtils::Ptr<ContextMenu> submenu = addSubMenu(menu, "Selection", nullptr);
    if (!submenu)
        return;
    if (elements->canGroup(selected.get())) {
        ZUtils::Ptr<ZMessage::Message> context = makeCommandContext();
        if (context) {
            // Field 0 names the class of the group to make, field 1 lists the elements that go
            // into it.
            context->addUUIDField(0, ZShowPlan::CTimelineGroup::kCLSID);
            context->addObjectField(1, selected.get());
            addCommandItem(submenu.get(), ZShowPlan::kGroupTimeElementsCmdClass, context.get(), "Group Elements");
        }
    }
    // A group that takes every other selected element.
    for (const ZUtils::Ptr<Entry>& group : entries) {
        // Each selected group is tried as the target. With groups G and H and element E selected,
        // "Add to Group G" appears only if both H and E may move into G, and H is judged
        // separately.
        ZUtils::Ptr<ZShowPlan::ElementGroup> target = entryObject<ZShowPlan::ElementGroup>(group.get());
        ZUtils::Ptr<ObjectList> others(kObjectListClass);
        if (!target || !others)
            continue;
        bool all = true;
        for (const ZUtils::Ptr<Entry>& other : entries) {
            if (other.get() == group.get())
                continue;
            ZUtils::Ptr<ZShowPlan::Element> element = entryObject<ZShowPlan::Element>(other.get());
            // One refusal is enough to drop the command for this group, so it never moves just
            // part of the selection.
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
    // Pieces of one sample that follow each other, which the audio handler joins into one
    // element.
    ZUtils::Ptr<ObjectSet> pieces(kObjectSetClass);
    ZUtils::Ptr<ZShowPlan::Play2DAudioElementHandler> audio(ZShowPlan::kPlay2DAudioElementHandlerClass);
    // The set is filled from the same list that grouping uses, and the audio handler alone decides
    // whether its members can be joined.
    if (pieces && audio && ZUtils::succeeded(pieces->setList(selected.get())) && audio->canMerge(pieces.get()))
        if (ZUtils::Ptr<ZMessage::Message> context = makeCommandContext(kMergeEntriesField, pieces.get()))
            addCommandItem(submenu.get(), ZShowPlan::kMergeCmdClass, context.get(), "Merge");
}

} // namespace ZStudio
