// Values whose data an editor holds itself rather than an engine object behind a host
// entry (those are zsdescriptions' FnValue.h):
//
//     AdaptPtrValueImpl<I, H>  an interface pointer that an owner H holds, read and
//                              written through free functions of the owner; it
//                              changes at once (changeValue is setValue)
//     AdaptFnValue2Impl<T, H>  a T (float, unsigned, integer, flag or text) that an
//                              owner H holds, read and written through free functions
//                              of the owner; it changes at once (changeValue is
//                              setValue), and a write the owner adjusts answers
//                              kValueAdjusted as the bound values do
//     VarValueImpl<T>          a variable (float, unsigned, integer or flag) of its
//                              outer object (a preference); it changes through the
//                              outer object's ValueChanger
//
// Each keeps the last value it saw and tells its handlers when it changes.
#pragma once

#include <stdint.h>

#include <type_traits>

#include "zsdescriptions/ControlBases.h"
#include "zsdescriptions/Controls.h"
#include "zsdescriptions/FnValue.h"
#include "zsdescriptions/HostControls.h"
#include "zsdescriptions/StudioServices.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZStudio {

template <class I, class H>
class AdaptPtrValueImpl final : public ValueComponentBase<Value, ValueChanger> {
public:
    // The owner's pointer, handed out with a reference.
    using Getter = ZUtils::Result (*)(H* owner, I** out);
    using Setter = ZUtils::Result (*)(H* owner, I* pointer);

    // Without a setter the value is read-only. The owner is not held.
    AdaptPtrValueImpl(ZUtils::Unknown* outer, Getter getter, Setter setter, H* owner, ControlDesc* description)
        : ValueComponentBase(outer), mGetter(getter), mSetter(setter), mOwner(owner)
    {
        setDesc(description);
        if (!mSetter)
            setReadOnly(true);
        mCached = current();
    }

    ZUtils::Result getValue(Variant** out) override
    {
        ZUtils::Ptr<I> now = current();
        ZUtils::Ptr<Variant> variant = holding(now.get());
        if (now.get() != mCached.get()) {
            mCached = now;
            mBase.notifyValueChanged(variant.get());
        }
        *out = variant.detach();
        return ZUtils::kSuccess;
    }

    ZUtils::Result setValue(Variant* value) override
    {
        if (!mGetter || !mSetter || writesIgnored() || !value)
            return ZUtils::kSuccess;
        ZUtils::Ptr<ZUtils::Unknown> held;
        ZUtils::Ptr<I> wanted;
        if (ZUtils::succeeded(value->getObject(held.put())) && held)
            wanted.query(held.get());
        if (wanted.get() == mCached.get())
            return ZUtils::kSuccess;
        const ZUtils::Result result = mSetter(mOwner, wanted.get());
        if (ZUtils::failed(result)) {
            logSetValueFailure(result);
            return result;
        }
        mCached = wanted;
        mBase.notifyValueChanged(value);
        return result;
    }

    ZUtils::Result changeValue(Variant* value) override { return setValue(value); }

    // The refresh: a pointer the owner changed is told to the handlers.
    ZUtils::Result updateHandlers() override
    {
        if (mBase.getState() & ValueImplBase::kSending)
            return ZUtils::kSuccess;
        ZUtils::Ptr<I> now = current();
        if (now.get() != mCached.get()) {
            mCached = now;
            mBase.notifyValueChanged(holding(now.get()).get());
        }
        return ZUtils::kSuccess;
    }

private:
    ZUtils::Ptr<I> current()
    {
        ZUtils::Ptr<I> now;
        if (mGetter)
            mGetter(mOwner, now.put());
        return now;
    }
    static ZUtils::Ptr<Variant> holding(I* pointer)
    {
        ZUtils::Ptr<Variant> variant = newVariant();
        if (variant)
            variant->setObject(pointer);
        return variant;
    }

    Getter mGetter;
    Setter mSetter;
    H* mOwner;
    ZUtils::Ptr<I> mCached;
};

template <class T, class H>
class AdaptFnValue2Impl final
    : public CachedVariantValue<AdaptFnValue2Impl<T, H>, T, ValueComponentBase<Value, ValueChanger>> {
    friend class CachedVariantValue<AdaptFnValue2Impl, T, ValueComponentBase<Value, ValueChanger>>;

public:
    using Getter = T (*)(H* owner);
    using Setter = ZUtils::Result (*)(H* owner, T value);

    // Without a setter the value is read-only. The owner is not held.
    AdaptFnValue2Impl(ZUtils::Unknown* outer, Getter getter, Setter setter, H* owner, ControlDesc* description)
        : AdaptFnValue2Impl::CachedVariantValue(outer), mGetter(getter), mSetter(setter), mOwner(owner)
    {
        this->mCached = read();
        this->setDesc(description);
        if (!mSetter)
            this->setReadOnly(true);
    }

    ZUtils::Result changeValue(Variant* value) override { return this->setValue(value); }

private:
    ZUtils::Ptr<Variant> read()
    {
        ZUtils::Ptr<Variant> variant = newVariant();
        if (variant && mGetter)
            putInto(variant.get(), mGetter(mOwner));
        return variant;
    }
    bool writable() const { return mGetter && mSetter; }
    ZUtils::Result write(T wanted) { return mSetter(mOwner, wanted); }

    Getter mGetter;
    Setter mSetter;
    H* mOwner;
};

template <class T>
class VarValueImpl final : public ValueComponentBase<Value> {
    static_assert(std::is_same_v<T, float> || std::is_same_v<T, uint32_t> || std::is_same_v<T, int32_t> ||
                      std::is_same_v<T, bool>,
                  "variables are float, unsigned, integer or flag");

public:
    // The variable belongs to the outer object, which answers ValueChanger.
    VarValueImpl(ZUtils::Unknown* outer, T* variable)
        : ValueComponentBase(outer), mVariable(variable), mCached(*variable)
    {}

    ZUtils::Result getValue(Variant** out) override
    {
        ZUtils::Ptr<Variant> variant = newVariant();
        if (variant)
            putInto(variant.get(), *mVariable);
        updateHandlers();
        *out = variant.detach();
        return ZUtils::kSuccess;
    }

    // Writes the variable; a variant of another kind changes nothing.
    ZUtils::Result setValue(Variant* value) override
    {
        T wanted{};
        if (writesIgnored() || !value || ZUtils::failed(takeFrom(value, &wanted)) || wanted == *mVariable)
            return ZUtils::kSuccess;
        *mVariable = wanted;
        mCached = wanted;
        mBase.notifyValueChanged(value);
        return ZUtils::kSuccess;
    }

    // The refresh: a variable changed behind the value's back updates the handlers.
    ZUtils::Result updateHandlers() override
    {
        if (*mVariable == mCached)
            return ZUtils::kSuccess;
        mCached = *mVariable;
        return mBase.updateHandlers();
    }

private:
    T* mVariable;
    T mCached;
};

} // namespace ZStudio
