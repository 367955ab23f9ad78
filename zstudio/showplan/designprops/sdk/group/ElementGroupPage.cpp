/*
 * Dissolves element groups and adds elements to them, and offers the first of these in a group's
 * context menu. Menu entries and commands only pass entries through a message context; the handler
 * checks them and does the work. It moves the elements through the ElementHandler service, one
 * reparent each, inside a compound step that is committed only after all moves succeeded. The
 * numbered context fields are the contract between whoever fills a context and the command that
 * reads it.
 */
#include "ElementGroupPage.h"

#include <vector>

#include "classes/PlanClassDescs.h"
#include "common/PlanContext.h"
#include "common/PlanIcons.h"
#include "common/PlanMenus.h"
#include "element/ElementActions.h"
#include "zsdescriptions/EntryLists.h"
#include "zsdescriptions/HostObjectLists.h"
#include "zsframework/Actions.h"
#include "zsshowplanbase/PlanWalk.h"
#include "zsshowplandesignprops/ElementHandler.h"

namespace ZShowPlan {

namespace {

// Boxes inside a frame.
const std::vector<const char*> kGroupPicture = {
    "                ", " ############## ", " #            # ", " # xxxx       # ",
    " # xxxx       # ", " #            # ", " #     xxxx   # ", " #     xxxx   # ",
    " #            # ", " #   xxxx     # ", " #   xxxx     # ", " #            # ",
    " ############## ", "                ", "                ", "                ",
};

// Stops at the first member the outer group refuses. An empty group passes, as it has no member to
// refuse.
bool takesEveryMember(ElementGroup* outer, ElementGroup* group)
{
    for (const ZUtils::Ptr<Element>& member : membersOf(group))
        if (!outer->canAddChild(member.get()))
            return false;
    return true;
}

} // namespace

ElementGroupDescImpl::ElementGroupDescImpl()
{
    describeInterface(*this, ElementGroup::kIID, "ElementGroup", "An set of actions within a Show Plan",
                      pictureIcon("zstudio:showplan:elementgroup", kGroupPicture,
                                  {"  c None", "# c #404850", ". c #F0F4F8", "x c #3070C0", "o c #202428"})
                          .get());
}

// "Ungroup" appears only for a group inside another one that can take all its members. A group
// that cannot be written still gets the entry, with the last argument false.
ZUtils::Result ElementGroupDescImpl::addContextCommands(ZUtils::Unknown* object, ZStudio::ContextMenu* menu)
{
    if (!object)
        return InterfaceDescBase::addContextCommands(object, menu);
    const auto [entry, group] = menuTargetOf<ElementGroup>(object, menu);
    if (!group)
        return ZUtils::kSuccess;
    addSeparator(menu);
    ZUtils::Ptr<ElementGroup> outer = parentOf(group.get());
    // The same test is made again in ungroup, because the command can also run without this menu.
    if (outer && takesEveryMember(outer.get(), group.get()))
        addCommandEntry(menu, kUngroupGroupCmdClass, ZStudio::makeCommandContext(0, entry.get()).get(), "Ungroup",
                        isWritable(entry.get()));
    return ZUtils::kSuccess;
}

// Moves the members out one by one and then deletes the emptied group. All checks come before the
// step is opened, so a refusal changes nothing.
ZUtils::Result ElementGroupHandlerImpl::ungroup(ZStudio::Entry* entry)
{
    if (!isWritable(entry))
        return refuseArgument("No group to ungroup, or one that cannot be changed");
    ZUtils::Ptr<ElementGroup> group = ZStudio::entryObject<ElementGroup>(entry);
    if (!group)
        return refuseArgument("The entry is no element group");
    ZUtils::Ptr<ElementGroup> outer = parentOf(group.get());
    ZUtils::Ptr<ZStudio::Entry> outerEntry = ZStudio::findEntry(outer.get());
    // Asked for all members up front, so that a refusal cannot come after some have already moved.
    // A group with no outer group skips the test; the menu does not offer that case, but this
    // method accepts it.
    if (outer && !takesEveryMember(outer.get(), group.get()))
        return ZUtils::kFailure;
    ZUtils::Ptr<ElementHandler> elements(kElementHandlerClass);
    if (!elements)
        return ZUtils::kFailure;
    ZStudio::CompoundStep step("Ungroup");
    // Takes child 0 each time because a moved member leaves the group and the next one takes its
    // place: with members a, b, c the loop moves a, then b, then c. An index counting upwards
    // would skip b. The loop ends only because each successful reparent lowers the count.
    while (group->getChildCount() > 0) {
        ZUtils::Ptr<Element> member;
        group->getChild(0, member.put());
        const ZUtils::Result result = elements->reparent(ZStudio::findEntry(member.get()).get(), outerEntry.get());
        if (ZUtils::failed(result))
            return result;
    }
    // Must come last: deleting an element group also deletes the members it still holds.
    const ZUtils::Result result = elements->deleteElement(entry);
    if (ZUtils::failed(result))
        return result;
    return step.commit();
}

// Requires both entries to be writable, then leaves it to reparent to take the element out of its
// present group and put it into this one.
ZUtils::Result ElementGroupHandlerImpl::addElement(ZStudio::Entry* group, ZStudio::Entry* element)
{
    if (!isWritable(group) || !isWritable(element))
        return refuseArgument("No group or no element, or one that cannot be changed");
    ZUtils::Ptr<ElementHandler> elements(kElementHandlerClass);
    if (!elements)
        return ZUtils::kFailure;
    ZStudio::CompoundStep step("Add to Group");
    const ZUtils::Result result = elements->reparent(element, group);
    if (ZUtils::failed(result))
        return result;
    return step.commit();
}

// Adds the entries in list order and stops at the first failure, before the commit. An empty list
// succeeds without moving anything.
ZUtils::Result ElementGroupHandlerImpl::addElements(ZStudio::Entry* group, ZStudio::ObjectList* entries)
{
    if (!isWritable(group) || !entries)
        return refuseArgument("No group or no elements, or a group that cannot be changed");
    ZStudio::CompoundStep step("Add to Group");
    for (const ZUtils::Ptr<ZStudio::Entry>& entry : ZStudio::entriesOf(entries)) {
        if (!isWritable(entry.get()))
            return refuseArgument("An element to add cannot be changed");
        // addElement opens its own compound step, which here lies inside the one opened above, so
        // the whole list belongs to one action.
        const ZUtils::Result result = addElement(group, entry.get());
        if (ZUtils::failed(result))
            return result;
    }
    return step.commit();
}

namespace ElementGroupHelpers {

UngroupCmd::UngroupCmd() : ZStudio::ArgumentCommand({0})
{
    setName("zstudio:showplan:elementGroup.ungroup");
    setText("Ungroup all items in a group");
}

// Reads the group from field 0, where the context menu puts it; an entry that holds no
// ElementGroup is refused.
ZUtils::Result UngroupCmd::onExecute(ZMessage::Message* context)
{
    ZUtils::Ptr<ZStudio::Entry> group = contextEntry<ElementGroup>(context, 0);
    if (!group)
        return refuseArgument("The command's context gives no group");
    ZUtils::Ptr<ElementGroupHandler> handler(kElementGroupHandlerClass);
    return handler ? handler->ungroup(group.get()) : ZUtils::kFailure;
}

AddElementsCmd::AddElementsCmd() : ZStudio::ArgumentCommand({0})
{
    setName("zstudio:showplan:elementGroup.addElements");
    setText("Add Group Elements");
}

// Field 0 is a single element, field 1 the group and field 2 a list of entries.
ZUtils::Result AddElementsCmd::onExecute(ZMessage::Message* context)
{
    if (!context)
        return refuseArgument("The command has no context");
    ZUtils::Ptr<ZStudio::Entry> element = contextEntry<Element>(context, 0);
    ZUtils::Ptr<ZStudio::Entry> group = contextEntry<ElementGroup>(context, 1);
    ZUtils::Ptr<ZStudio::ObjectList> entries;
    // A single element takes precedence: with field 0 filled, the list in field 2 is not even
    // read.
    if (!element)
        entries = ZStudio::messageObject<ZStudio::ObjectList>(context, 2);
    ZUtils::Ptr<ElementGroupHandler> handler(kElementGroupHandlerClass);
    if (!handler)
        return ZUtils::kFailure;
    if (group && element)
        return handler->addElement(group.get(), element.get());
    if (group && entries)
        return handler->addElements(group.get(), entries.get());
    return refuseArgument("The command's context gives no group or nothing to add");
}

} // namespace ElementGroupHelpers

} // namespace ZShowPlan
