/*
 * Carries the state behind a command: whether it is enabled, how deeply it is running, and its
 * texts and options. A run passes the enabled and re-entry checks, executes, and on success tells
 * listeners through the message service. Notifications are made in newNotification, which yields
 * none while blocked, and go out in the command's name.
 */
#include "zsframework/CommandImplBase.h"

#include "zsdescriptions/StudioServices.h"

namespace ZStudio {

ZUtils::Result SimpleCommandImplBase::setEnabled(bool enabled)
{
    mEnabled = enabled;
    // Sent on every call, also when the state stays the same.
    notifyEnabled(enabled);
    return ZUtils::kSuccess;
}

ZUtils::Result SimpleCommandImplBase::run(ZMessage::Message* context)
{
    if (!isEnabled())
        return kCommandDisabled;
    if (mDepth > 0 && !mReentrant)
        return kCommandRunning;
    // The depth stays raised until listeners have been told, so one that runs a non-reentrant
    // command again from the notification gets kCommandRunning. Every path after this line must
    // reach the decrement, or the command would refuse all later runs.
    ++mDepth;
    const ZUtils::Result result = onExecute(context);
    if (ZUtils::succeeded(result))
        notifyExecuted(context);
    --mDepth;
    return result;
}

ZUtils::Result SimpleCommandImplBase::setCommandFlag(uint8_t flag)
{
    mCommandFlag = flag;
    return ZUtils::kSuccess;
}

void SimpleCommandImplBase::notifyExecuted(ZMessage::Message* context)
{
    notify(kCommandStateMessage, Command::kIID,
           [context](ZMessage::Message* message) { message->addObjectField(kCommandContextField, context); });
}

void SimpleCommandImplBase::notifyEnabled(bool enabled)
{
    notify(kCommandEnabledMessage, Command::kIID,
           [enabled](ZMessage::Message* message) { message->addBoolField(kEnabledField, enabled); });
}

ZUtils::Ptr<ZMessage::Message> SimpleCommandImplBase::newNotification(uint32_t type, const ZUtils::UUID& about)
{
    if (mBlocked)
        return {};
    ZMessage::CMessage message;
    if (message) {
        message->setType(type);
        message->setInterfaceId(about);
    }
    return message;
}

void SimpleCommandImplBase::sendNotification(ZMessage::Message* message)
{
    if (ZUtils::Ptr<MessageService> messages = getMessageService())
        messages->send(getCommand(), nullptr, message);
}

ZUtils::Result PopupHelpImplBase::setTip(const char* tip)
{
    // A null text is held as an empty one, as assigning null to a string is not allowed.
    mTip = tip ? tip : "";
    return ZUtils::kSuccess;
}

ZUtils::Result PopupHelpImplBase::setHelpText(const char* help)
{
    mHelpText = help ? help : "";
    return ZUtils::kSuccess;
}

ZUtils::Result PopupHelpImplBase::copyTipTo(PopupHelp* other) const
{
    if (other)
        other->setTip(getTip());
    return ZUtils::kSuccess;
}

ZUtils::Result CommandImplBase::setLabel(const char* label)
{
    mLabel = label ? label : "";
    return ZUtils::kSuccess;
}

ZUtils::Result CommandImplBase::setOptions(int32_t options)
{
    mOptions = options;
    return ZUtils::kSuccess;
}

} // namespace ZStudio
