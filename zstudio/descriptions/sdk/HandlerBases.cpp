/*
 * Keeps a control's widget in step with a Value in both directions. Messages and update() lead to
 * showValue, showState or showLimit, while commitValue carries an edit the other way. Both
 * directions share mBusy, which keeps a handler's own edit from coming back to it as a value to
 * show. Group handlers hold child handlers and pass updates and label widths down to them.
 */
#include "zsdescriptions/HandlerBases.h"

#include <algorithm>

#include "zmessage/Field.h"
#include "zmessage/Message.h"
#include "zsdescriptions/IndexedItems.h"
#include "zsdescriptions/StudioServices.h"

namespace ZStudio {

// Does nothing unless the control has a description that also answers PopupHelp and the window
// service can be had.
void installControlPopupHelp(Control* control, void* widget)
{
    ZUtils::Ptr<ControlDesc> description;
    ZUtils::Ptr<PopupHelp> help;
    if (!control || ZUtils::failed(control->getDesc(description.put())) || !description ||
        ZUtils::failed(help.query(description.get())))
        return;
    ZUtils::Ptr<MainWindowService> window(kMainWindowServiceClass);
    if (window)
        window->installPopupHelp(widget, help.get());
}

// mType comes from the value's current variant and keeps its default if there is none. The
// subscription made here is undone in the destructor with the same value and receiver.
ValueHandlerImpl::ValueHandlerImpl(Value* value) : ControlHandlerBase(value), mValue(value)
{
    ZUtils::Ptr<Variant> current;
    if (mValue && ZUtils::succeeded(mValue->getValue(current.put())) && current)
        mType = current->getType();
    if (ZUtils::Ptr<MessageService> messages = getMessageService())
        messages->subscribe(mValue.get(), this);
}

ValueHandlerImpl::~ValueHandlerImpl()
{
    if (ZUtils::Ptr<MessageService> messages = getMessageService())
        messages->unsubscribe(mValue.get(), this);
}

ZUtils::Result ValueHandlerImpl::update()
{
    if (mBusy || !mValue)
        return ZUtils::kSuccess;
    ZUtils::Ptr<Variant> current;
    ZUtils::Result result = mValue->getValue(current.put());
    return ZUtils::failed(result) ? result : showValue(current.get());
}

ZUtils::Result ValueHandlerImpl::receive(ZMessage::MessageManager*, ZUtils::Unknown*, ZMessage::Message* message)
{
    ZUtils::Ptr<ZMessage::Field> field;
    ZUtils::Ptr<Variant> variant;
    switch (message->getType()) {
    case kValueChangedMessage:
        // Only value changes are dropped during a commit; state and limit messages still get
        // through.
        if (mBusy)
            return ZUtils::kSuccess;
        // If the message lacks the field, variant stays null and showValue is called with null.
        if (ZUtils::succeeded(message->getField(kNewValueField, field.put())))
            field->getObject(Variant::kIID, variant.putVoid());
        return showValue(variant.get());
    case kStateChangedMessage:
        return showState();
    case kLimitChangedMessage: {
        bool maximum = false;
        if (ZUtils::succeeded(message->getField(kWhichLimitField, field.put())))
            maximum = field->getBool();
        if (ZUtils::succeeded(message->getField(kNewValueField, field.put())))
            field->getObject(Variant::kIID, variant.putVoid());
        return showLimit(maximum, variant.get());
    }
    default:
        // An unhandled type is answered with its own number cast to a result, not with a fixed
        // code.
        return static_cast<ZUtils::Result>(message->getType());
    }
}

ZUtils::Result ValueHandlerImpl::showLimit(bool, Variant*)
{
    return ZUtils::kSuccess;
}

ZUtils::Result ValueHandlerImpl::showState()
{
    return ZUtils::kSuccess;
}

ZUtils::Result ValueHandlerImpl::commitValue(Variant* edited)
{
    ZUtils::Ptr<ValueChanger> changer;
    if (!mValue || ZUtils::failed(changer.query(mValue.get())))
        return ZUtils::kFailure;
    ZUtils::Ptr<Variant> current;
    // An edit equal to the current value counts as done, without a change request.
    if (ZUtils::succeeded(mValue->getValue(current.put())) && current && current->equals(edited))
        return ZUtils::kSuccess;
    // The old flag is saved and put back rather than cleared, so a commit nested inside another
    // leaves the outer one still busy.
    const bool busy = mBusy;
    mBusy = true;
    ZUtils::Result result = changer->changeValue(edited);
    mBusy = busy;
    // Anything but kSuccess shows the stored value again in place of the edit. This has to follow
    // the restoring of mBusy, since update() shows nothing while the flag is set.
    if (result != ZUtils::kSuccess)
        update();
    return result;
}

ZUtils::Result ControlGroupHandlerBase::getHandler(uint32_t index, ControlHandler** out)
{
    return handOutItemAt(mChildren, index, out);
}

int32_t ControlGroupHandlerBase::getLabelWidth()
{
    // The widest of this group's own width and the nested groups' answers wins: 80 here with
    // nested groups of 60 and 95 gives 95. Children that are not groups are skipped.
    int32_t width = mLabelWidth;
    for (const ZUtils::Ptr<ControlHandler>& child : mChildren) {
        ZUtils::Ptr<ControlGroupHandler> group;
        if (ZUtils::succeeded(group.query(child.get())))
            width = std::max(width, group->getLabelWidth());
    }
    return width;
}

ZUtils::Result ControlGroupHandlerBase::setLabelWidth(int32_t width)
{
    // The width goes to nested groups only. mLabelWidth keeps its value, so getLabelWidth can
    // still answer with a larger number.
    for (const ZUtils::Ptr<ControlHandler>& child : mChildren) {
        ZUtils::Ptr<ControlGroupHandler> group;
        if (ZUtils::succeeded(group.query(child.get())))
            group->setLabelWidth(width);
    }
    return ZUtils::kSuccess;
}

ZUtils::Result ControlGroupHandlerBase::addHandler(ControlHandler* handler)
{
    mChildren.emplace_back(handler);
    return ZUtils::kSuccess;
}

void ControlGroupHandlerBase::updateChildren()
{
    for (const ZUtils::Ptr<ControlHandler>& child : mChildren)
        child->update();
}

} // namespace ZStudio
