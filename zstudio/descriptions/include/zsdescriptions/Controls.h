// Controls of the editing tools' property pages: a page or group holds controls, and
// a value is a control that carries one typed property of the edited object. A
// control can be shown in several places at once, each with a handler (the widget
// side) of its own. Values tell their handlers and watchers of changes through the
// host's message service (messages about Value::kIID, with the value as source):
//
//     value changed   kValueChangedMessage: kNewValueField (the variant)
//     state changed   kStateChangedMessage: kEnabledField, kReadOnlyField, kWriteProtectedField
//     limit changed   kLimitChangedMessage: kWhichLimitField (false minimum, true maximum),
//                     kNewValueField (the limit, may be null)
#pragma once

#include <stdint.h>

#include "zsdescriptions/HostControls.h"
#include "zutils/Unknown.h"

namespace ZStudio {

inline constexpr uint32_t kValueChangedMessage = 0x50018;
inline constexpr uint32_t kStateChangedMessage = 0x50019;
inline constexpr uint32_t kLimitChangedMessage = 0x5001A;
// The host's message that an entry changed (field kEntryField holds the entry).
inline constexpr uint32_t kEntryChangedMessage = 0x5000A;
// The entry manager's message that an entry's inputs or container changed
// (kEntryField: the entry).
inline constexpr uint32_t kInputsChangedMessage = 0x5000B;
inline constexpr uint32_t kNewValueField = 0x60050;
inline constexpr uint32_t kEnabledField = 0x60046;
inline constexpr uint32_t kReadOnlyField = 0x60021;
inline constexpr uint32_t kWriteProtectedField = 0x60048;
inline constexpr uint32_t kWhichLimitField = 0x60028;
inline constexpr uint32_t kEntryField = 0x60016;

class Control : public ZUtils::Unknown {
public:
    Z_INTERFACE(Control, ZUtils::Unknown, "{161C9BB0-4745-11D8-80D0-000D6104A52E}");
    virtual ZUtils::Result getDesc(ControlDesc** out) = 0;
    virtual ZUtils::Result setDesc(ControlDesc* description) = 0;
    // A new handler made by the description, listed with the control.
    virtual ZUtils::Result createHandler(ZUtils::Unknown* parent, ControlHandler** out) = 0;
    virtual ZUtils::Result updateHandlers() = 0;
    virtual ZUtils::Result removeHandler(ControlHandler* handler) = 0;
};

class Value : public Control {
public:
    Z_INTERFACE(Value, Control, "{6DB6BB16-6CFB-11D8-B8B8-000BDB994A6C}");
    virtual ZUtils::Result getValue(Variant** out) = 0;
    virtual ZUtils::Result setValue(Variant* value) = 0;
    // The limit override, else the description's limit.
    virtual ZUtils::Result getMinimum(Variant** out) = 0;
    // Null clears the override.
    virtual ZUtils::Result setMinimum(Variant* minimum) = 0;
    virtual ZUtils::Result getMaximum(Variant** out) = 0;
    virtual ZUtils::Result setMaximum(Variant* maximum) = 0;
    virtual bool isEnabled() = 0;
    virtual ZUtils::Result setEnabled(bool enabled) = 0;
    virtual bool isReadOnly() = 0;
    virtual ZUtils::Result setReadOnly(bool readOnly) = 0;
    virtual bool isWriteProtected() = 0;
    virtual ZUtils::Result setWriteProtected(bool writeProtected) = 0;
    virtual bool isVisible() = 0;
    virtual ZUtils::Result setVisible(bool visible) = 0;
    virtual int32_t getValueKey() = 0;
    virtual const char* getValueText(uint32_t argument) = 0;
    virtual ZUtils::Result createValueHandler(ZUtils::Unknown* parent, uint32_t option, ControlHandler** out) = 0;
};

// A value that edits a property of a listed object.
class EntryValue : public ZUtils::Unknown {
public:
    Z_INTERFACE(EntryValue, ZUtils::Unknown, "{9A60B5C6-9101-11DA-8CCC-00FFC29517CE}");
    virtual ZUtils::Result getEntry(Entry** out) = 0;
};

// Asks the host to change the value (so that the change can be undone).
class ValueChanger : public ZUtils::Unknown {
public:
    Z_INTERFACE(ValueChanger, ZUtils::Unknown, "{C6C5E838-8480-11D8-80D0-000D6104A52E}");
    virtual ZUtils::Result changeValue(Variant* value) = 0;
};

// The widget side of a control in one place.
class ControlHandler : public ZUtils::Unknown {
public:
    Z_INTERFACE(ControlHandler, ZUtils::Unknown, "{161C9BAC-4745-11D8-80D0-000D6104A52E}");
    virtual ZUtils::Result getControl(Control** out) = 0;
    virtual void* getWidget() = 0;
    // Shows what the control holds now.
    virtual ZUtils::Result update() = 0;
};

class ControlGroupHandler : public ControlHandler {
public:
    Z_INTERFACE(ControlGroupHandler, ControlHandler, "{6DB6BB22-6CFB-11D8-B8B8-000BDB994A6C}");
    virtual uint32_t getHandlerCount() = 0;
    virtual ZUtils::Result getHandler(uint32_t index, ControlHandler** out) = 0;
    virtual int32_t getLabelWidth() = 0;
    virtual ZUtils::Result setLabelWidth(int32_t width) = 0;
};

// A page or group of controls, whose values are found by their key objects (the
// value descriptions they were made with).
class ControlGroup : public Control {
public:
    Z_INTERFACE(ControlGroup, Control, "{43043DC3-802F-40A4-AF50-3E5DABFE0944}");
    virtual ZUtils::Result findValue(ZUtils::Unknown* key, Value** out) = 0;
    // The control is held and shown in the group.
    virtual ZUtils::Result addControl(Control* control) = 0;
    // Keeps an object that watches values of the group (a value watcher) as long as the
    // group.
    virtual ZUtils::Result addValue(ZUtils::Unknown* watcher) = 0;
    // The controls added, in order (the host shows a group it did not make by these);
    // a group that lists none answers 0.
    virtual uint32_t getChildCount() { return 0; }
    // With a reference; kFailure (null) out of range.
    virtual ZUtils::Result getChild(uint32_t, Control** out)
    {
        *out = nullptr;
        return ZUtils::kFailure;
    }
};

// The group that edits one interface of the object on a page.
class InterfaceControlGroup : public ControlGroup {
public:
    Z_INTERFACE(InterfaceControlGroup, ControlGroup, "{C2A378AF-E171-11D9-8001-000EA6B57523}");
    virtual ZUtils::Result setInterfaceId(const ZUtils::UUID& id) = 0;
};
inline constexpr ZUtils::UUID kInterfaceControlGroupClass =
    ZUtils::UUID::literal("{C2A378B0-E171-11D9-8001-000EA6B57523}");

// Follows the changes of the values it watches.
class ValueWatcher : public ZUtils::Unknown {
public:
    Z_INTERFACE(ValueWatcher, ZUtils::Unknown, "{9D5E983A-1E50-41EB-BD1E-9AC8BEA338D6}");
    virtual ZUtils::Result watchValue(Value* value) = 0;
    virtual ZUtils::Result unwatchValue(Value* value) = 0;
    virtual ZUtils::Result unwatchAll() = 0;
};

// The host's watcher of a group's values.
inline constexpr ZUtils::UUID kValueWatcherClass = ZUtils::UUID::literal("{C2A378B2-E171-11D9-8001-000EA6B57523}");

// The host's rule that keeps the constrained value within what the source value allows
// (an offset within a duration, say).
class SourceValueConstraint : public ZUtils::Unknown {
public:
    Z_INTERFACE(SourceValueConstraint, ZUtils::Unknown, "{E890C9EA-9845-11D8-80D0-000D6104A52E}");
    virtual ZUtils::Result setValues(Value* source, Value* constrained) = 0;
};
inline constexpr ZUtils::UUID kSourceValueConstraintClass =
    ZUtils::UUID::literal("{E890C9EC-9845-11D8-80D0-000D6104A52E}");
// The same rule as a lower bound: the constrained number stays at or above the source.
inline constexpr ZUtils::UUID kLowerBoundConstraintClass =
    ZUtils::UUID::literal("{E890C9ED-9845-11D8-80D0-000D6104A52E}");

// The constraints of a page, which createConstraints adds to.
class ConstraintList : public ZUtils::Unknown {
public:
    Z_INTERFACE(ConstraintList, ZUtils::Unknown, "{67DA94A2-938D-4117-9821-F7E08FCDAD0D}");
    virtual ZUtils::Result addConstraint(ZUtils::Unknown* constraint) = 0;
};

// A watcher that keeps its target value consistent with the watched ones.
class ValueConstraint : public ValueWatcher {
public:
    Z_INTERFACE(ValueConstraint, ValueWatcher, "{0635F7A1-DBBD-4912-BC89-DA2228C54EF8}");
    virtual ZUtils::Result setTarget(Value* target) = 0;
};
// The host's rule that keeps the target number within the first watched number less
// the other watched ones (a fade within the element's duration less the other fade).
inline constexpr ZUtils::UUID kRemainderConstraintClass =
    ZUtils::UUID::literal("{9C2F89CC-2B8E-11DA-8002-000EA6B57523}");

// A constraint whose rule also reads an object outside the page.
class FromForeignValueConstraint : public ValueConstraint {
public:
    Z_INTERFACE(FromForeignValueConstraint, ValueConstraint, "{819CE492-EBAC-48C0-8265-2EA93F9C2660}");
    virtual ZUtils::Result setForeignObject(ZUtils::Unknown* object) = 0;
};

// The host's watcher of several values: a change of one of them makes the others read
// their objects again.
class MultiValueWatcher : public ValueWatcher {
public:
    Z_INTERFACE(MultiValueWatcher, ValueWatcher, "{C2A378B4-E171-11D9-8001-000EA6B57523}");
};
inline constexpr ZUtils::UUID kMultiValueWatcherClass = ZUtils::UUID::literal("{C2A378B1-E171-11D9-8001-000EA6B57523}");

// The host's constraint that sets its target from the watched value of another object
// (the foreign object, an entry) whenever that object changes.
class ForeignValueConstraint : public FromForeignValueConstraint {
public:
    Z_INTERFACE(ForeignValueConstraint, FromForeignValueConstraint, "{C2A378AD-E171-11D9-8001-000EA6B57523}");
};
inline constexpr ZUtils::UUID kForeignValueConstraintClass =
    ZUtils::UUID::literal("{C2A378AE-E171-11D9-8001-000EA6B57523}");

} // namespace ZStudio
