// Values bound to a getter and a setter of an engine interface I: each reads the edited
// object (the host entry's object with interface I) through the getter and writes it
// through the setter, keeps the last value it saw, and tells its handlers of every
// change it notices. Three kinds, by how the property crosses the interface:
//
//     FnValueImpl<I, T>      T by value: float, uint32_t, int32_t, bool or const char*
//                            (a text); getter T get(), setter Result set(T)
//     RefFnValueImpl<I, T>   T by reference: ZMath::Vec2<float>, ZMath::Vec3<float>,
//                            ZMath::Vec4f or ZMath::Quat4f (in a four-float variant),
//                            ZMath::Matrix4f or ZMath::Box3f
//                            getter Result get(T&), setter Result set(const T&)
//     PtrFnValueImpl<I, T, G>  an object with interface T, handed out counted as a G
//                            getter Result get(G**), setter Result set(T*), read
//                            back after a write (NCPtrFnValueImpl: not read back)
//     AdaptFnValueImpl<I, T, S, A>  T shown, S stored: getter Result get(S*), setter
//                            Result set(S), A::toShown(S) and A::toStored(T) between
//     AdaptArgFnValueImpl<I, T, A>  T by value through free functions that take an
//                            argument A given at construction first: getter
//                            T get(A, I*), setter Result set(A, I*, T)
//     AdaptRefFnValueImpl<I, T, A>  T by reference through such functions: getter
//                            Result get(A, I*, T&), setter Result set(A, I*, const T&)
//     AdaptPtrFnValueImpl<I, T, A, G>  an object through such functions: getter
//                            Result get(A, I*, G**), setter Result set(A, I*, T*)
//
//     auto* value = new (ZUtils::CAllocator::theAllocator()) ZStudio::FnValueImpl<HV::Lamp, float>(
//         nullptr, entry, description, &HV::Lamp::getBrightness, &HV::Lamp::setBrightness);
//
// A null setter makes the value read-only. A write that the object takes but adjusts
// (clamps, say) returns kValueAdjusted; a refused one is logged and returned.
#pragma once

#include <stdint.h>

#include <type_traits>

#include "zmath/Matrix.h"
#include "zmath/Quat.h"
#include "zmath/Vec4f.h"
#include "zmath/Vector.h"

#include "zmessage/Field.h"
#include "zmessage/Message.h"
#include "zmessage/Receiver.h"
#include "zsdescriptions/ControlBases.h"
#include "zsdescriptions/HostEntries.h"
#include "zsdescriptions/StudioServices.h"
#include "zutils/Implement.h"
#include "zutils/LogSite.h"

namespace ZStudio {

// What a write returns when the object took the value but holds another.
inline constexpr ZUtils::Result kValueAdjusted = 1;

// Logs a setter's failure ("Couldn't set value %u:%s").
void logSetValueFailure(ZUtils::Result result);
// A variant of another kind than the value's (a text given to a float value): logged
// as a failed write and answered kInvalidData; the object is not written.
ZUtils::Result refuseKind();

// What a receiver of the host's messages answers about "entry changed": the message's
// type for another message (not taken), else kSuccess, once `refresh` ran when the
// message is about `entry`.
template <class Refresh>
ZUtils::Result receiveEntryChanged(ZMessage::Message* message, Entry* entry, Refresh refresh)
{
    if (message->getType() != kEntryChangedMessage)
        return static_cast<ZUtils::Result>(message->getType());
    ZUtils::Ptr<ZMessage::Field> field;
    ZUtils::Ptr<Entry> changed;
    if (ZUtils::succeeded(message->getField(kEntryField, field.put())) &&
        ZUtils::succeeded(field->getObject(Entry::kIID, changed.putVoid())) && changed.get() == entry)
        refresh();
    return ZUtils::kSuccess;
}

// The Control, Value, EntryValue and Receiver operations every bound value shares.
class FnValueImplBase : public ValueComponentBase<Value, EntryValue, ZMessage::Receiver, ValueChanger> {
public:
    FnValueImplBase(ZUtils::Unknown* outer, Entry* entry) : ValueComponentBase(outer), mEntry(entry) {}

