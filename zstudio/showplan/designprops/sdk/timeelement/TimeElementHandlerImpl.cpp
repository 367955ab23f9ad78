/*
 * Creates time elements and groups in a show plan, each inside a compound step, and offers both as
 * commands. A command's onExecute reads its context into a Creation, fetches the handler by class
 * id, passes the values on and writes the new entry back into the context. createGroup builds on
 * createTimeElement: the group is itself created as a time element, and the grouped entries are
 * then moved under it. Argument checks come before the step opens, and commitCreation comes last,
 * so a failed call never reaches it.
 */
#include "TimeElementHandlerImpl.h"

#include <algorithm>
#include <string>

#include "common/PlanContext.h"
#include "element/ElementActions.h"
#include "zsdescriptions/EntryLists.h"
#include "zsdescriptions/HostObjectLists.h"
#include "zsdescriptions/HostServices.h"
#include "zsdescriptions/HostValues.h"
#include "zsframework/Actions.h"
#include "zsshowplanbase/Connector.h"
#include "zsshowplanbase/PlanWalk.h"
#include "zsshowplandesignprops/ElementHandler.h"
#include "zsshowplandesignprops/TimeConnectorHandler.h"

namespace ZShowPlan {

namespace {

// The field's text, or none.
bool contextText(ZMessage::Message* context, uint32_t id, std::string* out)
{
    // A missing text leaves *out untouched, so the caller must go by the return value and not by
    // the string.
    ZUtils::Ptr<ZStudio::TextValue> text = ZStudio::messageObject<ZStudio::TextValue>(context, id);
    if (!text)
        return false;
    *out = text->getText();
    return true;
}

bool contextClassId(ZMessage::Message* context, uint32_t id, ZUtils::UUID* out)
{
    // Fails both when the field is absent and when its value cannot be read as a UUID.
    ZUtils::Ptr<ZMessage::Field> field = contextField(context, id);
    return field && ZUtils::succeeded(field->getUUID(*out));
}

// What a create command's context says of the new object: its class, its name (none
// without one), its owner and the group it goes into.
struct Creation {
    ZUtils::UUID classId{};
    std::string name;
    // Keeps a missing name apart from an empty one: both leave name empty, but only the missing
    // one becomes null in nameOrNull.
    bool named = false;
    ZUtils::Ptr<ZUtils::Unknown> owner;
    ZUtils::Ptr<ZStudio::Entry> group;

