/*
 * Implements the shared state behind controls, groups, values and their descriptions. The
 * description side stores names, labels and options and copies them onto a real object through
 * applyTo. A control points at its description, creates handlers through it and updates the ones
 * it has listed. A value adds state bits and optional limits that take precedence over those of
 * its description, and announces changes through the message service with mValue as the sender.
 * Two of the state bits, kSending and kBlocked, decide whether a change is announced at all.
 */
#include "zsdescriptions/ControlBases.h"

#include <algorithm>

#include "zmessage/Message.h"
#include "zsdescriptions/IndexedItems.h"
#include "zsdescriptions/StudioServices.h"

namespace ZStudio {

ZUtils::Result NamedImplBase::setName(const char* name)
{
    mName = name;
    return ZUtils::kSuccess;
}

ZUtils::Result NamedImplBase::applyTo(Named* named)
{
    return named->setName(mName.utf8());
}

ZUtils::Result ControlDescImplBase::setLabel(const char* label)
{
    mLabel = label;
    return ZUtils::kSuccess;
}

ZUtils::Result ControlDescImplBase::setOption(int32_t option)
{
    mOption = option;
    return ZUtils::kSuccess;
}

ZUtils::Result ControlDescImplBase::applyTo(ControlDesc* description)
{
    description->setLabel(mLabel.utf8());
    description->setOption(mOption);
    return ZUtils::kSuccess;
}

// The name is applied before the object is asked for ControlDesc, so an object that has Named but
// not ControlDesc keeps its new name although the call returns a failure.
ZUtils::Result ValueDescImplBase::applyTo(ZUtils::Unknown* object)
{
    ZUtils::Ptr<Named> named;
    ZUtils::Result result = named.query(object);
    if (ZUtils::failed(result))
        return result;
    mNamed.applyTo(named.get());
    ZUtils::Ptr<ControlDesc> description;
    result = description.query(object);
    return ZUtils::failed(result) ? result : mControl.applyTo(description.get());
}

ZUtils::Result ControlGroupDescImplBase::setSecondText(const char* text)
{
    mSecondText = text;
    return ZUtils::kSuccess;
}

ZUtils::Result ControlGroupDescImplBase::applyTo(ControlGroupDesc* description)
{
    description->setSecondText(mSecondText.utf8());
    return mControl.applyTo(description);
}

// The description is released only if setDesc took a reference; a control that describes itself
// took none.
ControlImplBase::~ControlImplBase()
{
    if (mDescOwned && mDesc)
        mDesc->release();
}

// Succeeds with a null result when no description is set, so callers have to test the pointer as
// well as the result.
ZUtils::Result ControlImplBase::getDesc(ControlDesc** out)
{
    *out = mDesc;
    if (mDesc)
        mDesc->addRef();
    return ZUtils::kSuccess;
}

// mDescOwned records whether a reference was taken, so that the next call and the destructor
// release just what was acquired. A reference to itself would keep the control's count above zero
// for good.
ZUtils::Result ControlImplBase::setDesc(ControlDesc* description)
{
    if (mDescOwned && mDesc)
        mDesc->release();
    mDesc = description;
    mDescOwned = false;
    if (!description)
        return ZUtils::kSuccess;
    // A control that is its own description does not hold itself.
    ZUtils::Ptr<ControlDesc> own;
    own.query(mSelf);
    if (own.get() != description) {
        description->addRef();
        mDescOwned = true;
    }
    return ZUtils::kSuccess;
}

// Needs a description, which does the creating; without one the call fails and leaves the output
// null.
ZUtils::Result ControlImplBase::createHandler(ZUtils::Unknown* parent, ControlHandler** out)
{
    *out = nullptr;
    if (!mDesc)
        return ZUtils::kFailure;
    ZUtils::Result result = mDesc->createHandler(parent, out, mSelf);
    // The list holds plain pointers without references, so a handler has to leave through
    // removeHandler before it is destroyed. A description may return a handler that is listed
    // already; it is then not added twice and gets one update per round.
    if (ZUtils::succeeded(result) && *out && std::find(mHandlers.begin(), mHandlers.end(), *out) == mHandlers.end())
        mHandlers.push_back(*out);
    return result;
}

ZUtils::Result ControlImplBase::updateHandlers()
{
    ZUtils::Result result = ZUtils::kSuccess;
    // A handler may remove itself while it updates: walk a copy.
    std::vector<ControlHandler*> handlers = mHandlers;
    for (ControlHandler* handler : handlers)
        result = handler->update();
    return result;
}

// Removing a handler that is not listed changes nothing and still succeeds.
ZUtils::Result ControlImplBase::removeHandler(ControlHandler* handler)
{
    auto found = std::find(mHandlers.begin(), mHandlers.end(), handler);
    if (found != mHandlers.end())
        mHandlers.erase(found);
    return ZUtils::kSuccess;
}

// Updates go down the tree first: child controls, then values, then the group's own handlers. The
// returned result covers the group's own handlers alone.
ZUtils::Result ControlGroupImplBase::updateHandlers()
{
    for (const ZUtils::Ptr<Control>& control : mControls)
        control->updateHandlers();
    for (const ZUtils::Ptr<Value>& value : mValues)
        value->updateHandlers();
    return ControlImplBase::updateHandlers();
}

ZUtils::Result ControlGroupImplBase::getControl(uint32_t index, Control** out)
{
    return handOutItemAt(mControls, index, out);
}

ZUtils::Result ControlGroupImplBase::addControl(Control* control)
{
    mControls.emplace_back(control);
    return ZUtils::kSuccess;
}

ZUtils::Result ControlGroupImplBase::getValue(uint32_t index, Value** out)
{
    return handOutItemAt(mValues, index, out);
}

ZUtils::Result ControlGroupImplBase::addValue(Value* value)
{
    mValues.emplace_back(value);
    return ZUtils::kSuccess;
}

ValueImplBase::~ValueImplBase() = default;

// Null when there is no description or when it does not offer ValueDesc; the callers below turn
// that into their own fallback.
ZUtils::Ptr<ValueDesc> ValueImplBase::getValueDesc()
{
    ZUtils::Ptr<ValueDesc> description;
    if (mDesc)
        description.query(mDesc);
    return description;
}

// A limit set on the value itself wins; otherwise the description is asked, provided it has a
// range. With neither, the call fails and the output stays null. A limit handed out from the value
// carries a reference for the caller.
ZUtils::Result ValueImplBase::getLimit(bool maximum, Variant** out)
{
    *out = nullptr;
    const ZUtils::Ptr<Variant>& override = maximum ? mMaximum : mMinimum;
    if (override) {
        *out = override.get();
        (*out)->addRef();
        return ZUtils::kSuccess;
    }
    ZUtils::Ptr<ValueRangeDesc> range;
    if (!mDesc || ZUtils::failed(range.query(mDesc)))
        return ZUtils::kFailure;
    return maximum ? range->getMaximum(out) : range->getMinimum(out);
}

// Null removes the value's own limit. With a described maximum of 10, setting 5 announces 5, and
// setting null afterwards announces 10.
ZUtils::Result ValueImplBase::setLimit(bool maximum, Variant* limit)
{
    (maximum ? mMaximum : mMinimum) = ZUtils::Ptr<Variant>(limit);
    if (limit) {
        notifyLimitChanged(maximum, limit);
        return ZUtils::kSuccess;
    }
    // Cleared: the description's limit applies again.
    ZUtils::Ptr<Variant> described;
    // The override is empty by now, so this reads the description's limit. If there is none, the
    // message goes out with a null limit.
    getLimit(maximum, described.put());
    notifyLimitChanged(maximum, described.get());
    return ZUtils::kSuccess;
}

ZUtils::Result ValueImplBase::getMinimum(Variant** out)
{
    return getLimit(false, out);
}
ZUtils::Result ValueImplBase::setMinimum(Variant* minimum)
{
    return setLimit(false, minimum);
}
ZUtils::Result ValueImplBase::getMaximum(Variant** out)
{
    return getLimit(true, out);
}
ZUtils::Result ValueImplBase::setMaximum(Variant* maximum)
{
    return setLimit(true, maximum);
}

// Sets or clears just the given bits: with state 0001 and bits 0100, on gives 0101, and off then
// gives 0001 again.
void ValueImplBase::setStateBits(uint32_t bits, bool on)
{
    mState = on ? mState | bits : mState & ~bits;
}

// The state stores the negative, kDisabled, so the flag is inverted here.
ZUtils::Result ValueImplBase::setEnabled(bool enabled)
{
    setStateBits(kDisabled, !enabled);
    notifyStateChanged();
    return ZUtils::kSuccess;
}

ZUtils::Result ValueImplBase::setReadOnly(bool readOnly)
{
    setStateBits(kReadOnly, readOnly);
    notifyStateChanged();
    return ZUtils::kSuccess;
}

ZUtils::Result ValueImplBase::setWriteProtected(bool writeProtected)
{
    setStateBits(kWriteProtected, writeProtected);
    notifyStateChanged();
    return ZUtils::kSuccess;
}

// Unlike the setters above, this sends no message; the state message has no field for visibility.
ZUtils::Result ValueImplBase::setVisible(bool visible)
{
    setStateBits(kHidden, !visible);
    return ZUtils::kSuccess;
}

// Without a value description, kFailure is returned in place of a key.
int32_t ValueImplBase::getValueKey()
{
    ZUtils::Ptr<ValueDesc> description = getValueDesc();
    return description ? description->getValueKey(mValue) : ZUtils::kFailure;
}

const char* ValueImplBase::getValueText(uint32_t argument)
{
    ZUtils::Ptr<ValueDesc> description = getValueDesc();
    return description ? description->getValueText(mValue, argument) : nullptr;
}

ZUtils::Result ValueImplBase::createValueHandler(ZUtils::Unknown* parent, uint32_t option, ControlHandler** out)
{
    *out = nullptr;
    ZUtils::Ptr<ValueDesc> description = getValueDesc();
    return description ? description->createValueHandler(mValue, parent, option, out) : ZUtils::kFailure;
}

// Does nothing without a message service or a message, so callers may pass the result of a failed
// creation straight on.
void ValueImplBase::send(ZMessage::Message* message)
{
    ZUtils::Ptr<MessageService> messages = getMessageService();
    if (messages && message)
        messages->send(mValue, nullptr, message);
}

// kSending guards against loops: if a receiver changes the value or a limit while the message is
// being delivered, that change is not announced again. Both this method and notifyLimitChanged
// test and set the same bit, so each also silences the other.
void ValueImplBase::notifyValueChanged(Variant* value)
{
    if (mState & (kSending | kBlocked))
        return;
    setStateBits(kSending, true);
    ZUtils::Ptr<ZMessage::Message> message = newValueMessage(kValueChangedMessage);
    if (message)
        message->addObjectField(kNewValueField, value);
    send(message.get());
    setStateBits(kSending, false);
}

// Only kBlocked holds this back. It neither tests nor sets kSending, so a state change made during
// a value or limit message is still announced.
void ValueImplBase::notifyStateChanged()
{
    if (mState & kBlocked)
        return;
    ZUtils::Ptr<ZMessage::Message> message = newValueMessage(kStateChangedMessage);
    if (message) {
        message->addBoolField(kEnabledField, isEnabled());
        message->addBoolField(kReadOnlyField, isReadOnly());
        message->addBoolField(kWriteProtectedField, isWriteProtected());
    }
    send(message.get());
}

void ValueImplBase::notifyLimitChanged(bool maximum, Variant* limit)
{
    if (mState & (kSending | kBlocked))
        return;
    setStateBits(kSending, true);
    ZUtils::Ptr<ZMessage::Message> message = newValueMessage(kLimitChangedMessage);
    if (message) {
        // True stands for the maximum and false for the minimum, as in getLimit and setLimit.
        message->addBoolField(kWhichLimitField, maximum);
        message->addObjectField(kNewValueField, limit);
    }
    send(message.get());
    setStateBits(kSending, false);
}

} // namespace ZStudio
