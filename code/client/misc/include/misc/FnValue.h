// A value bound to a getter and a setter of an engine interface I: it reads the edited
// object (the host entry's object with interface I) through the getter and writes it
// through the setter, keeps the last value it saw, and tells its handlers of every
// change it notices. T is float or uint32_t.
//
//     auto* value = new (ZUtils::CAllocator::theAllocator()) ZStudio::FnValueImpl<HV::Lamp, float>(
//         nullptr, entry, description, &HV::Lamp::getBrightness, &HV::Lamp::setBrightness);
//
// A null setter makes the value read-only.
#pragma once

#include <stdint.h>

#include <type_traits>

#include "zmessage/Field.h"
#include "zmessage/Message.h"
#include "zmessage/Receiver.h"
#include "misc/ControlBases.h"
#include "zsdescriptions/HostEntries.h"
#include "misc/StudioServices.h"
#include "zutils/Implement.h"
#include "zutils/LogSite.h"

namespace ZStudio {

// Logs a setter's failure ("Couldn't set value %u:%s").
void logSetValueFailure(ZUtils::Result result);

// The Control, Value, EntryValue and Receiver operations every bound value shares.
class FnValueImplBase : public ZUtils::ImplementAggregatable<Value, EntryValue, ZMessage::Receiver, ValueChanger> {
public:
    FnValueImplBase(ZUtils::Unknown* outer, Entry* entry)
        : ImplementAggregatable(outer), mBase(static_cast<Value*>(this)), mEntry(entry)
    {}

    ZUtils::Result getDesc(ControlDesc** out) override { return mBase.getDesc(out); }
    ZUtils::Result setDesc(ControlDesc* description) override { return mBase.setDesc(description); }
    ZUtils::Result createHandler(ZUtils::Unknown* parent, ControlHandler** out) override
    {
        return mBase.createHandler(parent, out);
    }
    ZUtils::Result removeHandler(ControlHandler* handler) override { return mBase.removeHandler(handler); }
    ZUtils::Result getMinimum(Variant** out) override { return mBase.getMinimum(out); }
    ZUtils::Result setMinimum(Variant* minimum) override { return mBase.setMinimum(minimum); }
    ZUtils::Result getMaximum(Variant** out) override { return mBase.getMaximum(out); }
    ZUtils::Result setMaximum(Variant* maximum) override { return mBase.setMaximum(maximum); }
    bool isEnabled() override { return mBase.isEnabled(); }
    ZUtils::Result setEnabled(bool enabled) override { return mBase.setEnabled(enabled); }
    bool isReadOnly() override { return mBase.isReadOnly(); }
    ZUtils::Result setReadOnly(bool readOnly) override { return mBase.setReadOnly(readOnly); }
    bool isWriteProtected() override { return mBase.isWriteProtected(); }
    ZUtils::Result setWriteProtected(bool writeProtected) override { return mBase.setWriteProtected(writeProtected); }
    bool isVisible() override { return mBase.isVisible(); }
    ZUtils::Result setVisible(bool visible) override { return mBase.setVisible(visible); }
    int32_t getValueKey() override { return mBase.getValueKey(); }
    const char* getValueText(uint32_t argument) override { return mBase.getValueText(argument); }
    ZUtils::Result createValueHandler(ZUtils::Unknown* parent, uint32_t option, ControlHandler** out) override
    {
        return mBase.createValueHandler(parent, option, out);
    }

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
        if (message->getType() != kEntryChangedMessage)
            return static_cast<ZUtils::Result>(message->getType());
        ZUtils::Ptr<ZMessage::Field> field;
        ZUtils::Ptr<Entry> entry;
        if (ZUtils::succeeded(message->getField(kEntryField, field.put())) &&
            ZUtils::succeeded(field->getObject(Entry::kIID, entry.putVoid())) && entry.get() == mEntry)
            updateHandlers();
        return ZUtils::kSuccess;
    }

    // The state bits (ValueImplBase::kSending ...), for tests and derived values.
    ValueImplBase& base() { return mBase; }

protected:
    ValueImplBase mBase;
    // Not held: the entry outlives the page that shows its values.
    Entry* mEntry;
};

template <class I, class T>
class FnValueImpl final : public FnValueImplBase {
    static_assert(std::is_same_v<T, float> || std::is_same_v<T, uint32_t>, "values are float or unsigned");

public:
    using Getter = T (I::*)();
    using Setter = ZUtils::Result (I::*)(T);

    FnValueImpl(ZUtils::Unknown* outer, Entry* entry, ControlDesc* description, Getter getter, Setter setter)
        : FnValueImplBase(outer, entry), mGetter(getter), mSetter(setter)
    {
        setDesc(description);
        subscribeReceiver(this, true);
        if (!mSetter)
            setReadOnly(true);
        mCached = read();
    }
    ~FnValueImpl() override
    {
        mCached.reset();
        subscribeReceiver(this, false);
    }

    ZUtils::Result getValue(Variant** out) override
    {
        ZUtils::Ptr<Variant> current = read();
        remember(current.get());
        *out = current.detach();
        return ZUtils::kSuccess;
    }

    ZUtils::Result setValue(Variant* value) override
    {
        const uint32_t state = mBase.getState();
        const uint32_t locked = ValueImplBase::kReadOnly | ValueImplBase::kWriteProtected;
        if (!mGetter || !mSetter || (state & ValueImplBase::kSending) || (state & locked) == locked || !value ||
            (mCached && mCached->equals(value)))
            return ZUtils::kSuccess;
        T number{};
        if constexpr (std::is_same_v<T, float>)
            value->getFloat(&number);
        else
            value->getUInt(&number);
        ZUtils::Ptr<I> object = edited();
        ZUtils::Result result = object ? (object.get()->*mSetter)(number) : ZUtils::kFailure;
        if (ZUtils::failed(result)) {
            logSetValueFailure(result);
            return result;
        }
        ZUtils::Ptr<Variant> current = read();
        // The object may have adjusted the number (clamped it, say).
        if (current && !current->equals(value))
            result = 1;
        if (mCached && current)
            mCached->assign(current.get());
        mBase.notifyValueChanged(current.get());
        return result;
    }

    // The refresh: the handlers learn of a changed value through value-changed.
    ZUtils::Result updateHandlers() override
    {
        if (mBase.getState() & ValueImplBase::kSending)
            return ZUtils::kSuccess;
        ZUtils::Ptr<Variant> current = read();
        remember(current.get());
        return ZUtils::kSuccess;
    }

private:
    ZUtils::Ptr<I> edited()
    {
        ZUtils::Ptr<I> object;
        if (mEntry)
            mEntry->getObject(I::kIID, object.putVoid());
        return object;
    }
    // The object's value now; an empty variant without an object.
    ZUtils::Ptr<Variant> read()
    {
        ZUtils::Ptr<Variant> variant = newVariant();
        ZUtils::Ptr<I> object = edited();
        if (variant && object && mGetter) {
            T number = (object.get()->*mGetter)();
            if constexpr (std::is_same_v<T, float>)
                variant->setFloat(number);
            else
                variant->setUInt(number);
        }
        return variant;
    }
    // Caches a value that differs from the cached one and tells of it.
    void remember(Variant* current)
    {
        if (!current || !mCached || mCached->equals(current))
            return;
        mCached->assign(current);
        mBase.notifyValueChanged(current);
    }

    Getter mGetter;
    Setter mSetter;
    ZUtils::Ptr<Variant> mCached;
};

} // namespace ZStudio