    ZUtils::Result getEntry(Entry** out) override
    {
        *out = mEntry;
        if (mEntry)
            mEntry->addRef();
        return ZUtils::kSuccess;
    }
    ZUtils::Result changeValue(Variant* value) override
    {
        return requestValueChange(mEntry, static_cast<Value*>(this), value);
    }
    // The host's "entry changed" about this value's entry refreshes the value.
    ZUtils::Result receive(ZMessage::MessageManager*, ZUtils::Unknown*, ZMessage::Message* message) override
    {
        return receiveEntryChanged(message, mEntry, [this] { updateHandlers(); });
    }

protected:
    // The edited object's interface I; null without one.
    template <class I>
    ZUtils::Ptr<I> edited()
    {
        ZUtils::Ptr<I> object;
        if (mEntry)
            mEntry->getObject(I::kIID, object.putVoid());
        return object;
    }
    // Subscribes the value to the host's changes and sets its description (read-only
    // without a setter); every bound value's constructor starts with it.
    void bind(ControlDesc* description, bool hasSetter)
    {
        setDesc(description);
        subscribeReceiver(this, true);
        if (!hasSetter)
            setReadOnly(true);
    }

    // Not held: the entry outlives the page that shows its values.
    Entry* mEntry;
};

// The variant forms of the by-value types.
inline void putInto(Variant* variant, float value)
{
    variant->setFloat(value);
}
inline void putInto(Variant* variant, uint32_t value)
{
    variant->setUInt(value);
}
inline void putInto(Variant* variant, int32_t value)
{
    variant->setInt(value);
}
inline void putInto(Variant* variant, bool value)
{
    variant->setBool(value);
}
inline void putInto(Variant* variant, const char* value)
{
    variant->setText(value);
}
inline ZUtils::Result takeFrom(Variant* variant, float* out)
{
    return variant->getFloat(out);
}
inline ZUtils::Result takeFrom(Variant* variant, uint32_t* out)
{
    return variant->getUInt(out);
}
inline ZUtils::Result takeFrom(Variant* variant, int32_t* out)
{
    return variant->getInt(out);
}
inline ZUtils::Result takeFrom(Variant* variant, bool* out)
{
    return variant->getBool(out);
}
// A text variant holding no text gives an empty one.
inline ZUtils::Result takeFrom(Variant* variant, const char** out)
{
    const ZUtils::Result result = variant->getText(out);
    if (!*out)
        *out = "";
    return result;
}

// How a by-value property is reached (an access may carry an argument of its own):
// straight through the getter and the setter ...
template <class I, class T>
struct DirectAccess {
    using Getter = T (I::*)();
    using Setter = ZUtils::Result (I::*)(T);
    static bool get(I* object, Getter getter, T* out)
    {
        *out = (object->*getter)();
        return true;
    }
    static ZUtils::Result set(I* object, Setter setter, T value) { return (object->*setter)(value); }
};

// ... or through a stored type S that the adapter A turns into T and back.
template <class I, class T, class S, class A>
struct AdaptedAccess {
    using Getter = ZUtils::Result (I::*)(S*);
    using Setter = ZUtils::Result (I::*)(S);
    static bool get(I* object, Getter getter, T* out)
    {
        S stored{};
        if (ZUtils::failed((object->*getter)(&stored)))
            return false;
        *out = A::toShown(stored);
        return true;
    }
    static ZUtils::Result set(I* object, Setter setter, T value) { return (object->*setter)(A::toStored(value)); }
};

// ... or through free functions that take the access's argument first.
template <class I, class T, class A>
struct ArgumentAccess {
    using Getter = T (*)(A, I*);
    using Setter = ZUtils::Result (*)(A, I*, T);
    bool get(I* object, Getter getter, T* out) const
    {
        *out = getter(argument, object);
        return true;
    }
    ZUtils::Result set(I* object, Setter setter, T value) const { return setter(argument, object, value); }
    A argument{};
};

// A property of a by-value type T that keeps the last variant it read and tells its
// handlers of every change it notices. The value `Derived` reads the property into a
// variant (read: an empty one without a source), says whether it can be written
// (writable) and writes it (write: the setter's answer); Base is the value's
// component base.
template <class Derived, class T, class Base>
class CachedVariantValue : public Base {
public:
    using Base::Base;

