// What the controls and values use of the editor host: variants, control and value
// descriptions (which make the widget-side handlers), and the host's message,
// value-change and main-window services. The host (outside this system) makes these
// objects; the controls only call them.
#pragma once

#include <stdint.h>

#include "zmath/Box.h"
#include "zmath/Matrix.h"
#include "zmath/Quat.h"
#include "zmath/Vec4f.h"
#include "zmath/Vector.h"
#include "zsdescriptions/HostQueries.h"
#include "zutils/UUID.h"
#include "zutils/Unknown.h"

namespace ZMessage {
class Message;
class Receiver;
} // namespace ZMessage

namespace ZStudio {

class Control;
class ControlHandler;
class Entry;
class Value;

// The kinds of value a variant holds and a value description edits; the codes are
// fixed. A value of kind kSecondTextValue is read into a text variant.
enum ValueKind : uint32_t {
    kNoValue = 0,
    kBoolValue = 1,
    kInt8Value = 2,
    kUInt8Value = 3,
    kIntValue = 4,
    kUIntValue = 5,
    kFloatValue = 6,
    kTextValue = 7,
    kObjectValue = 8,
    kUUIDValue = 9,
    kSecondTextValue = 10,
    kVec2Value = 11,
    kVec3Value = 12,
    kVec4Value = 13,
    kQuatValue = 14,
    kMatrixValue = 15,
    kBox2Value = 16,
    kBox3Value = 17,
};

// A typed value of the host; getType answers its ValueKind.
class Variant : public ZUtils::Unknown {
public:
    Z_INTERFACE(Variant, ZUtils::Unknown, "{CEEE8B82-3AB1-11D8-9096-000272401E4F}");
    static constexpr uint32_t kEmpty = kNoValue;
    static constexpr uint32_t kBool = kBoolValue;
    static constexpr uint32_t kInt8 = kInt8Value;
    static constexpr uint32_t kUInt8 = kUInt8Value;
    static constexpr uint32_t kInt = kIntValue;
    static constexpr uint32_t kUInt = kUIntValue;
    static constexpr uint32_t kFloat = kFloatValue;
    static constexpr uint32_t kText = kTextValue;
    static constexpr uint32_t kObject = kObjectValue;
    static constexpr uint32_t kUUID = kUUIDValue;
    static constexpr uint32_t kVec2 = kVec2Value;
    static constexpr uint32_t kVec3 = kVec3Value;
    static constexpr uint32_t kVec4 = kVec4Value;
    static constexpr uint32_t kQuat = kQuatValue;
    static constexpr uint32_t kMatrix = kMatrixValue;
    static constexpr uint32_t kBox2 = kBox2Value;
    static constexpr uint32_t kBox3 = kBox3Value;

