/*
 * Keeps values in step when messages report a change. The watcher refreshes the handlers of the
 * other values it holds, while the constraint copies the first of its values into a target. Both
 * react in receive() and raise a flag while they work, so messages set off by that work do not
 * start it again. The constraint does nothing until it has both a target and a value.
 */
#include "HostWatchers.h"

#include "zmessage/Field.h"
#include "zmessage/Message.h"
#include "zsdescriptions/StudioServices.h"
#include "zutils/Identity.h"

namespace ZStudioHost {

ZUtils::Result MultiValueWatcherImpl::receive(ZMessage::MessageManager*, ZUtils::Unknown* source,
                                              ZMessage::Message* message)
{
    if (message->getType() != ZStudio::kValueChangedMessage || mRefreshing)
        return ZUtils::kSuccess;
    mRefreshing = true;
    ZUtils::Unknown* changed = ZUtils::identityOf(source);
    // A copy: a refresh may tell this watcher again, which is ignored meanwhile.
    const std::vector<ZUtils::Ptr<ZStudio::Value>> values = mValues.values();
    for (const ZUtils::Ptr<ZStudio::Value>& value : values) {
        // Compared by identity, as one object can be reached through different interface pointers.
        // With A, B and C held, a change of B refreshes A and C.
        if (ZUtils::identityOf(value.get()) != changed)
            value->updateHandlers();
    }
    mRefreshing = false;
    return ZUtils::kSuccess;
}

ForeignValueConstraintImpl::ForeignValueConstraintImpl() : mEntries(ZStudio::kEntryManagerClass)
{
    if (ZUtils::Ptr<ZStudio::MessageService> messages = ZStudio::getMessageService(); messages && mEntries)
        messages->subscribe(mEntries.get(), this);
}

ForeignValueConstraintImpl::~ForeignValueConstraintImpl()
{
    if (ZUtils::Ptr<ZStudio::MessageService> messages = ZStudio::getMessageService(); messages && mEntries)
        messages->unsubscribe(mEntries.get(), this);
    mValues.unwatchAll();
}

ZUtils::Result ForeignValueConstraintImpl::setTarget(ZStudio::Value* target)
{
    mTarget = ZUtils::Ptr<ZStudio::Value>(target);
    enforce();
    return ZUtils::kSuccess;
}

ZUtils::Result ForeignValueConstraintImpl::setForeignObject(ZUtils::Unknown* object)
{
    // Cleared first, so null turns off the reaction to entry changes.
    mForeign = nullptr;
    if (object)
        mForeign.query(object);
    return ZUtils::kSuccess;
}

ZUtils::Result ForeignValueConstraintImpl::receive(ZMessage::MessageManager*, ZUtils::Unknown*,
                                                   ZMessage::Message* message)
{
    const uint32_t type = message->getType();
    // The sender is not checked: with A and B held, a change of B copies A again.
    if (type == ZStudio::kValueChangedMessage) {
        enforce();
    } else if (type == ZStudio::kEntryChangedMessage && mForeign) {
        ZUtils::Ptr<ZMessage::Field> field;
        ZUtils::Ptr<ZStudio::Entry> entry;
        if (ZUtils::succeeded(message->getField(ZStudio::kEntryField, field.put())) &&
            ZUtils::succeeded(field->getObject(ZStudio::Entry::kIID, entry.putVoid())) && entry.get() == mForeign.get())
            enforce();
    }
    return ZUtils::kSuccess;
}

void ForeignValueConstraintImpl::enforce()
{
    if (mEnforcing || !mTarget || mValues.values().empty())
        return;
    mEnforcing = true;
    ZUtils::Ptr<ZStudio::Variant> value;
    ZUtils::Ptr<ZStudio::Value> source = mValues.values().front();
    if (ZUtils::succeeded(source->getValue(value.put())) && value)
        mTarget->setValue(value.get());
    // Runs even when the source gave no value, so the target's handlers are refreshed either way.
    mTarget->updateHandlers();
    mEnforcing = false;
}

} // namespace ZStudioHost