    // The pointer leads into name, so it holds only while this Creation lives and name is
    // unchanged; each onExecute keeps its Creation until the handler has returned.
    const char* nameOrNull() const { return named ? name.c_str() : nullptr; }
};

// Reads the fields of those ids; false without a context or a class.
bool readCreation(ZMessage::Message* context, uint32_t classArg, uint32_t nameArg, uint32_t ownerArg, uint32_t groupArg,
                  Creation* out)
{
    // Only the class is required. The name, owner and group may be missing and then stay unnamed
    // or null, which the handlers have to deal with.
    if (!context || !contextClassId(context, classArg, &out->classId))
        return false;
    out->named = contextText(context, nameArg, &out->name);
    out->owner = ZStudio::messageObject<ZUtils::Unknown>(context, ownerArg);
    out->group = contextEntry<ElementGroup>(context, groupArg);
    return true;
}

// The command's answer: what the handler answered, with the entry it made in the
// context.
ZUtils::Result answerCreation(ZMessage::Message* context, ZUtils::Result result, ZStudio::Entry* created)
{
    // The context is changed only when the call succeeded and gave an entry; the handler's result
    // goes back unchanged in either case.
    if (ZUtils::succeeded(result) && created)
        answerNewObject(context, created);
    return result;
}

} // namespace

// Makes the object, moves its connector pointId to the wanted time and then puts it into the
// group. *out is cleared first and handed on only to commitCreation, so it stays null after an
// earlier return.
ZUtils::Result TimeElementHandlerImpl::createTimeElement(const ZUtils::UUID& classId, const char* name,
                                                         ZUtils::Unknown* owner, ZStudio::Entry* groupEntry,
                                                         uint32_t pointId, const Time* time, ZStudio::Entry** out)
{
    *out = nullptr;
    if (!isWritable(groupEntry))
        return refuseArgument("No group to put the new element in, or one that cannot be changed");
    ZUtils::Ptr<ElementGroup> group = ZStudio::entryObject<ElementGroup>(groupEntry);
    if (!group || !time)
        return refuseArgument("The new element's group is no element group");
    // Opened after the argument checks, so a refused call starts no step; the creation, the time
    // change and the reparenting all fall inside it.
    ZStudio::CompoundStep step("Create Timeline Element");
    ZUtils::Ptr<ZStudio::Entry> created;
    ZUtils::Result result = createHostObject(classId, name, owner, &created);
    if (ZUtils::failed(result))
        return result;
    // A copy, because the time may have to be clamped and the caller's value is const.
    Time at = *time;
    ZUtils::Ptr<TimeElement> span;
    // A group that is a time element itself limits the new time to its own span. With a group from
    // 5 s to 15 s, 3 s becomes 5 s, 20 s becomes 15 s and 8 s stays. The end is applied last, so
    // it wins if it lies before the start. For other groups the time is taken as given.
    if (ZUtils::succeeded(span.query(group.get())) && span) {
        at = std::max(at, elementTime(span.get(), kStartPoint));
        at = std::min(at, elementTime(span.get(), kEndPoint));
    }
    ZUtils::Ptr<TimeElement> element = ZStudio::entryObject<TimeElement>(created.get());
    ZUtils::Ptr<TimeConnector> connector;
    // The connector stays null when the new object is no TimeElement or has none at pointId; the
    // check below turns that into a failure.
    if (element)
        element->getTimeConnector(pointId, connector.put());
    ZUtils::Ptr<TimeConnectorHandler> times(kTimeConnectorHandlerClass);
    ZUtils::Ptr<ElementHandler> elements(kElementHandlerClass);
    if (!connector || !times || !elements)
        return ZUtils::kFailure;
    // The time is set while the element is still outside the group; it was clamped against the
    // group's span beforehand, so it already fits when reparent runs.
    result = times->changeTimeInEntry(created.get(), connector.get(), &at);
    if (ZUtils::failed(result))
        return result;
    result = elements->reparent(created.get(), groupEntry);
    if (ZUtils::failed(result))
        return result;
    return commitCreation(step, created, out);
}

// Groups the entries under a new element of class classId. The parent is the given group or,
// without one, the entries' common ancestor.
ZUtils::Result TimeElementGroupHandlerImpl::createGroup(const ZUtils::UUID& classId, ZStudio::ObjectList* entries,
                                                        ZStudio::Entry* groupEntry, const char* name,
                                                        ZUtils::Unknown* owner, ZStudio::Entry** out)
{
    *out = nullptr;
    ZUtils::Ptr<ElementHandler> elements(kElementHandlerClass);
    if (!elements || !entries || !elements->canGroup(entries))
        return ZUtils::kFailure;
    ZUtils::Ptr<ElementGroup> parent = ZStudio::entryObject<ElementGroup>(groupEntry);
    if (!parent) {
        ZUtils::Ptr<Element> ancestor;
        // Asks for kSuccess exactly, so any other succeeding code counts as no ancestor. The
        // ancestor must also be an ElementGroup, or parent stays null and the call fails.
        if (elements->findCommonAncestor(entries, ancestor.put()) == ZUtils::kSuccess && ancestor)
            parent.query(ancestor.get());
    }
    // An ancestor is found as an object, while createTimeElement and isWritable take an entry, so
    // the entry is looked up for both kinds of parent.
    ZUtils::Ptr<ZStudio::Entry> parentEntry = ZStudio::findEntry(parent.get());
    if (!parent || !isWritable(parentEntry.get()))
        return ZUtils::kFailure;
    ZStudio::CompoundStep step("Group Timeline Elements");
    ZUtils::Ptr<TimeElementHandler> times(kTimeElementHandlerClass);
    ZUtils::Ptr<ZStudio::Entry> created;
    // The new group's start connector goes here, but createTimeElement still clamps it: inside a
    // parent that starts later, the group begins at the parent's start.
    const Time start = kNewGroupStart;
    ZUtils::Result result =
        times ? times->createTimeElement(classId, name, owner, parentEntry.get(), kStartPoint, &start, created.put())
              : ZUtils::kFailure;
    if (ZUtils::failed(result))
        return result;
    if (!created)
        return ZUtils::kFailure;
    for (const ZUtils::Ptr<ZStudio::Entry>& entry : ZStudio::entriesOf(entries)) {
        // Tested before the type, so one entry that cannot be changed fails the whole call even if
        // it is no time element.
        if (!isWritable(entry.get()))
            return ZUtils::kFailure;
        // Entries that are not time elements are passed over and keep their present parent.
        if (!ZStudio::entryObject<TimeElement>(entry.get()))
            continue;
        result = elements->reparent(entry.get(), created.get());
        if (ZUtils::failed(result))
            return result;
    }
    return commitCreation(step, created, out);
}

namespace TimeElementHelpers {

namespace {

// Field ids in the command's context. Code that fills the context must use the same numbers, and
// they differ from those of the group command below: the name is 1 here and 3 there.
constexpr uint32_t kClassArg = 0;
constexpr uint32_t kNameArg = 1;
constexpr uint32_t kOwnerArg = 2;
constexpr uint32_t kGroupArg = 3;
constexpr uint32_t kPointArg = 4;
constexpr uint32_t kSecondsArg = 5;

} // namespace

CreateCmdImpl::CreateCmdImpl() : ZStudio::ArgumentCommand({kClassArg})
{
    // The text set here also stands in planCommandTexts of the tests' MenuFixture, so the two must
    // change together.
    setName("zstudio:showplan:timeElement.create");
    setText("Create a time element");
}

ZUtils::Result CreateCmdImpl::onExecute(ZMessage::Message* context)
{
    Creation creation;
    if (!readCreation(context, kClassArg, kNameArg, kOwnerArg, kGroupArg, &creation))
        return refuseArgument("The command's context gives no class to create");
    ZUtils::Ptr<ZMessage::Field> point = contextField(context, kPointArg);
    ZUtils::Ptr<ZMessage::Field> seconds = contextField(context, kSecondsArg);
    // Point and time are required here as well as the class, since without them the new element
    // could not be placed.
    if (!point || !seconds)
        return refuseArgument("The command's context gives no point or no time");
    const Time time = planTimeFromSeconds(seconds->getFloat());
    ZUtils::Ptr<TimeElementHandler> handler(kTimeElementHandlerClass);
    ZUtils::Ptr<ZStudio::Entry> created;
    const ZUtils::Result result =
        handler ? handler->createTimeElement(creation.classId, creation.nameOrNull(), creation.owner.get(),
                                             creation.group.get(), static_cast<uint32_t>(point->getInt()), &time,
                                             created.put())
                : ZUtils::kFailure;
    return answerCreation(context, result, created.get());
}

} // namespace TimeElementHelpers

namespace TimeElementGroupHelpers {

namespace {

constexpr uint32_t kClassArg = 0;
constexpr uint32_t kEntriesArg = 1;
constexpr uint32_t kGroupArg = 2;
constexpr uint32_t kNameArg = 3;
constexpr uint32_t kOwnerArg = 4;

} // namespace

CreateCmdImpl::CreateCmdImpl() : ZStudio::ArgumentCommand({kClassArg})
{
    setName("zstudio:showplan:timeElementGroup.create");
    setText("Group");
}

ZUtils::Result CreateCmdImpl::onExecute(ZMessage::Message* context)
{
    Creation creation;
    if (!readCreation(context, kClassArg, kNameArg, kOwnerArg, kGroupArg, &creation))
        return refuseArgument("The command's context gives no class of group");
    // The entries are required, but the group is not: createGroup looks for a common ancestor when
    // it gets none.
    ZUtils::Ptr<ZStudio::ObjectList> entries = ZStudio::messageObject<ZStudio::ObjectList>(context, kEntriesArg);
    if (!entries)
        return refuseArgument("The command's context gives no entries to group");
    ZUtils::Ptr<TimeElementGroupHandler> handler(kTimeElementGroupHandlerClass);
    ZUtils::Ptr<ZStudio::Entry> created;
    const ZUtils::Result result = handler
                                      ? handler->createGroup(creation.classId, entries.get(), creation.group.get(),
                                                             creation.nameOrNull(), creation.owner.get(), created.put())
                                      : ZUtils::kFailure;
    return answerCreation(context, result, created.get());
}

} // namespace TimeElementGroupHelpers

} // namespace ZShowPlan
