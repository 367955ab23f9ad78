/*
 * Helpers for plan commands, which pass their arguments and answers as fields of a context
 * message. Creating an object fills such a context, runs the host's command on it and reads the
 * new entry back from it; commitCreation then closes the caller's step before the entry is handed
 * out.
 */
#include "PlanContext.h"

#include "zsdescriptions/HostServices.h"
#include "zsdescriptions/HostValues.h"
#include "zsframework/EditorFunctions.h"
#include "zsframework/ErrorReport.h"

namespace ZShowPlan {

namespace {

// The context fields of the host's create command beyond the class id and the new
// entry: the new object's owner and its name.
constexpr uint32_t kOwnerField = 0x60010;
constexpr uint32_t kNameField = 0x6002B;

} // namespace

ZUtils::Result refuseArgument(const char* why)
{
    return ZUtils::raiseError(ZUtils::kInvalidData, why, ZStudio::studioLogCategory());
}

ZUtils::Ptr<ZMessage::Field> contextField(ZMessage::Message* context, uint32_t id)
{
    ZUtils::Ptr<ZMessage::Field> field;
    // A failed call and a successful one that gives no field both end as null.
    if (context && (ZUtils::failed(context->getField(id, field.put())) || !field))
        field = nullptr;
    return field;
}

ZUtils::Result createHostObject(const ZUtils::UUID& classId, const char* name, ZUtils::Unknown* owner,
                                ZUtils::Ptr<ZStudio::Entry>* created)
{
    ZUtils::Ptr<ZMessage::Message> context = ZStudio::makeCommandContext();
    ZUtils::Ptr<ZStudio::CommandExecutor> executor;
    if (!context || ZUtils::failed(executor.create(ZStudio::kCommandExecutorClass)) || !executor)
        return ZUtils::kFailure;
    context->addUUIDField(ZStudio::kClassIdField, classId);
    // The name is optional throughout: if the text value cannot be made or set, the object is
    // created without it.
    if (name) {
        ZUtils::Ptr<ZStudio::TextValue> text(ZStudio::kTextValueClass);
        if (text && ZUtils::succeeded(text->setText(name)))
            context->addObjectField(kNameField, text.get());
    }
    if (owner)
        context->addObjectField(kOwnerField, owner);
    const ZUtils::Result result =
        ZStudio::executeCommandByClassId(executor.get(), ZStudio::kCreateObjectCommand, context.get());
    // The command's answer lies in the same context that carried its arguments, so it is read only
    // after the command succeeded.
    if (ZUtils::failed(result))
        return result;
    *created = ZStudio::messageObject<ZStudio::Entry>(context.get(), ZStudio::kNewEntryField);
    return *created ? ZUtils::kSuccess : ZUtils::kFailure;
}

ZUtils::Result commitCreation(ZStudio::CompoundStep& step, ZUtils::Ptr<ZStudio::Entry>& created, ZStudio::Entry** out)
{
    // On failure the caller's out is untouched and created still holds the entry; on success
    // detach passes the reference on.
    const ZUtils::Result result = step.commit();
    if (ZUtils::failed(result))
        return result;
    *out = created.detach();
    return ZUtils::kSuccess;
}

// A set time of 0 gives 0.0 and so stays distinct from the unset time's -1.
float secondsOf(Time time)
{
    return time.isSet() ? time.toSeconds() : -1.0f;
}

void answerNewObject(ZMessage::Message* context, ZUtils::Unknown* created)
{
    // Removed before adding, so that a reader of this id does not meet the earlier object.
    context->removeField(ZStudio::kNewEntryField);
    context->addObjectField(ZStudio::kNewEntryField, created);
}

ZUtils::Ptr<ElementGroup> parentOf(Element* element)
{
    ZUtils::Ptr<ElementGroup> parent;
    if (element && ZUtils::failed(element->getParent(parent.put())))
        parent = nullptr;
    return parent;
}

} // namespace ZShowPlan