    virtual uint32_t getType() = 0;
    virtual ZUtils::Result setFloat(float value) = 0;
    virtual ZUtils::Result setUInt(uint32_t value) = 0;
    // Takes the other variant's kind and value.
    virtual ZUtils::Result assign(Variant* other) = 0;
    virtual ZUtils::Result getFloat(float* out) = 0;
    virtual ZUtils::Result getUInt(uint32_t* out) = 0;
    virtual bool equals(Variant* other) = 0;
    // The text is copied; null is kept as an empty text.
    virtual ZUtils::Result setText(const char* text) = 0;
    // The variant's own copy, valid while it holds it; kFailure unless it holds a text.
    virtual ZUtils::Result getText(const char** out) = 0;
    virtual ZUtils::Result setVec2(const ZMath::Vec2<float>& value) = 0;
    virtual ZUtils::Result getVec2(ZMath::Vec2<float>* out) = 0;
    // The object is held (null is an object variant without object).
    virtual ZUtils::Result setObject(ZUtils::Unknown* object) = 0;
    // The object with a reference; kFailure unless it holds an object.
    virtual ZUtils::Result getObject(ZUtils::Unknown** out) = 0;
    // Each getter fails unless the variant holds that kind.
    virtual ZUtils::Result setInt(int32_t value) = 0;
    virtual ZUtils::Result getInt(int32_t* out) = 0;
    virtual ZUtils::Result setBool(bool value) = 0;
    virtual ZUtils::Result getBool(bool* out) = 0;
    virtual ZUtils::Result setVec3(const ZMath::Vec3<float>& value) = 0;
    virtual ZUtils::Result getVec3(ZMath::Vec3<float>* out) = 0;
    virtual ZUtils::Result setVec4(const ZMath::Vec4f& value) = 0;
    virtual ZUtils::Result getVec4(ZMath::Vec4f* out) = 0;
    virtual ZUtils::Result setMatrix(const ZMath::Matrix4f& value) = 0;
    virtual ZUtils::Result getMatrix(ZMath::Matrix4f* out) = 0;
    virtual ZUtils::Result setInt8(int8_t value) = 0;
    virtual ZUtils::Result getInt8(int8_t* out) = 0;
    virtual ZUtils::Result setUInt8(uint8_t value) = 0;
    virtual ZUtils::Result getUInt8(uint8_t* out) = 0;
    virtual ZUtils::Result setUUID(const ZUtils::UUID& value) = 0;
    virtual ZUtils::Result getUUID(ZUtils::UUID* out) = 0;
    virtual ZUtils::Result setQuat(const ZMath::Quat4f& value) = 0;
    virtual ZUtils::Result getQuat(ZMath::Quat4f* out) = 0;
    virtual ZUtils::Result setBox2(const ZMath::Box2f& value) = 0;
    virtual ZUtils::Result getBox2(ZMath::Box2f* out) = 0;
    virtual ZUtils::Result setBox3(const ZMath::Box3f& value) = 0;
    virtual ZUtils::Result getBox3(ZMath::Box3f* out) = 0;
    // A new variant of the same kind and value (null when none can be made).
    virtual ZUtils::Result clone(Variant** out) = 0;
};
inline constexpr ZUtils::UUID kVariantClass = ZUtils::UUID::literal("{8270BF12-3BA8-11D8-9096-000272401E4F}");

class Named : public ZUtils::Unknown {
public:
    Z_INTERFACE(Named, ZUtils::Unknown, "{6DB6BB1F-6CFB-11D8-B8B8-000BDB994A6C}");
    virtual ZUtils::Result setName(const char* name) = 0;
    // The name (a key such as "zstudio:scene:CameraFrontClip"); empty when the object
    // keeps none.
    virtual const char* getName() { return ""; }
};

class PopupHelp : public ZUtils::Unknown {
public:
    Z_INTERFACE(PopupHelp, ZUtils::Unknown, "{5116DB2A-729E-11D8-80D0-000D6104A52E}");
    virtual ZUtils::Result setTip(const char* tip) = 0;
    virtual ZUtils::Result setHelp(const char* help) = 0;
};

// Gives a control its label and makes its handlers.
class ControlDesc : public ZUtils::Unknown {
public:
    Z_INTERFACE(ControlDesc, ZUtils::Unknown, "{161C9BA9-4745-11D8-80D0-000D6104A52E}");
    virtual const char* getLabel() = 0;
    virtual ZUtils::Result setLabel(const char* label) = 0;
    virtual ZUtils::Result setOption(int32_t option) = 0;
    virtual ZUtils::Result createHandler(ZUtils::Unknown* parent, ControlHandler** out, Control* control) = 0;
};

class ControlGroupDesc : public ControlDesc {
public:
    Z_INTERFACE(ControlGroupDesc, ControlDesc, "{FB23FC57-B36D-452E-B777-64E4589A1CE3}");
    virtual ZUtils::Result setSecondText(const char* text) = 0;
};

class ValueDesc : public ControlDesc {
public:
    Z_INTERFACE(ValueDesc, ControlDesc, "{6DB6BB15-6CFB-11D8-B8B8-000BDB994A6C}");
    virtual int32_t getValueKey(Value* value) = 0;
    virtual const char* getValueText(Value* value, uint32_t argument) = 0;
    virtual ZUtils::Result createValueHandler(Value* value, ZUtils::Unknown* parent, uint32_t option,
                                              ControlHandler** out) = 0;
};

// A value description with limits and a default.
class ValueRangeDesc : public ValueDesc {
public:
    Z_INTERFACE(ValueRangeDesc, ValueDesc, "{6DB6BB18-6CFB-11D8-B8B8-000BDB994A6C}");
    virtual ZUtils::Result getMinimum(Variant** out) = 0;
    virtual ZUtils::Result setMinimum(Variant* minimum) = 0;
    virtual ZUtils::Result getMaximum(Variant** out) = 0;
    virtual ZUtils::Result setMaximum(Variant* maximum) = 0;
    virtual ZUtils::Result setDefault(Variant* value) = 0;
    // The step of the value's spin control.
    virtual ZUtils::Result setIncrement(Variant* step) = 0;
    // The factor by which the stored number (and its limits and step) is multiplied for
    // display, and the shown number divided when the user enters one (an angle kept in
    // radians and shown in degrees); 1 unless set.
    virtual ZUtils::Result setDisplayScale(float) { return ZUtils::kNotImplemented; }
};

// The value descriptions of texts, of plain values and of colours: a label and an
// option.
class TextValueDesc : public ValueDesc {
public:
    Z_INTERFACE(TextValueDesc, ValueDesc, "{A645754F-FA95-11D9-8002-000EA6B57523}");
};
inline constexpr ZUtils::UUID kTextValueDescClass = ZUtils::UUID::literal("{A6457550-FA95-11D9-8002-000EA6B57523}");

// The value description without limits (vectors, integers, flags, floats).
class PlainValueDesc : public ValueDesc {
public:
    Z_INTERFACE(PlainValueDesc, ValueDesc, "{6DB6BB19-6CFB-11D8-B8B8-000BDB994A6C}");
};
inline constexpr ZUtils::UUID kPlainValueDescClass = ZUtils::UUID::literal("{6DB6BB10-6CFB-11D8-B8B8-000BDB994A6C}");
// The colour value description (a ValueDesc).
inline constexpr ZUtils::UUID kColourValueDescClass = ZUtils::UUID::literal("{B710645A-7137-11D8-80D0-000D6104A52E}");
// The ranged value description (ValueRangeDesc).
inline constexpr ZUtils::UUID kRangeValueDescClass = ZUtils::UUID::literal("{6DB6BB11-6CFB-11D8-B8B8-000BDB994A6C}");

// The value description of a choice among texts; the value is the chosen index (an
// unsigned number).
class ChoiceValueDesc : public ValueDesc {
public:
    Z_INTERFACE(ChoiceValueDesc, ValueDesc, "{5ABE6576-AD76-483F-987F-7B550B1D856B}");
    // Appends a choice; the first added is index 0.
    virtual ZUtils::Result addChoice(const char* text) = 0;
    virtual uint32_t getChoiceCount() = 0;
    // Removes every choice (widgets made afterwards show the new ones).
    virtual ZUtils::Result clearChoices() = 0;
};
inline constexpr ZUtils::UUID kChoiceValueDescClass = ZUtils::UUID::literal("{B710645C-7137-11D8-80D0-000D6104A52E}");
// The value description of a 4 x 4 matrix (a ValueDesc).
inline constexpr ZUtils::UUID kMatrixValueDescClass = ZUtils::UUID::literal("{C2A378B7-E171-11D9-8001-000EA6B57523}");

// Which objects an object value may refer to: those answering the interface. It is
// the host's interface retrieve query (HostQueries.h): it takes the entries whose
// object answers the interface.
class ObjectFilter : public RetrieveQuery {
public:
    Z_INTERFACE_WITHOUT_ID(ObjectFilter, RetrieveQuery);
    virtual ZUtils::Result setInterfaceId(const ZUtils::UUID& id) = 0;
    virtual ZUtils::Result setOption(int32_t option) = 0;
};
inline constexpr ZUtils::UUID kObjectFilterClass = ZUtils::UUID::literal("{5A875A38-9D97-11D8-B8B8-000BDB994A6C}");

// The value description of a reference to an object.
class ObjectValueDesc : public ValueDesc {
public:
    Z_INTERFACE(ObjectValueDesc, ValueDesc, "{6DB6BB13-6CFB-11D8-B8B8-000BDB994A6C}");
    // The filter is held.
    virtual ZUtils::Result setFilter(ObjectFilter* filter) = 0;
    virtual ZUtils::Result setSettings(int32_t number, bool first, bool second) = 0;
};
inline constexpr ZUtils::UUID kObjectValueDescClass = ZUtils::UUID::literal("{B710645B-7137-11D8-80D0-000D6104A52E}");

// An editor's own test of the entries an object value offers, beside its interface
// filter.
class ObjectValueFilter : public ZUtils::Unknown {
public:
    Z_INTERFACE(ObjectValueFilter, ZUtils::Unknown, "{8E5B2F40-75D4-11DD-A3EA-00FFF7E4FA55}");
    virtual bool accepts(Entry* candidate) = 0;
};

// An object-value description that also asks an ObjectValueFilter (held; null: none).
class ObjectValueFilterHolder : public ZUtils::Unknown {
public:
    Z_INTERFACE(ObjectValueFilterHolder, ZUtils::Unknown, "{4C1D2E7A-6B35-4F08-9A1E-3D7C5B2F8E61}");
    virtual ZUtils::Result setValueFilter(ObjectValueFilter* filter) = 0;
};

// The description of an interface's group on a property page: a label, an option and
// the path of its help page (empty: none).
class GroupDesc : public ControlDesc {
public:
    Z_INTERFACE(GroupDesc, ControlDesc, "{B710646B-7137-11D8-80D0-000D6104A52E}");
    virtual const char* getHelpPath() = 0;
    virtual ZUtils::Result setHelpPath(const char* path) = 0;
};
inline constexpr ZUtils::UUID kGroupDescClass = ZUtils::UUID::literal("{B710646C-7137-11D8-80D0-000D6104A52E}");

// The host's message service: messages from a source reach the receivers subscribed
// to that source.
class MessageService : public ZUtils::Unknown {
public:
    Z_INTERFACE(MessageService, ZUtils::Unknown, "{BF547A30-76C5-45A7-81BE-C366C8DB5AA8}");
    virtual ZUtils::Result send(ZUtils::Unknown* source, ZUtils::Unknown* argument, ZMessage::Message* message) = 0;
    virtual ZUtils::Result subscribeWithOptions(ZUtils::Unknown* source, ZMessage::Receiver* receiver, uint32_t a,
                                                uint32_t b, uint32_t c) = 0;
    virtual ZUtils::Result subscribe(ZUtils::Unknown* source, ZMessage::Receiver* receiver) = 0;
    virtual ZUtils::Result unsubscribe(ZUtils::Unknown* source, ZMessage::Receiver* receiver) = 0;
};

class CentralObject : public ZUtils::Unknown {
public:
    Z_INTERFACE(CentralObject, ZUtils::Unknown, "{CEEE8B70-3AB1-11D8-9096-000272401E4F}");
    virtual ZUtils::Result getMessageService(MessageService** out) = 0;
};
inline constexpr ZUtils::UUID kCentralObjectClass = ZUtils::UUID::literal("{CEEE8B71-3AB1-11D8-9096-000272401E4F}");

// Carries out (and records for undo) the change of an entry's value.
class ValueChangeService : public ZUtils::Unknown {
public:
    Z_INTERFACE(ValueChangeService, ZUtils::Unknown, "{C6C5E836-8480-11D8-80D0-000D6104A52E}");
    virtual ZUtils::Result requestChange(Entry* entry, Value* value, Variant* variant) = 0;
};
inline constexpr ZUtils::UUID kValueChangeServiceClass =
    ZUtils::UUID::literal("{C6C5E837-8480-11D8-80D0-000D6104A52E}");

class MainWindowService : public ZUtils::Unknown {
public:
    Z_INTERFACE(MainWindowService, ZUtils::Unknown, "{CEEE8B72-3AB1-11D8-9096-000272401E4F}");
    virtual ZUtils::Result installPopupHelp(void* widget, PopupHelp* help) = 0;
    // A plug-in's dialog (a QWidget) that the host treats as one of its windows; 0, or
    // kNotImplemented from a host that does nothing with them.
    virtual ZUtils::Result registerDialog(void*) { return ZUtils::kNotImplemented; }
};
inline constexpr ZUtils::UUID kMainWindowServiceClass = ZUtils::UUID::literal("{C6C5E840-8480-11D8-80D0-000D6104A52E}");

// The host's object service: the source of the host's object messages, and the move
// of an entry's object under another entry's object in the host's object tree.
class ObjectService : public ZUtils::Unknown {
public:
    Z_INTERFACE(ObjectService, ZUtils::Unknown, "{F63AA787-B0B4-11D9-8001-000EA6B57523}");
    // Flag 1 attaches the child under the parent (a node into a container), 0 detaches
    // it from there; kNotImplemented from a host that moves nothing.
    virtual ZUtils::Result moveEntry(int32_t, Entry*, Entry*) { return ZUtils::kNotImplemented; }
    // Makes an object of the class in the open database under the object number `oid`
    // (0: a new one) named `name` when that name is free (null: unnamed), and lists its
    // entry (counted); the destination is the host's choice (null: the open database).
    // kNotImplemented from a host that makes none.
    virtual ZUtils::Result createObject(const ZUtils::UUID&, uint32_t, const char*, ZUtils::Unknown*, Entry** out)
    {
        *out = nullptr;
        return ZUtils::kNotImplemented;
    }
    // Deletes the entry's object from its database and the entry from the lists.
    virtual ZUtils::Result deleteObject(Entry*) { return ZUtils::kNotImplemented; }
};
inline constexpr ZUtils::UUID kObjectServiceClass = ZUtils::UUID::literal("{F63AA788-B0B4-11D9-8001-000EA6B57523}");

} // namespace ZStudio
