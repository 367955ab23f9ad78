// The shared parts of controls, groups and values, and the holders that configure the
// description objects the host makes. A control component contains one of these
// bases and forwards its Control (and Value) operations to it (ForwardingControl and
// ValueComponentBase do so for a control and a value component); the base needs the component's own interface to
// name it as the source of its messages and as the control of its handlers.
//
// Value state bits: kSending while a value-changed or limit-changed message is being
// sent (a value sends no second one from inside that call), kDisabled, kBlocked (no
// messages at all), kReadOnly, kWriteProtected, kHidden.
#pragma once

#include <stdint.h>

#include <vector>

#include "zsdescriptions/Controls.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"
#include "zutils/String.h"

namespace ZStudio {

// Description holders: plain data applied to description objects of the host.
class NamedImplBase {
public:
    virtual ~NamedImplBase() = default;
    const char* getName() const { return mName.utf8(); }
    ZUtils::Result setName(const char* name);
    ZUtils::Result applyTo(Named* named);

private:
    ZUtils::String mName;
};

class ControlDescImplBase {
public:
    virtual ~ControlDescImplBase() = default;
    const char* getLabel() const { return mLabel.utf8(); }
    ZUtils::Result setLabel(const char* label);
    int32_t getOption() const { return mOption; }
    ZUtils::Result setOption(int32_t option);
    // The label, then the option.
    ZUtils::Result applyTo(ControlDesc* description);

private:
    ZUtils::String mLabel;
    int32_t mOption = 0;
};

class ValueDescImplBase {
public:
    virtual ~ValueDescImplBase() = default;
    NamedImplBase& named() { return mNamed; }
    ControlDescImplBase& control() { return mControl; }
    // The name to the object's Named interface (kNoInterface without one), then
    // the label and option to its ControlDesc interface.
    ZUtils::Result applyTo(ZUtils::Unknown* object);

private:
    NamedImplBase mNamed;
    ControlDescImplBase mControl;
};

class ControlGroupDescImplBase {
public:
    virtual ~ControlGroupDescImplBase() = default;
    ControlDescImplBase& control() { return mControl; }
    const char* getSecondText() const { return mSecondText.utf8(); }
    ZUtils::Result setSecondText(const char* text);
    // The second text, the label, then the option.
    ZUtils::Result applyTo(ControlGroupDesc* description);

private:
    ControlDescImplBase mControl;
    ZUtils::String mSecondText;
};

class ControlImplBase {
public:
    // `self`: the control component's Control interface (not held).
    explicit ControlImplBase(Control* self) : mSelf(self) {}
    virtual ~ControlImplBase();
    ControlImplBase(const ControlImplBase&) = delete;
    ControlImplBase& operator=(const ControlImplBase&) = delete;

    ZUtils::Result getDesc(ControlDesc** out);
    // Holds the description unless it is the control itself.
    ZUtils::Result setDesc(ControlDesc* description);
    // kFailure without a description.
    ZUtils::Result createHandler(ZUtils::Unknown* parent, ControlHandler** out);
    // update on every handler; the last handler's result.
    virtual ZUtils::Result updateHandlers();
    ZUtils::Result removeHandler(ControlHandler* handler);

protected:
    Control* mSelf;
    bool mDescOwned = false;
    ControlDesc* mDesc = nullptr;
    // Handlers hold their control and remove themselves when destroyed.
    std::vector<ControlHandler*> mHandlers;
};

class ControlGroupImplBase : public ControlImplBase {
public:
    using ControlImplBase::ControlImplBase;

    // updateHandlers of every child control and watched value, then update of the
    // group's own handlers.
    ZUtils::Result updateHandlers() override;
    uint32_t getControlCount() const { return static_cast<uint32_t>(mControls.size()); }
    // 0x80000003 (raised) out of range.
    ZUtils::Result getControl(uint32_t index, Control** out);
    ZUtils::Result addControl(Control* control);
    uint32_t getValueCount() const { return static_cast<uint32_t>(mValues.size()); }
    ZUtils::Result getValue(uint32_t index, Value** out);
    ZUtils::Result addValue(Value* value);

private:
    std::vector<ZUtils::Ptr<Value>> mValues;
    std::vector<ZUtils::Ptr<Control>> mControls;
};

// A component of the interface Face (Control or one derived from it), with the
// interfaces Extra, whose Control operations go to its base of class Base
// (ControlImplBase or one derived from it): what a forwarding control and a
// forwarding control group share.
template <class Base, class Face, class... Extra>
class ControlForwarder : public ZUtils::Implement<Face, Extra...> {
public:
    ZUtils::Result getDesc(ControlDesc** out) override { return mBase.getDesc(out); }
    ZUtils::Result setDesc(ControlDesc* description) override { return mBase.setDesc(description); }
    ZUtils::Result createHandler(ZUtils::Unknown* parent, ControlHandler** out) override
    {
        return mBase.createHandler(parent, out);
    }
    ZUtils::Result updateHandlers() override { return mBase.updateHandlers(); }
    ZUtils::Result removeHandler(ControlHandler* handler) override { return mBase.removeHandler(handler); }

protected:
    ControlForwarder() : mBase(static_cast<Face*>(this)) {}