    ZUtils::Result getValue(Variant** out) override
    {
        ZUtils::Ptr<Variant> current = self().read();
        remember(current.get());
        *out = current.detach();
        return ZUtils::kSuccess;
    }

    // A variant of another kind is refused (kInvalidData, nothing written).
    ZUtils::Result setValue(Variant* value) override
    {
        if (!self().writable() || this->writesIgnored() || !value || (mCached && mCached->equals(value)))
            return ZUtils::kSuccess;
        T wanted{};
        if (ZUtils::failed(takeFrom(value, &wanted)))
            return refuseKind();
        ZUtils::Result result = self().write(wanted);
        if (ZUtils::failed(result)) {
            logSetValueFailure(result);
            return result;
        }
        ZUtils::Ptr<Variant> current = self().read();
        // The source may have adjusted the value (clamped it, say).
        if (current && !current->equals(value))
            result = kValueAdjusted;
        if (mCached && current)
            mCached->assign(current.get());
        this->mBase.notifyValueChanged(current.get());
        return result;
    }

    // The refresh: the handlers learn of a changed value through value-changed.
    ZUtils::Result updateHandlers() override
    {
        if (this->mBase.getState() & ValueImplBase::kSending)
            return ZUtils::kSuccess;
        ZUtils::Ptr<Variant> current = self().read();
        remember(current.get());
        return ZUtils::kSuccess;
    }

protected:
    ZUtils::Ptr<Variant> mCached;

private:
    Derived& self() { return static_cast<Derived&>(*this); }
    // Caches a value that differs from the cached one and tells of it.
    void remember(Variant* current)
    {
        if (!current || !mCached || mCached->equals(current))
            return;
        mCached->assign(current);
        this->mBase.notifyValueChanged(current);
    }
};

template <class I, class T, class Access = DirectAccess<I, T>>
class FnValueImpl final : public CachedVariantValue<FnValueImpl<I, T, Access>, T, FnValueImplBase> {
    static_assert(std::is_same_v<T, float> || std::is_same_v<T, uint32_t> || std::is_same_v<T, int32_t> ||
                      std::is_same_v<T, bool> || std::is_same_v<T, const char*>,
                  "values are float, unsigned, integer, flag or text");
    friend class CachedVariantValue<FnValueImpl, T, FnValueImplBase>;

public:
    using Getter = typename Access::Getter;
    using Setter = typename Access::Setter;

    FnValueImpl(ZUtils::Unknown* outer, Entry* entry, ControlDesc* description, Getter getter, Setter setter,
                Access access = {})
        : FnValueImpl::CachedVariantValue(outer, entry), mGetter(getter), mSetter(setter), mAccess(access)
    {
        this->bind(description, mSetter != nullptr);
        this->mCached = read();
    }
    ~FnValueImpl() override
    {
        this->mCached.reset();
        subscribeReceiver(this, false);
    }

private:
    // The object's value now; an empty variant without an object.
    ZUtils::Ptr<Variant> read()
    {
        ZUtils::Ptr<Variant> variant = newVariant();
        ZUtils::Ptr<I> object = this->template edited<I>();
        T current{};
        if (variant && object && mGetter && mAccess.get(object.get(), mGetter, &current))
            putInto(variant.get(), current);
        return variant;
    }
    bool writable() const { return mGetter && mSetter; }
    ZUtils::Result write(T wanted)
    {
        ZUtils::Ptr<I> object = this->template edited<I>();
        return object ? mAccess.set(object.get(), mSetter, wanted) : ZUtils::kFailure;
    }

