// The attribute values of the "Attributes" page. Index:
//   truncated64, truncated32, decimalPrefix  defined conversions of floats and texts
//   valueKindOfAttributeType                 the value kind of each attribute type
//   kReadings, readAttributeAs               attribute into a variant of a kind: a row a pair
//   kWritings, writeAttributeFrom            variant into the attribute's type: a row a pair
//   AttrValueImpl                            the value: read, write, follow changes
#include "AttributeValueImpl.h"

#include <math.h>
#include <stdlib.h>

#include <limits>

#include "zsdescriptions/HostControls.h"

namespace ZStudio {

namespace {

using namespace ZShell;

// Truncation toward zero that stays defined for any float (NaN gives 0, the ends of
// the range the nearest end).
int64_t truncated64(float value)
{
    // NaN needs its own test: it fails both range comparisons below and would reach the cast,
    // which is undefined for it.
    if (isnan(value))
        return 0;
    const double whole = trunc(static_cast<double>(value));
    // Infinities end here too, since trunc leaves them as they are.
    if (whole <= -9223372036854775808.0)
        return std::numeric_limits<int64_t>::min();
    // The literal rounds up to 2^63 as a double. That value is already outside int64_t, so >= is
    // needed: with > exactly 2^63 would get to the cast.
    if (whole >= 9223372036854775807.0)
        return std::numeric_limits<int64_t>::max();
    return static_cast<int64_t>(whole);
}

// Goes through truncated64 so that NaN and infinities are settled there, then limits to 32 bits:
// 3e9f gives 2147483647, -2.9f gives -2.
int32_t truncated32(float value)
{
    const int64_t whole = truncated64(value);
    if (whole < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    if (whole > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(whole);
}

// The decimal number a text begins with, 0 when none.
int64_t decimalPrefix(const char* text)
{
    // strtoll skips leading blanks, stops at the first character that doesn't fit and holds at the
    // 64-bit ends on overflow: "12abc" gives 12, "abc" gives 0. A null text counts as having no
    // number.
    return text ? strtoll(text, nullptr, 10) : 0;
}

// The same for a real number: "1.5m" gives 1.5. strtof takes the decimal point from the C locale
// in force.
float floatPrefix(const char* text)
{
    return text ? strtof(text, nullptr) : 0.0f;
}

// Stays null when the variant gives no text; decimalPrefix and floatPrefix both take that as 0.
const char* textOf(Variant* value)
{
    const char* text = nullptr;
    value->getText(&text);
    return text;
}

// Also used for the two- and three-component types. The readings below pick the components such a
// type has and put in zeros for the rest themselves, so they don't depend on what stands in the
// others.
ZMath::Vec4f vec4Of(Attribute* attribute)
{
    ZMath::Vec4f v(0.0f);
    attribute->getVec4f(v);
    return v;
}

} // namespace

uint32_t valueKindOfAttributeType(uint32_t type)
{
    // Quaternions and 2D boxes are shown as their four components (the host's vector
    // editor: x, y, z, w; min x, min y, max x, max y); the conversions take them to and
    // from their own types.
    static constexpr uint32_t kKinds[] = {kBoolValue, kIntValue,  kUIntValue, kFloatValue,  kVec2Value,
                                          kVec3Value, kVec4Value, kVec4Value, kVec4Value,   kMatrixValue,
                                          kBox3Value, kVec4Value, kTextValue, kObjectValue, kUUIDValue};
    // The type number is the index, so the table has to follow the numbering of the attribute
    // types. A type past its 15 entries gives 0, the same as no kind.
    return type < sizeof(kKinds) / sizeof(kKinds[0]) ? kKinds[type] : 0;
}

uint32_t shownValueKind(uint32_t described, uint32_t type)
{
    const uint32_t own = valueKindOfAttributeType(type);
    // Kinds that are not plain vectors count as 0 components, which takes them out of the
    // comparison below.
    const auto components = [](uint32_t kind) {
        return kind == kVec2Value ? 2 : kind == kVec3Value ? 3 : kind == kVec4Value ? 4 : 0;
    };
    // Kinds the page has no editor of take the type's own; so does a vector kind that
    // would leave components of the attribute out (a description of the same attribute
    // id for another class: a layer's 2D position for a transform's).
    if (described == 0 || described == kQuatValue || described == kBox2Value ||
        (components(described) != 0 && components(described) < components(own)))
        return own;
    // Examples for a Vec3f attribute: a described kVec2Value has 2 components against 3 and gives
    // way to kVec3Value; kVec4Value has enough and stays; kFloatValue counts as 0 and stays as
    // well, showing x alone.
    return described;
}

namespace {

// What a variant holds, as a value of its own kind (the type's zero when it holds another).
template <class T, class Getter>
T held(Variant* value, Getter get, T none = T())
{
    // The getter's result is not looked at: when it doesn't fill the variable, the caller gets the
    // starting value. Writings that must tell "nothing held" from zero therefore call the getter
    // themselves.
    T out = none;
    (value->*get)(&out);
    return out;
}

// Widens to 64 bits so that signed and unsigned sources both keep their value: an int8 of -1
// arrives as -1, a uint32 of 4294967295 as 4294967295. The kind must be one of the four whole
// kinds.
int64_t wholeIn(Variant* v, uint32_t kind)
{
    switch (kind) {
    case kInt8Value:
        return held<int8_t>(v, &Variant::getInt8);
    case kUInt8Value:
        return held<uint8_t>(v, &Variant::getUInt8);
    case kIntValue:
        return held<int32_t>(v, &Variant::getInt);
    default:
        return held<uint32_t>(v, &Variant::getUInt);
    }
}

// The number an attribute of a whole, flag, float or text type holds (floats toward zero,
// texts by their decimal prefix).
int64_t wholeOf(Attribute* a)
{
    // The default branch asks for a string, so only the types listed in the comment above may be
    // passed.
    switch (a->getType()) {
    case kAttributeBool:
        return a->getBool() ? 1 : 0;
    case kAttributeInt:
        return a->getInt();
    case kAttributeUInt:
        return a->getUInt();
    case kAttributeFloat:
        return truncated64(a->getFloat());
    default:
        return decimalPrefix(a->getString());
    }
}

void setWhole(Attribute* a, int64_t number)
{
    // The casts keep the low 32 bits: -1 into an unsigned attribute becomes 4294967295, and
    // 4294967295 into a signed one becomes -1. Callers that want limits instead apply them first.
    if (a->getType() == kAttributeInt)
        a->setInt(static_cast<int32_t>(number));
    else
        a->setUInt(static_cast<uint32_t>(number));
}

// A template because it cuts down both three- and four-component vectors.
template <class V>
ZMath::Vec2<float> xy(const V& v)
{
    return ZMath::Vec2<float>(v.x, v.y);
}

ZMath::Vec4f colourOf(Attribute* a)
{
    ZMath::Color4b colour;
    a->getColor4b(colour);
    return static_cast<ZMath::Vec4f>(colour);
}

ZMath::Box2f box2Of(Attribute* a)
{
    ZMath::Box2f box;
    a->getBox2f(box);
    return box;
}

ZMath::Quat4f quatOf(Attribute* a)
{
    ZMath::Quat4f q;
    a->getQuat4f(q);
    return q;
}

// One conversion between an attribute type and a variant kind. A reading fills the
// variant (and may leave it empty: an empty text has no first character); a writing
// answers whether the variant held what it takes.
struct Reading {
    // The wanted kind comes first here, the attribute's type second.
    uint32_t kind;
    uint32_t type;
    void (*read)(Attribute*, Variant*);
};
// The field order is the reverse of Reading's: in both tables a row starts with what is filled and
// then names the source.
struct Writing {
    uint32_t type;
    uint32_t kind;
    bool (*write)(Attribute*, Variant*);
};

// readAttributeAs looks for the row with the wanted kind and the attribute's type; a pair without
// a row leaves the variant empty. The conversions differ in how they treat large numbers: a float
// attribute of 3e9 read as kIntValue is limited to 2147483647, as kUIntValue it is 3000000000. For
// the low-byte rows, 300 gives 44, and 200 gives -56 as kInt8Value but 200 as kUInt8Value.
constexpr Reading kReadings[] = {
    {kBoolValue, kAttributeBool, [](Attribute* a, Variant* v) { v->setBool(a->getBool()); }},
    // The small whole kinds keep the low byte; a text gives its first character.
    {kInt8Value, kAttributeBool, [](Attribute* a, Variant* v) { v->setInt8(static_cast<int8_t>(wholeOf(a) & 0xFF)); }},
    {kInt8Value, kAttributeInt, [](Attribute* a, Variant* v) { v->setInt8(static_cast<int8_t>(wholeOf(a) & 0xFF)); }},
    {kInt8Value, kAttributeUInt, [](Attribute* a, Variant* v) { v->setInt8(static_cast<int8_t>(wholeOf(a) & 0xFF)); }},
    {kInt8Value, kAttributeFloat, [](Attribute* a, Variant* v) { v->setInt8(static_cast<int8_t>(wholeOf(a) & 0xFF)); }},
    {kInt8Value, kAttributeString,
     [](Attribute* a, Variant* v) {
         // Takes the first byte, so "A" gives 65. The test covers a null text as well as an empty
         // one.
         if (const char* text = a->getString(); text && *text)
             v->setInt8(static_cast<int8_t>(static_cast<uint8_t>(text[0])));
     }},
    {kUInt8Value, kAttributeBool,
     [](Attribute* a, Variant* v) { v->setUInt8(static_cast<uint8_t>(wholeOf(a) & 0xFF)); }},
    {kUInt8Value, kAttributeInt,
     [](Attribute* a, Variant* v) { v->setUInt8(static_cast<uint8_t>(wholeOf(a) & 0xFF)); }},
    {kUInt8Value, kAttributeUInt,
     [](Attribute* a, Variant* v) { v->setUInt8(static_cast<uint8_t>(wholeOf(a) & 0xFF)); }},
    {kUInt8Value, kAttributeFloat,
     [](Attribute* a, Variant* v) { v->setUInt8(static_cast<uint8_t>(wholeOf(a) & 0xFF)); }},
    {kIntValue, kAttributeBool, [](Attribute* a, Variant* v) { v->setInt(static_cast<int32_t>(wholeOf(a))); }},
    {kIntValue, kAttributeInt, [](Attribute* a, Variant* v) { v->setInt(a->getInt()); }},
    {kIntValue, kAttributeUInt, [](Attribute* a, Variant* v) { v->setInt(static_cast<int32_t>(a->getUInt())); }},
    {kIntValue, kAttributeFloat, [](Attribute* a, Variant* v) { v->setInt(truncated32(a->getFloat())); }},
    {kIntValue, kAttributeString, [](Attribute* a, Variant* v) { v->setInt(static_cast<int32_t>(wholeOf(a))); }},
    {kUIntValue, kAttributeBool, [](Attribute* a, Variant* v) { v->setUInt(static_cast<uint32_t>(wholeOf(a))); }},
    {kUIntValue, kAttributeInt, [](Attribute* a, Variant* v) { v->setUInt(static_cast<uint32_t>(wholeOf(a))); }},
    {kUIntValue, kAttributeUInt, [](Attribute* a, Variant* v) { v->setUInt(a->getUInt()); }},
    {kUIntValue, kAttributeFloat, [](Attribute* a, Variant* v) { v->setUInt(static_cast<uint32_t>(wholeOf(a))); }},
    {kUIntValue, kAttributeString, [](Attribute* a, Variant* v) { v->setUInt(static_cast<uint32_t>(wholeOf(a))); }},
    {kFloatValue, kAttributeBool, [](Attribute* a, Variant* v) { v->setFloat(a->getBool() ? 1.0f : 0.0f); }},
    {kFloatValue, kAttributeInt, [](Attribute* a, Variant* v) { v->setFloat(static_cast<float>(a->getInt())); }},
    {kFloatValue, kAttributeUInt, [](Attribute* a, Variant* v) { v->setFloat(static_cast<float>(a->getUInt())); }},
    {kFloatValue, kAttributeFloat, [](Attribute* a, Variant* v) { v->setFloat(a->getFloat()); }},
    {kFloatValue, kAttributeVec2f, [](Attribute* a, Variant* v) { v->setFloat(vec4Of(a).x); }},
    {kFloatValue, kAttributeVec3f, [](Attribute* a, Variant* v) { v->setFloat(vec4Of(a).x); }},
    {kFloatValue, kAttributeVec4f, [](Attribute* a, Variant* v) { v->setFloat(vec4Of(a).x); }},
    {kFloatValue, kAttributeString, [](Attribute* a, Variant* v) { v->setFloat(floatPrefix(a->getString())); }},
    {kTextValue, kAttributeString, [](Attribute* a, Variant* v) { v->setText(a->getString()); }},
    {kSecondTextValue, kAttributeString, [](Attribute* a, Variant* v) { v->setText(a->getString()); }},
    {kObjectValue, kAttributeObject,
     [](Attribute* a, Variant* v) {
         // Holds the object only until the variant has been given it. An attribute without an
         // object passes null on.
         ZUtils::Ptr<ZUtils::Unknown> object;
         a->getUnknown(ZUtils::Unknown::kIID, object.putVoid());
         v->setObject(object.get());
     }},
    {kUUIDValue, kAttributeUUID,
     [](Attribute* a, Variant* v) {
         // Starts as all zeros, so the variant never gets an undefined id if the attribute doesn't
         // fill it.
         ZUtils::UUID id{};
         a->getUUID(id);
         v->setUUID(id);
     }},
    {kVec2Value, kAttributeVec2f, [](Attribute* a, Variant* v) { v->setVec2(xy(vec4Of(a))); }},
    {kVec2Value, kAttributeVec3f, [](Attribute* a, Variant* v) { v->setVec2(xy(vec4Of(a))); }},
    {kVec2Value, kAttributeVec4f, [](Attribute* a, Variant* v) { v->setVec2(xy(vec4Of(a))); }},
    {kVec3Value, kAttributeVec2f,
     [](Attribute* a, Variant* v) { v->setVec3(ZMath::Vec3<float>(vec4Of(a).x, vec4Of(a).y, 0.0f)); }},
    {kVec3Value, kAttributeVec3f, [](Attribute* a, Variant* v) { v->setVec3(vec4Of(a).xyz()); }},
    {kVec3Value, kAttributeVec4f, [](Attribute* a, Variant* v) { v->setVec3(vec4Of(a).xyz()); }},
    {kVec3Value, kAttributeColor4b, [](Attribute* a, Variant* v) { v->setVec3(colourOf(a).xyz()); }},
    {kVec4Value, kAttributeVec2f,
     [](Attribute* a, Variant* v) { v->setVec4(ZMath::Vec4f(vec4Of(a).x, vec4Of(a).y, 0.0f, 0.0f)); }},
    {kVec4Value, kAttributeVec3f, [](Attribute* a, Variant* v) { v->setVec4(ZMath::Vec4f(vec4Of(a).xyz(), 0.0f)); }},
    {kVec4Value, kAttributeVec4f, [](Attribute* a, Variant* v) { v->setVec4(vec4Of(a)); }},
    {kVec4Value, kAttributeQuat4f, [](Attribute* a, Variant* v) { v->setVec4(quatOf(a).vec()); }},
    {kVec4Value, kAttributeColor4b, [](Attribute* a, Variant* v) { v->setVec4(colourOf(a)); }},
    {kVec4Value, kAttributeBox2f,
     [](Attribute* a, Variant* v) {
         // The order of the four components must match the writing for kAttributeBox2f from
         // kVec4Value, or an edit would swap the corners.
         const ZMath::Box2f box = box2Of(a);
         v->setVec4(ZMath::Vec4f(box.min.x, box.min.y, box.max.x, box.max.y));
     }},
    {kQuatValue, kAttributeVec4f, [](Attribute* a, Variant* v) { v->setQuat(ZMath::Quat4f(vec4Of(a))); }},
    {kQuatValue, kAttributeQuat4f, [](Attribute* a, Variant* v) { v->setQuat(quatOf(a)); }},
    {kMatrixValue, kAttributeMatrix4f,
     [](Attribute* a, Variant* v) {
         // The attribute gives a pointer that may be null; the variant then stays empty instead of
         // getting some default matrix.
         if (const ZMath::Matrix4f* m = a->getMatrix4f())
             v->setMatrix(*m);
     }},
    {kBox2Value, kAttributeBox2f, [](Attribute* a, Variant* v) { v->setBox2(box2Of(a)); }},
    {kBox3Value, kAttributeBox3f,
     [](Attribute* a, Variant* v) {
         ZMath::Box3f box(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
         a->getBox3f(box);
         v->setBox3(box);
     }},
};

// The whole kinds into a whole attribute (a float toward zero: saturating at 32 bits for
// a signed attribute, at 64 for an unsigned one, then its low 32 bits).
bool wholeInto(Attribute* a, Variant* v)
{
    // Sign is kept until setWhole narrows the number, so an int8 of -1 is stored as -1 in a signed
    // attribute and as 4294967295 in an unsigned one.
    setWhole(a, wholeIn(v, v->getType()));
    return true;
}
bool floatIntoWhole(Attribute* a, Variant* v)
{
    const float real = held<float>(v, &Variant::getFloat);
    // Examples: 3e9 into a signed attribute is stored as 2147483647. Into an unsigned one it is
    // stored as it is, 5e9 becomes 705032704 (its low 32 bits), and -1.5 becomes 4294967295.
    setWhole(a, a->getType() == kAttributeInt ? truncated32(real) : truncated64(real));
    return true;
}
bool textIntoWhole(Attribute* a, Variant* v)
{
    // A text is not limited at 32 bits as a float is: "4294967297" is stored as 1, its low 32
    // bits. A text without a number stores 0.
    setWhole(a, decimalPrefix(textOf(v)));
    return true;
}
bool numberIntoBool(Attribute* a, Variant* v)
{
    // A float is compared with zero and not truncated first, so 0.4 counts as true.
    a->setBool(v->getType() == kFloatValue ? held<float>(v, &Variant::getFloat) != 0.0f
                                           : wholeIn(v, v->getType()) != 0);
    return true;
}
bool wholeIntoFloat(Attribute* a, Variant* v)
{
    // A float has 24 bits of precision, so large numbers round: 16777217 is stored as 16777216.
    // AttrValueImpl::setValue notices this when it reads the attribute back.
    a->setFloat(static_cast<float>(wholeIn(v, v->getType())));
    return true;
}

ZMath::Vec2<float> vec2In(Variant* v)
{
    return held<ZMath::Vec2<float>>(v, &Variant::getVec2, ZMath::Vec2<float>(0.0f, 0.0f));
}
ZMath::Vec3<float> vec3In(Variant* v)
{
    return held<ZMath::Vec3<float>>(v, &Variant::getVec3, ZMath::Vec3<float>(0.0f, 0.0f, 0.0f));
}
ZMath::Vec4f vec4In(Variant* v)
{
    return held<ZMath::Vec4f>(v, &Variant::getVec4, ZMath::Vec4f(0.0f));
}
ZMath::Quat4f quatIn(Variant* v)
{
    return held<ZMath::Quat4f>(v, &Variant::getQuat, ZMath::Quat4f(0.0f));
}
// Gives 0 when the variant holds no float, as the vector helpers above give zeros.
float floatIn(Variant* v)
{
    return held<float>(v, &Variant::getFloat);
}

// Each row is one pair that may be stored; any other pair is refused and leaves the attribute
// alone. The table is not the mirror of kReadings: a string attribute can be read as a whole
// number or a float, but takes only texts back. Adding a reading therefore does not make a kind
// editable by itself.
constexpr Writing kWritings[] = {
    {kAttributeBool, kBoolValue,
     [](Attribute* a, Variant* v) {
         a->setBool(held<bool>(v, &Variant::getBool));
         return true;
     }},
    {kAttributeBool, kInt8Value, numberIntoBool},
    {kAttributeBool, kUInt8Value, numberIntoBool},
    {kAttributeBool, kIntValue, numberIntoBool},
    {kAttributeBool, kUIntValue, numberIntoBool},
    {kAttributeBool, kFloatValue, numberIntoBool},
    {kAttributeInt, kInt8Value, wholeInto},
    {kAttributeInt, kUInt8Value, wholeInto},
    {kAttributeInt, kIntValue, wholeInto},
    {kAttributeInt, kUIntValue, wholeInto},
    {kAttributeInt, kFloatValue, floatIntoWhole},
    {kAttributeInt, kTextValue, textIntoWhole},
    {kAttributeInt, kSecondTextValue, textIntoWhole},
    {kAttributeUInt, kInt8Value, wholeInto},
    {kAttributeUInt, kUInt8Value, wholeInto},
    {kAttributeUInt, kIntValue, wholeInto},
    {kAttributeUInt, kUIntValue, wholeInto},
    {kAttributeUInt, kFloatValue, floatIntoWhole},
    {kAttributeUInt, kTextValue, textIntoWhole},
    {kAttributeUInt, kSecondTextValue, textIntoWhole},
    {kAttributeFloat, kInt8Value, wholeIntoFloat},
    {kAttributeFloat, kUInt8Value, wholeIntoFloat},
    {kAttributeFloat, kIntValue, wholeIntoFloat},
    {kAttributeFloat, kUIntValue, wholeIntoFloat},
    {kAttributeFloat, kFloatValue,
     [](Attribute* a, Variant* v) {
         a->setFloat(floatIn(v));
         return true;
     }},
    {kAttributeFloat, kTextValue,
     [](Attribute* a, Variant* v) {
         a->setFloat(floatPrefix(textOf(v)));
         return true;
     }},
    {kAttributeFloat, kSecondTextValue,
     [](Attribute* a, Variant* v) {
         a->setFloat(floatPrefix(textOf(v)));
         return true;
     }},
    {kAttributeVec2f, kFloatValue,
     [](Attribute* a, Variant* v) {
         // A single number replaces the whole vector: 5 written over (3, 4) gives (5, 0). The
         // wider vector rows below do the same with the components their source lacks.
         a->setVec2f(ZMath::Vec2<float>(floatIn(v), 0.0f));
         return true;
     }},
    {kAttributeVec2f, kVec2Value,
     [](Attribute* a, Variant* v) {
         a->setVec2f(vec2In(v));
         return true;
     }},
    {kAttributeVec2f, kVec3Value,
     [](Attribute* a, Variant* v) {
         // The surplus component is dropped, so this loses z of the source; the four-component row
         // below loses z and w.
         a->setVec2f(xy(vec3In(v)));
         return true;
     }},
    {kAttributeVec2f, kVec4Value,
     [](Attribute* a, Variant* v) {
         a->setVec2f(xy(vec4In(v)));
         return true;
     }},
    {kAttributeVec3f, kFloatValue,
     [](Attribute* a, Variant* v) {
         a->setVec3f(ZMath::Vec3<float>(floatIn(v), 0.0f, 0.0f));
         return true;
     }},
    {kAttributeVec3f, kVec2Value,
     [](Attribute* a, Variant* v) {
         const ZMath::Vec2<float> f = vec2In(v);
         a->setVec3f(ZMath::Vec3<float>(f.x, f.y, 0.0f));
         return true;
     }},
    {kAttributeVec3f, kVec3Value,
     [](Attribute* a, Variant* v) {
         a->setVec3f(vec3In(v));
         return true;
     }},
    {kAttributeVec3f, kVec4Value,
     [](Attribute* a, Variant* v) {
         a->setVec3f(vec4In(v).xyz());
         return true;
     }},
    {kAttributeVec4f, kFloatValue,
     [](Attribute* a, Variant* v) {
         a->setVec4f(ZMath::Vec4f(floatIn(v), 0.0f, 0.0f, 0.0f));
         return true;
     }},
    {kAttributeVec4f, kVec2Value,
     [](Attribute* a, Variant* v) {
         // The missing components are set to 0 here, unlike the three-component row that follows.
         // On the page shownValueKind keeps narrower vector kinds away from a Vec4f attribute, so
         // an edit there carries all four.
         const ZMath::Vec2<float> f = vec2In(v);
         a->setVec4f(ZMath::Vec4f(f.x, f.y, 0.0f, 0.0f));
         return true;
     }},
    // A point given as three components is a position: w is 1.
    {kAttributeVec4f, kVec3Value,
     [](Attribute* a, Variant* v) {
         a->setVec4f(ZMath::Vec4f(vec3In(v), 1.0f));
         return true;
     }},
    {kAttributeVec4f, kVec4Value,
     [](Attribute* a, Variant* v) {
         a->setVec4f(vec4In(v));
         return true;
     }},
    {kAttributeVec4f, kQuatValue,
     [](Attribute* a, Variant* v) {
         // The components are copied in the quaternion's own order, as the quaternion reading into
         // kVec4Value does, so both ways agree.
         a->setVec4f(quatIn(v).vec());
         return true;
     }},
    {kAttributeQuat4f, kVec4Value,
     [](Attribute* a, Variant* v) {
         // Takes the four numbers as they were entered; nothing is normalised in this step.
         a->setQuat4f(ZMath::Quat4f(vec4In(v)));
         return true;
     }},
    {kAttributeQuat4f, kQuatValue,
     [](Attribute* a, Variant* v) {
         a->setQuat4f(quatIn(v));
         return true;
     }},
    {kAttributeColor4b, kVec3Value,
     [](Attribute* a, Variant* v) {
         a->setColor4b(ZMath::Color4b(vec3In(v)));
         return true;
     }},
    {kAttributeColor4b, kVec4Value,
     [](Attribute* a, Variant* v) {
         a->setColor4b(ZMath::Color4b(vec4In(v)));
         return true;
     }},
    {kAttributeMatrix4f, kMatrixValue,
     [](Attribute* a, Variant* v) {
         ZMath::Matrix4f m;
         // Asks for success before storing, since there is no sensible zero for a matrix: a
         // variant that doesn't give one leaves the attribute as it was. The box, object and UUID
         // rows below keep the same rule, while the number and vector rows store zeros.
         if (ZUtils::failed(v->getMatrix(&m)))
             return false;
         a->setMatrix4f(m);
         return true;
     }},
    {kAttributeBox3f, kBox3Value,
     [](Attribute* a, Variant* v) {
         ZMath::Box3f box(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
         if (ZUtils::failed(v->getBox3(&box)))
             return false;
         a->setBox3f(box);
         return true;
     }},
    // A 2D box shown as four components: min x, min y, max x, max y.
    {kAttributeBox2f, kVec4Value,
     [](Attribute* a, Variant* v) {
         // Takes the numbers apart in the order in which the reading put them together. The
         // corners are not sorted, so a min above its max is stored that way.
         const ZMath::Vec4f f = vec4In(v);
         ZMath::Box2f box;
         box.min = ZMath::Vec2<float>(f.x, f.y);
         box.max = ZMath::Vec2<float>(f.z, f.w);
         a->setBox2f(box);
         return true;
     }},
    {kAttributeBox2f, kBox2Value,
     [](Attribute* a, Variant* v) {
         ZMath::Box2f box;
         if (ZUtils::failed(v->getBox2(&box)))
             return false;
         a->setBox2f(box);
         return true;
     }},
    {kAttributeString, kTextValue,
     [](Attribute* a, Variant* v) {
         // The whole text is stored as it is, with no number parsed from it.
         a->setString(textOf(v));
         return true;
     }},
    {kAttributeString, kSecondTextValue,
     [](Attribute* a, Variant* v) {
         a->setString(textOf(v));
         return true;
     }},
    {kAttributeObject, kObjectValue,
     [](Attribute* a, Variant* v) {
         ZUtils::Ptr<ZUtils::Unknown> object;
         // A failed getter and a null object differ: the first keeps the attribute's reference,
         // the second goes on to setUnknown as null.
         if (ZUtils::failed(v->getObject(object.put())))
             return false;
         a->setUnknown(object.get());
         return true;
     }},
    {kAttributeUUID, kUUIDValue,
     [](Attribute* a, Variant* v) {
         ZUtils::UUID id{};
         if (ZUtils::failed(v->getUUID(&id)))
             return false;
         a->setUUID(id);
         return true;
     }},
};

} // namespace

// The result is null only when no variant could be made. A null attribute and a pair missing from
// kReadings both give an empty variant, so callers have to check for null and must not expect the
// asked kind to be set.
ZUtils::Ptr<Variant> readAttributeAs(Attribute* a, uint32_t kind)
{
    ZUtils::Ptr<Variant> v = newVariant();
    if (!v || !a)
        return v;
    const uint32_t type = a->getType();
    for (const Reading& reading : kReadings)
        if (reading.kind == kind && reading.type == type) {
            reading.read(a, v.get());
            break;
        }
    return v;
}

// False means that nothing was stored, either because the pair has no row or because the variant
// didn't give what its kind promises. Neither pointer is checked for null here.
bool writeAttributeFrom(Attribute* a, Variant* value)
{
    const uint32_t type = a->getType(), kind = value->getType();
    for (const Writing& writing : kWritings)
        if (writing.type == type && writing.kind == kind)
            return writing.write(a, value);
    return false;
}

// Binds one attribute to one description. The attribute is the source of truth, and mCached is a
// copy of the last known value that serves to notice changes.
AttrValueImpl::AttrValueImpl(Entry* entry, Attribute* attribute, ControlDesc* description, uint32_t kind, bool readOnly)
    : FnValueImplBase(nullptr, entry), mAttribute(attribute), mKind(kind)
{
    bind(description, !readOnly);
    // An object value is not cached, so no reference to the object is kept between calls; a value
    // without a kind has nothing to cache. For both, the methods below work without mCached.
    if (mKind != 0 && mKind != kObjectValue)
        mCached = read();
}

AttrValueImpl::~AttrValueImpl()
{
    mCached.reset();
    subscribeReceiver(this, false);
}

ZUtils::Ptr<Variant> AttrValueImpl::read()
{
    return readAttributeAs(mAttribute.get(), mKind);
}

ZUtils::Result AttrValueImpl::getValue(Variant** out)
{
    *out = nullptr;
    if (!mAttribute)
        return ZUtils::kFailure;
    // Reads the attribute anew on each call and does not answer from the cache, so the caller sees
    // changes made outside the page.
    ZUtils::Ptr<Variant> current = read();
    // Copies into the cache instead of sharing the variant, so what the caller does with its own
    // later cannot alter the cache. updateHandlers compares with this newer value from now on.
    if (mCached && current)
        mCached->assign(current.get());
    *out = current.detach();
    return ZUtils::kSuccess;
}

// Stores the value, reads it back and sends out what the attribute really holds. Example: the
// attribute is an int shown as kFloatValue. 2.7 is stored as 2, read back as 2.0, and since that
// differs from 2.7 the handlers get 2.0 and the caller gets kValueAdjusted.
ZUtils::Result AttrValueImpl::setValue(Variant* value)
{
    // Ignored writes and missing arguments count as success, so the caller has nothing to report.
    if (writesIgnored() || !value || !mAttribute)
        return ZUtils::kSuccess;
    // An equal value ends the call early: nothing is written and no notice goes out. Without a
    // cache, as for objects, the attribute is read for the comparison.
    ZUtils::Ptr<Variant> before = mCached ? mCached : read();
    if (before && before->equals(value))
        return ZUtils::kSuccess;
    // Works on a clone because the correction below overwrites it; the caller's variant must not
    // change.
    ZUtils::Ptr<Variant> stored;
    if (ZUtils::failed(value->clone(stored.put())) || !stored)
        return ZUtils::kFailure;
    // The answer is not needed: if nothing was stored, the reading below gives the old value and
    // the call takes the adjusted path. Example: a string attribute "12" shown as kIntValue and
    // set to 13 has no writing, reads back as 12, and the handlers return to 12.
    writeAttributeFrom(mAttribute.get(), stored.get());
    ZUtils::Result result = ZUtils::kSuccess;
    ZUtils::Ptr<Variant> after = read();
    if (after && !after->equals(stored.get())) {
        stored->assign(after.get());
        result = kValueAdjusted;
    }
    // The cache is updated before the notice goes out, so an updateHandlers call that follows
    // finds no difference and doesn't send the same change twice.
    if (mCached)
        mCached->assign(stored.get());
    // Also sent when the value was adjusted, so that editors replace what was typed with what is
    // stored.
    mBase.notifyValueChanged(stored.get());
    return result;
}

ZUtils::Result AttrValueImpl::updateHandlers()
{
    // While this value is sending a notice, an update coming back from a handler stops here and
    // does not start another round.
    if (mBase.getState() & ValueImplBase::kSending)
        return ZUtils::kSuccess;
    // Without a cached copy there is no way to tell whether anything changed, so the base updates
    // the handlers every time.
    if (!mCached)
        return mBase.updateHandlers();
    ZUtils::Ptr<Variant> current = read();
    // Sends only on a real difference, which keeps repeated updates of the page cheap. The cache
    // is set first, for the same reason as in setValue.
    if (current && !current->equals(mCached.get())) {
        mCached->assign(current.get());
        mBase.notifyValueChanged(current.get());
    }
    return ZUtils::kSuccess;
}

} // namespace ZStudio