    Base mBase;
};

// A control component of the interface Face, with the interfaces Extra, whose
// description and handlers are kept by a ControlImplBase; the component adds the
// state its handlers read. Made without a description, it takes one by setDesc.
//
//     class EntryControlImpl final : public ForwardingControl<Control, EntryValue> { ... };
template <class Face, class... Extra>
class ForwardingControl : public ControlForwarder<ControlImplBase, Face, Extra...> {
public:
    explicit ForwardingControl(ControlDesc* description = nullptr) { this->mBase.setDesc(description); }
};

class ValueImplBase : public ControlImplBase {
public:
    static constexpr uint32_t kSending = 0x01;
    static constexpr uint32_t kDisabled = 0x02;
    static constexpr uint32_t kBlocked = 0x04;
    static constexpr uint32_t kReadOnly = 0x08;
    static constexpr uint32_t kWriteProtected = 0x10;
    static constexpr uint32_t kHidden = 0x20;

    // `self`: the value component's Value interface (not held).
    explicit ValueImplBase(Value* self) : ControlImplBase(self), mValue(self) {}
    ~ValueImplBase() override;

    ZUtils::Result getMinimum(Variant** out);
    ZUtils::Result setMinimum(Variant* minimum);
    ZUtils::Result getMaximum(Variant** out);
    ZUtils::Result setMaximum(Variant* maximum);
    bool isEnabled() const { return !(mState & kDisabled); }
    ZUtils::Result setEnabled(bool enabled);
    bool isReadOnly() const { return mState & kReadOnly; }
    ZUtils::Result setReadOnly(bool readOnly);
    bool isWriteProtected() const { return mState & kWriteProtected; }
    ZUtils::Result setWriteProtected(bool writeProtected);
    bool isVisible() const { return !(mState & kHidden); }
    ZUtils::Result setVisible(bool visible);
    int32_t getValueKey();
    const char* getValueText(uint32_t argument);
    ZUtils::Result createValueHandler(ZUtils::Unknown* parent, uint32_t option, ControlHandler** out);

    uint32_t getState() const { return mState; }
    void setStateBits(uint32_t bits, bool on);
    // The control's description as a value description; null when it has none.
    ZUtils::Ptr<ValueDesc> getValueDesc();
    void notifyValueChanged(Variant* value);
    void notifyStateChanged();
    void notifyLimitChanged(bool maximum, Variant* limit);

private:
    ZUtils::Result getLimit(bool maximum, Variant** out);
    ZUtils::Result setLimit(bool maximum, Variant* limit);
    // Sends the message with the value as source, unless messages are blocked.
    void send(ZMessage::Message* message);

    Value* mValue;
    uint32_t mState = 0;
    ZUtils::Ptr<Variant> mMinimum;
    ZUtils::Ptr<Variant> mMaximum;
};

// A value component's Control and Value operations that act on its value base alone.
// `Face` is Value or an interface derived from it; `Others` are the component's other
// interfaces.
template <class Face, class... Others>
class ValueComponentBase : public ZUtils::ImplementAggregatable<Face, Others...> {
public:
    explicit ValueComponentBase(ZUtils::Unknown* outer)
        : ZUtils::ImplementAggregatable<Face, Others...>(outer), mBase(static_cast<Value*>(this))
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

    // The state bits (ValueImplBase::kSending ...), for tests and derived values.
    ValueImplBase& base() { return mBase; }

protected:
    // Writes are ignored while the value tells of a change, and when it is both
    // read-only and write-protected.
    bool writesIgnored() const
    {
        const uint32_t state = mBase.getState();
        const uint32_t locked = ValueImplBase::kReadOnly | ValueImplBase::kWriteProtected;
        return (state & ValueImplBase::kSending) || (state & locked) == locked;
    }

    ValueImplBase mBase;
};

} // namespace ZStudio