    Getter mGetter;
    Setter mSetter;
    Access mAccess;
};

// The variant forms of the vectors.
inline void putInto(Variant* variant, const ZMath::Vec2<float>& value)
{
    variant->setVec2(value);
}
inline void putInto(Variant* variant, const ZMath::Vec3<float>& value)
{
    variant->setVec3(value);
}
inline void putInto(Variant* variant, const ZMath::Vec4f& value)
{
    variant->setVec4(value);
}
inline ZUtils::Result takeFrom(Variant* variant, ZMath::Vec2<float>* out)
{
    return variant->getVec2(out);
}
inline ZUtils::Result takeFrom(Variant* variant, ZMath::Vec3<float>* out)
{
    return variant->getVec3(out);
}
inline ZUtils::Result takeFrom(Variant* variant, ZMath::Vec4f* out)
{
    return variant->getVec4(out);
}
inline void putInto(Variant* variant, const ZMath::Quat4f& value)
{
    variant->setVec4(value.vec());
}
inline ZUtils::Result takeFrom(Variant* variant, ZMath::Quat4f* out)
{
    ZMath::Vec4f components = out->vec();
    const ZUtils::Result result = variant->getVec4(&components);
    *out = ZMath::Quat4f(components);
    return result;
}
inline void putInto(Variant* variant, const ZMath::Matrix4f& value)
{
    variant->setMatrix(value);
}
inline ZUtils::Result takeFrom(Variant* variant, ZMath::Matrix4f* out)
{
    return variant->getMatrix(out);
}
// True when each of the three differences a - b is zero: 0 and -0 are equal, and a
// NaN component is never equal.
inline bool equalVec3(const ZMath::Vec3<float>& a, const ZMath::Vec3<float>& b)
{
    return a.x - b.x == 0.0f && a.y - b.y == 0.0f && a.z - b.z == 0.0f;
}
inline bool differsVec3(const ZMath::Vec3<float>& a, const ZMath::Vec3<float>& b)
{
    return !equalVec3(a, b);
}

// Vectors, quaternions and matrices compare component by component.
template <class T>
bool sameVector(const T& a, const T& b)
{
    return a == b;
}
inline bool sameVector(const ZMath::Vec3<float>& a, const ZMath::Vec3<float>& b)
{
    return equalVec3(a, b);
}
// The zero of each by-reference type.
template <class T>
T zeroVector()
{
    return T(0.0f);
}
template <>
inline ZMath::Matrix4f zeroVector<ZMath::Matrix4f>()
{
    const ZMath::Vec4f zero(0.0f);
    return ZMath::Matrix4f(zero, zero, zero, zero);
}
inline bool sameVector(const ZMath::Quat4f& a, const ZMath::Quat4f& b)
{
    return a.vec() == b.vec();
}
// Boxes (read-only values such as a node's world box) in a box variant; the zero box
// has both corners at the origin.
inline void putInto(Variant* variant, const ZMath::Box3f& value)
{
    variant->setBox3(value);
}
inline ZUtils::Result takeFrom(Variant* variant, ZMath::Box3f* out)
{
    return variant->getBox3(out);
}
template <>
inline ZMath::Box3f zeroVector<ZMath::Box3f>()
{
    return ZMath::Box3f(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
}

template <class I, class T, class S, class A>
using AdaptFnValueImpl = FnValueImpl<I, T, AdaptedAccess<I, T, S, A>>;
template <class I, class T, class A>
using AdaptArgFnValueImpl = FnValueImpl<I, T, ArgumentAccess<I, T, A>>;

// How a by-reference property is reached: through the interface's own operations ...
template <class I, class T>
struct RefDirectAccess {
    using Getter = ZUtils::Result (I::*)(T&);
    using Setter = ZUtils::Result (I::*)(const T&);
    static void get(I* object, Getter getter, T& out) { (object->*getter)(out); }
    static ZUtils::Result set(I* object, Setter setter, const T& value) { return (object->*setter)(value); }
};

// ... or through free functions that take the access's argument first.
template <class I, class T, class A>
struct RefArgumentAccess {
    using Getter = ZUtils::Result (*)(A, I*, T&);
    using Setter = ZUtils::Result (*)(A, I*, const T&);
    void get(I* object, Getter getter, T& out) const { getter(argument, object, out); }
    ZUtils::Result set(I* object, Setter setter, const T& value) const { return setter(argument, object, value); }
    A argument{};
};

// Vectors kept by the value itself and compared exactly (three floats by equalVec3),
// starting at zero; a getter that fails without writing reads as zero.
template <class I, class T, class Access = RefDirectAccess<I, T>>
class RefFnValueImpl final : public FnValueImplBase {
public:
    using Getter = typename Access::Getter;
    using Setter = typename Access::Setter;

    RefFnValueImpl(ZUtils::Unknown* outer, Entry* entry, ControlDesc* description, Getter getter, Setter setter,
                   Access access = {})
        : FnValueImplBase(outer, entry), mGetter(getter), mSetter(setter), mAccess(access)
    {
        bind(description, mSetter != nullptr);
        read(&mLast);
    }
    ~RefFnValueImpl() override { subscribeReceiver(this, false); }

    // Without an object: an empty variant, and the kept vector stays.
    ZUtils::Result getValue(Variant** out) override
    {
        T current = zero();
        if (!read(&current)) {
            *out = newVariant().detach();
            return ZUtils::kSuccess;
        }
        remember(current);
        *out = variantOf(current).detach();
        return ZUtils::kSuccess;
    }

    ZUtils::Result setValue(Variant* value) override
    {
        if (!mGetter || !mSetter || writesIgnored() || !value)
            return ZUtils::kSuccess;
        T wanted = zero();
        if (ZUtils::failed(takeFrom(value, &wanted)))
            return refuseKind();
        if (sameVector(wanted, mLast))
            return ZUtils::kSuccess;
        ZUtils::Ptr<I> object = edited<I>();
        ZUtils::Result result = object ? mAccess.set(object.get(), mSetter, wanted) : ZUtils::kFailure;
        if (ZUtils::failed(result)) {
            logSetValueFailure(result);
            return result;
        }
        read(&mLast);
        if (!sameVector(mLast, wanted))
            result = kValueAdjusted;
        mBase.notifyValueChanged(variantOf(mLast).get());
        return result;
    }

    ZUtils::Result updateHandlers() override
    {
        T current = zero();
        if (!(mBase.getState() & ValueImplBase::kSending) && read(&current))
            remember(current);
        return ZUtils::kSuccess;
    }

private:
    static T zero() { return zeroVector<T>(); }
    // The object's vector (zero when its getter fails without writing); false, with
    // the getter not called, without an object.
    bool read(T* out)
    {
        ZUtils::Ptr<I> object = edited<I>();
        if (!object || !mGetter)
            return false;
        T current = zero();
        mAccess.get(object.get(), mGetter, current);
        *out = current;
        return true;
    }
    static ZUtils::Ptr<Variant> variantOf(const T& value)
    {
        ZUtils::Ptr<Variant> variant = newVariant();
        if (variant)
            putInto(variant.get(), value);
        return variant;
    }
    void remember(const T& current)
    {
        if (sameVector(current, mLast))
            return;
        mLast = current;
        mBase.notifyValueChanged(variantOf(current).get());
    }

    Getter mGetter;
    Setter mSetter;
    Access mAccess;
    T mLast = zero();
};

template <class I, class T, class A>
using AdaptRefFnValueImpl = RefFnValueImpl<I, T, RefArgumentAccess<I, T, A>>;

// How a referenced object is reached: through the interface's own operations ...
template <class I, class T, class G>
struct PtrDirectAccess {
    using Getter = ZUtils::Result (I::*)(G**);
    using Setter = ZUtils::Result (I::*)(T*);
    static void get(I* object, Getter getter, G** out) { (object->*getter)(out); }
    static ZUtils::Result set(I* object, Setter setter, T* value) { return (object->*setter)(value); }
};

// ... or through free functions that take the access's argument first.
template <class I, class T, class G, class A>
struct PtrArgumentAccess {
    using Getter = ZUtils::Result (*)(A, I*, G**);
    using Setter = ZUtils::Result (*)(A, I*, T*);
    void get(I* object, Getter getter, G** out) const { getter(argument, object, out); }
    ZUtils::Result set(I* object, Setter setter, T* value) const { return setter(argument, object, value); }
    A argument{};
};

// A reference to an object with interface T, compared by pointer. The getter hands
// the object out counted as a G (the object or its unknown), asked here for T. After
// a write the reference is read back (the object may keep another), unless kReadBack
// is false (NCPtrFnValueImpl: the value keeps what was written). A value whose change
// needs an undo step of its own derives and records it in changeValue.
template <class I, class T, class G = T, class Access = PtrDirectAccess<I, T, G>, bool kReadBack = true>
class PtrFnValueImpl : public FnValueImplBase {
public:
    using Getter = typename Access::Getter;
    using Setter = typename Access::Setter;

    PtrFnValueImpl(ZUtils::Unknown* outer, Entry* entry, ControlDesc* description, Getter getter, Setter setter,
                   Access access = {})
        : FnValueImplBase(outer, entry), mGetter(getter), mSetter(setter), mAccess(access)
    {
        bind(description, mSetter != nullptr);
        mLast = read();
    }
    ~PtrFnValueImpl() override
    {
        mLast.reset();
        subscribeReceiver(this, false);
    }

    ZUtils::Result getValue(Variant** out) override
    {
        ZUtils::Ptr<T> current = read();
        remember(current.get());
        *out = variantOf(current.get()).detach();
        return ZUtils::kSuccess;
    }

    ZUtils::Result setValue(Variant* value) override
    {
        if (!mGetter || !mSetter || writesIgnored() || !value)
            return ZUtils::kSuccess;
        // An object without interface T is written as none.
        ZUtils::Ptr<T> wanted;
        ZUtils::Ptr<ZUtils::Unknown> given;
        if (ZUtils::succeeded(value->getObject(given.put())) && given)
            wanted.query(given.get());
        if (wanted.get() == mLast.get())
            return ZUtils::kSuccess;
        ZUtils::Ptr<I> object = edited<I>();
        ZUtils::Result result = object ? mAccess.set(object.get(), mSetter, wanted.get()) : ZUtils::kFailure;
        if (ZUtils::failed(result)) {
            logSetValueFailure(result);
            return result;
        }
        if constexpr (kReadBack) {
            // The object kept another reference: a change only when it is not the old one.
            ZUtils::Ptr<T> kept = read();
            if (kept.get() != wanted.get()) {
                remember(kept.get());
                return result;
            }
        }
        mLast = wanted;
        mBase.notifyValueChanged(value);
        return result;
    }

    ZUtils::Result updateHandlers() override
    {
        if (!(mBase.getState() & ValueImplBase::kSending))
            remember(read().get());
        return ZUtils::kSuccess;
    }

private:
    ZUtils::Ptr<T> read()
    {
        ZUtils::Ptr<T> current;
        ZUtils::Ptr<I> object = edited<I>();
        if (!object || !mGetter)
            return current;
        ZUtils::Ptr<G> got;
        mAccess.get(object.get(), mGetter, got.put());
        if (got)
            current.query(got.get());
        return current;
    }
    static ZUtils::Ptr<Variant> variantOf(T* object)
    {
        ZUtils::Ptr<Variant> variant = newVariant();
        if (variant)
            variant->setObject(object);
        return variant;
    }
    void remember(T* current)
    {
        if (current == mLast.get())
            return;
        mLast = ZUtils::Ptr<T>(current);
        mBase.notifyValueChanged(variantOf(current).get());
    }

    Getter mGetter;
    Setter mSetter;
    Access mAccess;
    ZUtils::Ptr<T> mLast;
};

template <class I, class T, class A, class G = T>
using AdaptPtrFnValueImpl = PtrFnValueImpl<I, T, G, PtrArgumentAccess<I, T, G, A>>;
template <class I, class T, class G = T>
using NCPtrFnValueImpl = PtrFnValueImpl<I, T, G, PtrDirectAccess<I, T, G>, false>;

} // namespace ZStudio
