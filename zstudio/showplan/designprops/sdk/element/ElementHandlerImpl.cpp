/*
 * Implements the element editing service: naming, grouping, moving and deleting elements and their
 * connectors. Editing methods first check that the entries can be changed, then open a compound
 * step, record actions in it and commit only when all of them succeeded; an early return leaves
 * the step uncommitted. Deletion runs through unlinkElement(), which empties a group by calling
 * deleteElement() for its members and so recurses down the tree. onLifetime() uses the same
 * routine for deletions that start in the host. No state is kept in the object between the calls
 * shown here; the plan and the host entries hold it all.
 */
#include "ElementHandlerImpl.h"

#include <QApplication>
#include <QInputDialog>
#include <QWidget>
#include <set>
#include <string>
#include <vector>

#include "ElementActions.h"
#include "common/PlanContext.h"
#include "zmessage/Field.h"
#include "zmessage/Message.h"
#include "zsdescriptions/Controls.h"
#include "zsdescriptions/EditorMessages.h"
#include "zsdescriptions/EntryLists.h"
#include "zsdescriptions/HostObjectLists.h"
#include "zsdescriptions/HostServices.h"
#include "zsframework/CommandContexts.h"
#include "zsframework/ErrorReport.h"
#include "zsshowplanbase/PlanWalk.h"
#include "zsshowplandesignprops/ConnectionHandler.h"
#include "zutils/Collectors.h"
#include "zutils/Identity.h"

