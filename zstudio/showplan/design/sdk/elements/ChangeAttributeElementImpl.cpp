// The change-attribute element: its settings, its run and its stored form.
#include "ChangeAttributeElementImpl.h"

#include "AttributeValues.h"
#include "zscenehelp/CodedReference.h"

namespace ZShowPlan {

// Drives one attribute from the value it has at the start to a stored target. Choosing another
// provider or id copies that attribute's present value into the target. Starting or resuming
// records the start value and ticks once, later ticks blend the two values by elapsed time, and
// stopping sets the target and drops the run's state. A start that finds no attribute or target
// returns before taking either, and still reports success.
ChangeAttributeElementImpl::ChangeAttributeElementImpl(ZUtils::Unknown* outer) : StandardElementBase(outer)
{
    mCore.allowSetDuration(true);
}

ZUtils::Result ChangeAttributeElementImpl::setAttributeProvider(ZShell::AttributeProvider* provider)
{
    // The early return matters for the same provider: resetTarget would overwrite a target given
    // through setTargetValue.
    if (provider == mProvider.get())
        return ZUtils::kSuccess;
    mProvider = provider;
    resetTarget();
    modified();
    return ZUtils::kSuccess;
}

ZUtils::Result ChangeAttributeElementImpl::getAttributeId(AttributeId* out)
{
    *out = mId;
    return ZUtils::kSuccess;
}

ZUtils::Result ChangeAttributeElementImpl::setAttributeId(const AttributeId& id)
{
    if (id.symbol == mId.symbol && id.slot == mId.slot)
        return ZUtils::kSuccess;
    mId = id;
    resetTarget();
    modified();
    return ZUtils::kSuccess;
}

ZUtils::Ptr<ZShell::Attribute> ChangeAttributeElementImpl::findAttribute()
{
    ZUtils::Ptr<ZShell::Attribute> attribute;
    // Symbol 0 with slot 0 means no attribute is chosen; one nonzero part is enough, so symbol 0
    // with slot 3 is still looked up.
    if (mProvider && (mId.symbol != 0 || mId.slot != 0))
        mProvider->getAttribute(mId.symbol, mId.slot, attribute.put());
    return attribute;
}

void ChangeAttributeElementImpl::resetTarget()
{
    ZUtils::Ptr<ZShell::Attribute> attribute = findAttribute();
    mTarget = attribute ? copyOf(attribute.get()) : nullptr;
}

ZUtils::Result ChangeAttributeElementImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    return persistVersion1(codec, version, true, [&] {
        // Reading fills the provider and id directly, not through their setters, so the target
        // read below is not replaced by the attribute's current value.
        ZUtils::Result result = ZScene::codeHeldObject(codec, "attributeProvider", mProvider, 4);
        if (ZUtils::succeeded(result))
            result = codec->codeSymbol("attrId", &mId.symbol);
        if (ZUtils::succeeded(result))
            result = codec->codeUInt32("slotId", &mId.slot);
        if (ZUtils::succeeded(result))
            result = codec->beginGroup("value");
        if (ZUtils::failed(result))
            return result;
        persistValue(codec, mTarget);
        return codec->endGroup("value");
    });
}

ZUtils::Result ChangeAttributeElementImpl::resume(Time current)
{
    startAt(current);
    return ZUtils::kSuccess;
}

ZUtils::Result ChangeAttributeElementImpl::start()
{
    startAt(mCore.startTime());
    return ZUtils::kSuccess;
}

void ChangeAttributeElementImpl::startAt(Time current)
{
    if (!mProvider || (mId.symbol == 0 && mId.slot == 0) || !mTarget)
        return;
    mAttribute = findAttribute();
    if (!mAttribute)
        return;
    mStartValue = copyOf(mAttribute.get());
    tick(current);
}

ZUtils::Result ChangeAttributeElementImpl::tick(Time current)
{
    Time duration;
    mCore.getDuration(&duration);
    float fraction = 1.0f;
    // A zero duration keeps the fraction at 1 and avoids a division by zero. With a start at 10 s
    // and a duration of 4 s, a tick at 11 s gives 0.25, which brings a float going from 2 to 10 to
    // 4.
    if (duration != Time(0))
        fraction = (current - mCore.startTime()).toSeconds() / duration.toSeconds();
    ZUtils::Ptr<ZMessage::Field> value = interpolate(mStartValue.get(), mTarget.get(), fraction);
    apply(mAttribute.get(), value.get());
    return ZUtils::kSuccess;
}

ZUtils::Result ChangeAttributeElementImpl::stop()
{
    ZUtils::Ptr<ZMessage::Field> value = interpolate(mStartValue.get(), mTarget.get(), 1.0f);
    apply(mAttribute.get(), value.get());
    mAttribute = nullptr;
    mStartValue = nullptr;
    return ZUtils::kSuccess;
}

} // namespace ZShowPlan
