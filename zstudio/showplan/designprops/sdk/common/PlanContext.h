// What the plan pages' commands and services share: reading a command context's fields
// by id (an entry, or a plan object whose entry the host finds), refusing bad arguments
// with 0x80000003 in the log category "zstudio", running the host's create command and
// committing the step of a creation, the plan times and durations shown on pages as
// seconds, and an element's group (its connectors come from the plan walk).
#pragma once

#include <stdint.h>

#include "zmessage/Field.h"
#include "zmessage/Message.h"
#include "zsdescriptions/EditorMessages.h"
#include "zsdescriptions/HostEntries.h"
#include "zsframework/Actions.h"
#include "zsframework/CommandContexts.h"
#include "zsshowplanbase/Connector.h"
#include "zsshowplanbase/Element.h"
#include "zsshowplanbase/ElementGroup.h"
#include "zsshowplanbase/PlanWalk.h"
#include "zsshowplanbase/Time.h"
#include "zutils/Ptr.h"
#include "zutils/UUID.h"

namespace ZShowPlan {

// Raises kInvalidData with the text and answers it.
ZUtils::Result refuseArgument(const char* why);

// The host lists no read-only entries: every listed object may be changed.
inline bool isWritable(ZStudio::Entry* entry)
{
    return entry != nullptr;
}

// The context's field with the id; null without a context or such a field.
ZUtils::Ptr<ZMessage::Field> contextField(ZMessage::Message* context, uint32_t id);

// The field's plan object of interface I, or the object of the field's entry.
template <class I>
ZUtils::Ptr<I> contextPlanObject(ZMessage::Message* context, uint32_t id)
{
    ZUtils::Ptr<I> object = ZStudio::messageObject<I>(context, id);
    if (!object)
        object = ZStudio::entryObject<I>(ZStudio::messageObject<ZStudio::Entry>(context, id).get());
    return object;
}

// The field's entry, or the entry of the field's plan object of interface I.
template <class I>
ZUtils::Ptr<ZStudio::Entry> contextEntry(ZMessage::Message* context, uint32_t id)
{
    ZUtils::Ptr<ZStudio::Entry> entry = ZStudio::messageObject<ZStudio::Entry>(context, id);
    if (!entry)
        entry = ZStudio::findEntry(ZStudio::messageObject<I>(context, id).get());
    return entry;
}

// A command's answer: the object it made in the context's new-entry field, in place of
// one given before.
void answerNewObject(ZMessage::Message* context, ZUtils::Unknown* created);

// Runs the host's create command for a new object of the class (named when a name is
// given, under the owner when one is): the new entry in `created`; the command's
// failure, or 0x80000000 when it gave no entry.
ZUtils::Result createHostObject(const ZUtils::UUID& classId, const char* name, ZUtils::Unknown* owner,
                                ZUtils::Ptr<ZStudio::Entry>* created);

// Commits the step that made the new entry and then hands the entry out: the step's
// failure (nothing handed out), else kSuccess.
ZUtils::Result commitCreation(ZStudio::CompoundStep& step, ZUtils::Ptr<ZStudio::Entry>& created, ZStudio::Entry** out);

// A plan time in seconds as the pages show it; the unset time shows as -1 (the seconds
// that the create and move commands take for unset).
float secondsOf(Time time);

// How a page value shows a plan time as float seconds (the microseconds divided by
// 1000000) and stores the seconds typed (truncated to whole microseconds).
struct SecondsAdapter {
    static float toShown(Time time) { return static_cast<float>(static_cast<double>(time.value()) / 1000000.0); }
    static Time toStored(float seconds) { return Time::fromSeconds(seconds); }
};

// A page value's free getter and setter of a timed plan object's duration (an
// element's or a connection's) in seconds; the value's argument A goes unused.
template <class A, class T>
float durationSeconds(A, T* object)
{
    Time duration(0);
    object->getDuration(&duration);
    return secondsOf(duration);
}
template <class A, class T>
ZUtils::Result setDurationSeconds(A, T* object, float seconds)
{
    return object->setDuration(Time::fromSeconds(seconds));
}

// The group that holds the element; null when none does or the element is null.
ZUtils::Ptr<ElementGroup> parentOf(Element* element);

} // namespace ZShowPlan
