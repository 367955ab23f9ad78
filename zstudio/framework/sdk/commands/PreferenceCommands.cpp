/*
 * Shows a boolean preference as a toggle command. The checked state is read from the preference
 * itself and a change goes through the preference manager. BoolPrefWrapCmdImpl can be connected
 * and disconnected: connected, it turns the preference's messages into its own notifications;
 * otherwise it behaves as a plain toggle. BoolPrefWrapCtxtCmdImpl keeps the preference it was
 * built with and takes its label and help from it.
 */
#include "zsframework/PreferenceCommands.h"

#include "zsdescriptions/HostServices.h"
#include "zsframework/EditorFunctions.h"
#include "zsframework/EditorHost.h"
#include "zsframework/Subscriptions.h"

namespace ZStudio {

namespace {

void changePreference(Value* preference, bool state)
{
    ZUtils::Ptr<PreferenceManager> manager = createHostService<PreferenceManager>(kPreferenceManagerClass);
    ZUtils::Ptr<Variant> value = createBoolVariant(state);
    // Without a manager, variant or preference the request is dropped silently.
    if (manager && value && preference)
        manager->changePreference(preference, value.get());
}

bool fieldFlag(ZMessage::Message* message, uint32_t id)
{
    // A missing field counts as false, because contextFlag then leaves the value alone.
    bool value = false;
    contextFlag(message, id, &value);
    return value;
}

} // namespace

BoolPrefWrapCmdImpl::~BoolPrefWrapCmdImpl()
{
    setConnected(false);
}

ZUtils::Result BoolPrefWrapCmdImpl::setConnected(bool connected)
{
    if (connected == isConnected())
        return ZUtils::kSuccess;
    if (connected) {
        mPreference = mSource;
        if (mPreference)
            subscribeToSource(this, static_cast<Control*>(mPreference.get()), true);
    } else {
        // Unsubscribing needs the pointer, so it comes before the reset.
        subscribeToSource(this, static_cast<Control*>(mPreference.get()), false);
        mPreference.reset();
    }
    return ZUtils::kSuccess;
}

bool BoolPrefWrapCmdImpl::isChecked()
{
    return isConnected() ? valueBool(mPreference.get()) : ToggleCommandBase::isChecked();
}

void BoolPrefWrapCmdImpl::setChecked(bool checked)
{
    // While connected the toggle's own state is not touched; listeners are told once the
    // value-changed message comes back through receive.
    if (isConnected())
        changePreference(mPreference.get(), checked);
    else
        ToggleCommandBase::setChecked(checked);
}

bool BoolPrefWrapCmdImpl::isEnabled()
{
    return isConnected() ? mPreference->isEnabled() : ToggleCommandBase::isEnabled();
}

ZUtils::Result BoolPrefWrapCmdImpl::setEnabled(bool enabled)
{
    return isConnected() ? mPreference->setEnabled(enabled) : ToggleCommandBase::setEnabled(enabled);
}

ZUtils::Result BoolPrefWrapCmdImpl::receive(ZMessage::MessageManager*, ZUtils::Unknown*, ZMessage::Message* message)
{
    if (!message)
        return ZUtils::kSuccess;
    if (message->getType() == kValueChangedMessage) {
        ZUtils::Ptr<ZMessage::Field> field;
        ZUtils::Ptr<Variant> value;
        // The state comes from the message's new value and stays false when that is absent or no
        // variant.
        bool state = false;
        if (ZUtils::succeeded(message->getField(kNewValueField, field.put())) && field &&
            ZUtils::succeeded(field->getObject(Variant::kIID, value.putVoid())) && value)
            value->getBool(&state);
        ZUtils::Ptr<ZMessage::Message> context = makeCommandContext();
        if (context) {
            // Listeners get the new state in a context of the form an executed command would pass
            // on.
            context->addBoolField(kEnabledField, state);
            notifyExecuted(context.get());
        }
    } else if (message->getType() == kStateChangedMessage) {
        // All three flags count: enabled alone gives true, enabled with read-only gives false, and
        // a message without the enabled flag gives false.
        notifyEnabled(fieldFlag(message, kEnabledField) && !fieldFlag(message, kReadOnlyField) &&
                      !fieldFlag(message, kWriteProtectedField));
    }
    return ZUtils::kSuccess;
}

BoolPrefWrapCtxtCmdImpl::BoolPrefWrapCtxtCmdImpl(Value* preference) : mPreference(preference)
{
    if (!mPreference)
        return;
    ZUtils::Ptr<ControlDesc> description;
    if (ZUtils::succeeded(mPreference->getDesc(description.put())) && description)
        setText(description->getLabel());
    setToggleStyle(1);
    ZUtils::Ptr<PopupHelpSource> help;
    if (ZUtils::succeeded(help.query(mPreference.get())) && help) {
        PopupHelpImplBase::setTip(help->getTip());
        setHelpText(help->getHelpText());
    }
}

bool BoolPrefWrapCtxtCmdImpl::isChecked()
{
    return valueBool(mPreference.get());
}

void BoolPrefWrapCtxtCmdImpl::setChecked(bool checked)
{
    changePreference(mPreference.get(), checked);
}

bool BoolPrefWrapCtxtCmdImpl::isEnabled()
{
    return mPreference && mPreference->isEnabled();
}

} // namespace ZStudio