namespace ZShowPlan {

namespace {

// Applies the action and records it in the open step.
ZUtils::Result record(ZUtils::Ptr<ZStudio::Action> action)
{
    return action ? ZStudio::recordAction(action.get()) : ZUtils::kFailure;
}

// Moves an element as two recorded actions, out of the old group and into the new one. It opens no
// step itself: the caller must hold one, so that both halves are undone together and a failed
// second half is not committed.
ZUtils::Result reparentSteps(ZStudio::Entry* entry, Element* element, ZStudio::Entry* groupEntry)
{
    ZUtils::Ptr<ElementGroup> old = parentOf(element);
    if (old) {
        // Without an entry for the old group the removal could not be recorded, so the move fails
        // before anything has changed.
        ZUtils::Ptr<ZStudio::Entry> oldEntry = ZStudio::findEntry(old.get());
        if (!oldEntry)
            return ZUtils::kFailure;
        const ZUtils::Result result =
            record(ZUtils::make<ElementHelpers::ReparentActionImpl>(oldEntry.get(), entry, false));
        if (ZUtils::failed(result))
            return result;
    }
    return record(ZUtils::make<ElementHelpers::ReparentActionImpl>(groupEntry, entry, true));
}

} // namespace

// Appends 1, 2, 3 and so on to the stem until no connector of the element has that name. With "In"
// and "In1" present, a base of "In" gives "In2"; a free base is returned as it is. The names of
// all connectors count, including that of one about to be renamed.
ZUtils::String ElementHandlerImpl::makeUniqueConnectorName(Element* element, const char* base)
{
    if (!element)
        return {};
    const std::string stem = base && *base ? base : "NewTag";
    std::set<std::string> names;
    for (const ZUtils::Ptr<Connector>& connector : connectorsOf(element))
        if (const char* name = connector->getName(); name && *name)
            names.insert(name);
    std::string name = stem;
    for (uint32_t number = 1; names.count(name); ++number)
        name = stem + std::to_string(number);
    return ZUtils::String(name.c_str());
}

namespace {

// The element, its group, that group's group and so on, the outermost first.
std::vector<ZUtils::Unknown*> chainOf(Element* element)
{
    // For B in group G2 in group G1 the result is G1, G2, B. Outermost first lets
    // findCommonAncestor() compare chains from index 0 although their lengths differ.
    std::vector<ZUtils::Unknown*> chain;
    ZUtils::Ptr<Element> link(element);
    while (link) {
        ZUtils::Ptr<ZUtils::Unknown> identity;
        // The pointers are taken through the Unknown interface so that a group reached from
        // different members compares equal by address. They serve for comparison and for a query
        // on the last one.
        link->queryInterface(ZUtils::Unknown::kIID, identity.putVoid());
        chain.insert(chain.begin(), identity.get());
        ZUtils::Ptr<ElementGroup> parent = parentOf(link.get());
        // Cleared first, so the loop ends when there is no parent.
        link = nullptr;
        if (parent)
            link = ZUtils::Ptr<Element>(parent.get());
    }
    return chain;
}

// Collects the entries that give an element and can be changed. The others are left out and only
// reported through allElements, which canGroup() treats as a refusal and findCommonAncestor()
// ignores.
std::vector<ZUtils::Ptr<Element>> elementsOf(ZStudio::ObjectList* entries, bool* allElements)
{
    std::vector<ZUtils::Ptr<Element>> elements;
    *allElements = true;
    for (const ZUtils::Ptr<ZStudio::Entry>& entry : ZStudio::entriesOf(entries)) {
        ZUtils::Ptr<Element> element = ZStudio::entryObject<Element>(entry.get());
        if (element && isWritable(entry.get()))
            elements.push_back(element);
        else
            *allElements = false;
    }
    return elements;
}

} // namespace

// Narrows path to the leading part shared by the chains read so far; its last link is the
// innermost common ancestor. Chains G1, A and G1, G2, B share one link, so the answer is G1. A
// single element is its own answer, and a listed group that contains the other elements is the
// answer itself.
ZUtils::Result ElementHandlerImpl::findCommonAncestor(ZStudio::ObjectList* entries, Element** out)
{
    *out = nullptr;
    bool allElements = true;
    std::vector<ZUtils::Unknown*> path;
    // Tells "no chain read yet" from "nothing in common": an empty path after the first element
    // must stay empty and not be filled by the next chain.
    bool first = true;
    for (const ZUtils::Ptr<Element>& element : elementsOf(entries, &allElements)) {
        const std::vector<ZUtils::Unknown*> chain = chainOf(element.get());
        if (first) {
            path = chain;
            first = false;
            continue;
        }
        size_t common = 0;
        while (common < path.size() && common < chain.size() && path[common] == chain[common])
            ++common;
        path.resize(common);
    }
    // Answers 1 with a null out when the list gives no usable element or the chains share no link.
    // Callers must compare with kSuccess or look at out.
    if (path.empty())
        return 1;
    return path.back()->queryInterface(Element::kIID, reinterpret_cast<void**>(out));
}

bool ElementHandlerImpl::canGroup(ZStudio::ObjectList* entries)
{
    bool allElements = true;
    const std::vector<ZUtils::Ptr<Element>> elements = elementsOf(entries, &allElements);
    // Grouping needs at least two elements, and one unusable entry refuses the whole selection.
    if (!entries || !allElements || elements.size() < 2)
        return false;
    // No listed element may lie inside another listed one.
    for (const ZUtils::Ptr<Element>& element : elements)
        for (const ZUtils::Ptr<Element>& other : elements) {
            // The query tells whether the other element is a group at all; only then can it
            // contain this one. Every ordered pair is tried, so the order of the selection does
            // not matter.
            ZUtils::Ptr<ElementGroup> group;
            if (element.get() != other.get() && ZUtils::succeeded(group.query(other.get())) && group &&
                element->isInside(group.get()))
                return false;
        }
    ZUtils::Ptr<Element> ancestor;
    return findCommonAncestor(entries, ancestor.put()) == ZUtils::kSuccess && ancestor;
}

// Refuses moves that would close a loop: an element into itself, or a group into a group lying
// somewhere inside it. Whatever remains is for the target group to decide through canAddChild().
bool ElementHandlerImpl::canReparent(Element* element, ElementGroup* group)
{
    if (!element || !group || ZUtils::sameObject(element, group))
        return false;
    ZUtils::Ptr<ElementGroup> asGroup;
    if (ZUtils::succeeded(asGroup.query(element)) && asGroup && group->isInside(asGroup.get()))
        return false;
    return group->canAddChild(element);
}

ZUtils::Result ElementHandlerImpl::reparent(ZStudio::Entry* entry, ZStudio::Entry* groupEntry)
{
    ZUtils::Ptr<Element> element = ZStudio::entryObject<Element>(entry);
    ZUtils::Ptr<ElementGroup> group = ZStudio::entryObject<ElementGroup>(groupEntry);
    if (!isWritable(entry) || !isWritable(groupEntry) || !element || !group)
        return refuseArgument("Cannot reparent: no element or group, or one that cannot be changed");
    // Already a member: success without a step, so no empty entry reaches the undo history. This
    // also comes before canReparent(), whose refusal would otherwise turn a harmless request into
    // an error.
    if (ZUtils::sameObject(parentOf(element.get()).get(), group.get()))
        return ZUtils::kSuccess;
    if (!canReparent(element.get(), group.get()))
        return refuseArgument("The group cannot take the element");
    ZStudio::CompoundStep step("Reparent Element");
    const ZUtils::Result result = reparentSteps(entry, element.get(), groupEntry);
    return ZUtils::failed(result) ? result : step.commit();
}

ZUtils::Result ElementHandlerImpl::ungroup(ZStudio::Entry* entry)
{
    ZUtils::Ptr<Element> element = ZStudio::entryObject<Element>(entry);
    if (!isWritable(entry) || !element)
        return refuseArgument("Cannot ungroup: no element, or one that cannot be changed");
    // Moves the element one level up, into the group around its own group, and not out of all
    // groups. For B in G2 in G1 the target is G1. An element whose group lies in no other group
    // stays where it is and the call succeeds.
    ZUtils::Ptr<ElementGroup> outer = parentOf(parentOf(element.get()).get());
    if (!outer)
        return ZUtils::kSuccess;
    ZUtils::Ptr<ZStudio::Entry> outerEntry = ZStudio::findEntry(outer.get());
    if (!isWritable(outerEntry.get()))
        return refuseArgument("The outer group cannot be changed");
    ZStudio::CompoundStep step("Remove from Group");
    const ZUtils::Result result = reparentSteps(entry, element.get(), outerEntry.get());
    return ZUtils::failed(result) ? result : step.commit();
}

// Works in two passes. The first collects the entries and checks that they can be changed, so a
// locked connection stops the call before any is removed; the second removes them through the
// connection service. It opens no step of its own, and a failure in the second pass leaves earlier
// removals for the caller's step to deal with.
ZUtils::Result ElementHandlerImpl::detachConnections(Connector* connector)
{
    if (!connector)
        return ZUtils::kSuccess;
    // Each connection once, in the order met; one without an entry is not the editor's.
    std::vector<ZUtils::Ptr<ZStudio::Entry>> entries;
    for (const HeldConnection& held : connectionsOf(connector)) {
        ZUtils::Ptr<ZStudio::Entry> entry = ZStudio::findEntry(held.connection.get());
        if (!entry)
            continue;
        if (!isWritable(entry.get()))
            return ZUtils::kFailure;
        // A connection can be met more than once on a connector, and removing it a second time
        // would work on an entry already gone.
        bool known = false;
        for (const ZUtils::Ptr<ZStudio::Entry>& held : entries)
            known = known || held.get() == entry.get();
        if (!known)
            entries.push_back(entry);
    }
    ZUtils::Ptr<ConnectionHandler> connections(kConnectionHandlerClass);
    if (!connections)
        return ZUtils::kFailure;
    for (const ZUtils::Ptr<ZStudio::Entry>& entry : entries) {
        const ZUtils::Result result = connections->removeConnection(entry.get());
        if (ZUtils::failed(result))
            return result;
    }
    return ZUtils::kSuccess;
}

ZUtils::Result ElementHandlerImpl::deleteElement(ZStudio::Entry* entry)
{
    ZUtils::Ptr<Element> element = ZStudio::entryObject<Element>(entry);
    if (!isWritable(entry) || !element)
        return refuseArgument("Cannot delete: no element, or one that cannot be changed");
    // The plan itself lies in no group: refused before its members are touched.
    if (!parentOf(element.get()))
        return ZUtils::kFailure;
    const QString text = QString("Delete element: %1").arg(QString::fromUtf8(entry->getName()));
    // Opened before the unlinking, so the member deletions, detached connections, removal from the
    // group and the host's own delete belong to one step.
    ZStudio::CompoundStep step(text.toUtf8().constData());
    // Must run before the host's delete command: it needs the element still in the plan to find
    // its members, connections and group.
    ZUtils::Result result = unlinkElement(entry, element.get());
    if (ZUtils::failed(result))
        return result;
    ZUtils::Ptr<ZStudio::Command> remove;
    ZUtils::Ptr<ZStudio::CommandExecutor> executor;
    ZMessage::CMessage context;
    {
        // An editor without these classes is an expected case, answered by the refusal below. The
        // block limits the suppression to the two create() calls.
        ZUtils::ErrorSuppression quiet(ZUtils::kClassNotAvailable);
        remove.create(kHostDeleteCommand);
        executor.create(ZStudio::kCommandExecutorClass);
    }
    if (!remove || !executor || !context)
        return refuseArgument("The editor cannot delete objects");
    context->setType(ZStudio::kCommandContextMessage);
    context->addObjectField(ZStudio::kEntryField, entry);
    result = executor->execute(remove.get(), context.get());
    return ZUtils::failed(result) ? result : step.commit();
}

// Lets go of everything tied to the element, from the inside out: members are deleted, connections
// removed, and last the element leaves its group. It can be run again on an element already
// unlinked, where it finds nothing to do and succeeds; onLifetime() relies on that.
ZUtils::Result ElementHandlerImpl::unlinkElement(ZStudio::Entry* entry, Element* element)
{
    ZUtils::Ptr<ElementGroup> group;
    if (ZUtils::succeeded(group.query(element)) && group) {
        for (const ZUtils::Ptr<Element>& member : membersOf(group.get())) {
            // A member without an entry is passed over, since deleteElement() works on entries.
            // One that cannot be changed stops the whole deletion.
            ZUtils::Ptr<ZStudio::Entry> memberEntry = ZStudio::findEntry(member.get());
            if (!memberEntry)
                continue;
            if (!isWritable(memberEntry.get()))
                return ZUtils::kFailure;
            const ZUtils::Result result = deleteElement(memberEntry.get());
            if (ZUtils::failed(result))
                return result;
        }
    }
    for (const ZUtils::Ptr<Connector>& connector : connectorsOf(element)) {
        const ZUtils::Result result = detachConnections(connector.get());
        if (ZUtils::failed(result))
            return result;
    }
    ZUtils::Ptr<ElementGroup> parent = parentOf(element);
    // No group means the element was taken out before, which counts as done.
    if (!parent)
        return ZUtils::kSuccess;
    ZUtils::Ptr<ZStudio::Entry> parentEntry = ZStudio::findEntry(parent.get());
    if (!parentEntry)
        return ZUtils::kFailure;
    return record(ZUtils::make<ElementHelpers::ReparentActionImpl>(parentEntry.get(), entry, false));
}

ZUtils::Result ElementHandlerImpl::registerUUIDs(ZUtils::UUIDCollector* collector)
{
    return collector->add(1, &Element::kIID);
}

ZUtils::Result ElementHandlerImpl::onLifetime(ZUtils::Unknown* object, ZMessage::Message* message)
{
    ZUtils::Ptr<ZMessage::Field> flags;
    ZUtils::Ptr<ZStudio::Entry> entry;
    // Only a notice with the deleting flag set goes further; every other message is answered with
    // success. The order of the tests matters: the type is known before the field is read, and the
    // last test fills entry for the code below.
    if (!object || !message || message->getType() != ZStudio::kEntryNoticeMessage ||
        ZUtils::failed(message->getField(ZStudio::kFlagsField, flags.put())) || !flags ||
        !(flags->getInt() & ZStudio::kEntryDeletingFlag) || ZUtils::failed(entry.query(object)))
        return ZUtils::kSuccess;
    // An element deleted by the host alone (from its tree) still lies in its group,
    // holds its members and has its connections: they go in the deletion's step. One
    // deleted through deleteElement has let go of them already.
    ZUtils::Ptr<Element> element = ZStudio::entryObject<Element>(entry.get());
    return element ? unlinkElement(entry.get(), element.get()) : ZUtils::kSuccess;
}

ZUtils::Result ElementHandlerImpl::removeConnector(Connector* connector)
{
    ZUtils::Ptr<Element> element;
    if (connector)
        connector->getElement(element.put());
    ZUtils::Ptr<ZStudio::Entry> entry = ZStudio::findEntry(element.get());
    if (!connector || !connector->isDeletable() || !element || !isWritable(entry.get()))
        return refuseArgument("The connector cannot be removed");
    ZStudio::CompoundStep step("Remove Connector");
    // The connections go first, while the connector is still on its element; the removal itself is
    // recorded after them in the same step.
    ZUtils::Result result = detachConnections(connector);
    if (ZUtils::failed(result))
        return result;
    result = record(ZUtils::make<ElementHelpers::RemoveCtorActionImpl>(entry.get(), connector));
    return ZUtils::failed(result) ? result : step.commit();
}

ZUtils::Result ElementHandlerImpl::renameConnector(Connector* connector, const char* name)
{
    ZUtils::Ptr<Element> element;
    if (connector)
        connector->getElement(element.put());
    ZUtils::Ptr<ZStudio::Entry> entry = ZStudio::findEntry(element.get());
    if (!connector || (element && !isWritable(entry.get())))
        return refuseArgument("The connector cannot be renamed");
    const std::string oldName = connector->getName() ? connector->getName() : "";
    std::string wanted = name ? name : "";
    // Only a null name opens the dialog, with the old name filled in. Cancelling it or leaving it
    // empty answers kFailure and changes nothing.
    if (!name) {
        QWidget* parent = QApplication::activeWindow();
        bool accepted = false;
        const QString text = QInputDialog::getText(parent, "Rename Connector", "New Name:", QLineEdit::Normal,
                                                   QString::fromUtf8(oldName.c_str()), &accepted);
        if (!accepted || text.isEmpty())
            return ZUtils::kFailure;
        wanted = text.toUtf8().constData();
    }
    // Needed before the search for a unique name: the connector's own name counts as taken there,
    // so confirming "Tag" unchanged would otherwise rename it to "Tag1".
    if (wanted == oldName)
        return ZUtils::kSuccess;
    // The name recorded can differ from the one asked for: "Tag" becomes "Tag1" when another
    // connector has it, and an empty wish becomes "NewTag" or a numbered form of it.
    const std::string unique = makeUniqueConnectorName(element.get(), wanted.c_str()).utf8();
    if (!entry)
        return refuseArgument("The connector belongs to no element of the editor");
    // A rename the connector refuses is answered as its failure and records nothing.
    return ZStudio::recordAction(
        ZUtils::make<ElementHelpers::RenameCtorActionImpl>(entry.get(), connector->getPointId(), oldName, unique)
            .get());
}

} // namespace ZShowPlan
