// The attribute values of the "Attributes" page. Index:
//   truncated64, truncated32, decimalPrefix  defined conversions of floats and texts
//   valueKindOfAttributeType                 the value kind of each attribute type
//   readAttributeAs                          attribute into a variant of a kind
//   writeAttributeFrom                       variant into the attribute's type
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
    if (isnan(value))
        return 0;
    const double whole = trunc(static_cast<double>(value));
    if (whole <= -9223372036854775808.0)
        return std::numeric_limits<int64_t>::min();
    if (whole >= 9223372036854775807.0)
        return std::numeric_limits<int64_t>::max();
    return static_cast<int64_t>(whole);
}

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
    return text ? strtoll(text, nullptr, 10) : 0;
}

float floatPrefix(const char* text)
{
    return text ? strtof(text, nullptr) : 0.0f;
}

const char* textOf(Variant* value)
{
    const char* text = nullptr;
    value->getText(&text);
    return text;
}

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
    return type < sizeof(kKinds) / sizeof(kKinds[0]) ? kKinds[type] : 0;
}

uint32_t shownValueKind(uint32_t described, uint32_t type)
{
    const uint32_t own = valueKindOfAttributeType(type);
    const auto components = [](uint32_t kind) {
        return kind == kVec2Value ? 2 : kind == kVec3Value ? 3 : kind == kVec4Value ? 4 : 0;
    };
    // Kinds the page has no editor of take the type's own; so does a vector kind that
    // would leave components of the attribute out (a description of the same attribute
    // id for another class: a layer's 2D position for a transform's).
    if (described == 0 || described == kQuatValue || described == kBox2Value ||
        (components(described) != 0 && components(described) < components(own)))
        return own;
    return described;
}

ZUtils::Ptr<Variant> readAttributeAs(Attribute* a, uint32_t kind)
{
    ZUtils::Ptr<Variant> v = newVariant();
    if (!v || !a)
        return v;
    const uint32_t type = a->getType();
    const bool whole = type == kAttributeInt || type == kAttributeUInt;
    switch (kind) {
    case kBoolValue:
        if (type == kAttributeBool)
            v->setBool(a->getBool());
        break;
    case kInt8Value:
    case kUInt8Value: {
        uint32_t bits = 0;
        bool known = true;
        if (type == kAttributeBool)
            bits = a->getBool() ? 1 : 0;
        else if (whole)
            bits = type == kAttributeInt ? static_cast<uint32_t>(a->getInt()) : a->getUInt();
        else if (type == kAttributeFloat)
            bits = static_cast<uint32_t>(truncated64(a->getFloat()));
        else if (type == kAttributeString && kind == kInt8Value) {
            const char* text = a->getString();
            known = text && *text;
            bits = known ? static_cast<uint8_t>(text[0]) : 0;
        } else
            known = false;
        if (known && kind == kInt8Value)
            v->setInt8(static_cast<int8_t>(bits & 0xFF));
        else if (known)
            v->setUInt8(static_cast<uint8_t>(bits & 0xFF));
        break;
    }
    case kIntValue:
        if (type == kAttributeBool)
            v->setInt(a->getBool() ? 1 : 0);
        else if (type == kAttributeInt)
            v->setInt(a->getInt());
        else if (type == kAttributeUInt)
            v->setInt(static_cast<int32_t>(a->getUInt()));
        else if (type == kAttributeFloat)
            v->setInt(truncated32(a->getFloat()));
        else if (type == kAttributeString)
            v->setInt(static_cast<int32_t>(decimalPrefix(a->getString())));
        break;
    case kUIntValue:
        if (type == kAttributeBool)
            v->setUInt(a->getBool() ? 1 : 0);
        else if (type == kAttributeInt)
            v->setUInt(static_cast<uint32_t>(a->getInt()));
        else if (type == kAttributeUInt)
            v->setUInt(a->getUInt());
        else if (type == kAttributeFloat)
            v->setUInt(static_cast<uint32_t>(truncated64(a->getFloat())));
        else if (type == kAttributeString)
            v->setUInt(static_cast<uint32_t>(decimalPrefix(a->getString())));
        break;
    case kFloatValue:
        if (type == kAttributeBool)
            v->setFloat(a->getBool() ? 1.0f : 0.0f);
        else if (type == kAttributeInt)
            v->setFloat(static_cast<float>(a->getInt()));
        else if (type == kAttributeUInt)
            v->setFloat(static_cast<float>(a->getUInt()));
        else if (type == kAttributeFloat)
            v->setFloat(a->getFloat());
        else if (type == kAttributeVec2f || type == kAttributeVec3f || type == kAttributeVec4f)
            v->setFloat(vec4Of(a).x);
        else if (type == kAttributeString)
            v->setFloat(floatPrefix(a->getString()));
        break;
    case kTextValue:
    case kSecondTextValue:
        if (type == kAttributeString)
            v->setText(a->getString());
        break;
    case kObjectValue:
        if (type == kAttributeObject) {
            ZUtils::Ptr<ZUtils::Unknown> object;
            a->getUnknown(ZUtils::Unknown::kIID, object.putVoid());
            v->setObject(object.get());
        }
        break;
    case kUUIDValue:
        if (type == kAttributeUUID) {
            ZUtils::UUID id{};
            a->getUUID(id);
            v->setUUID(id);
        }
        break;
    case kVec2Value:
        if (type == kAttributeVec2f || type == kAttributeVec3f || type == kAttributeVec4f) {
            const ZMath::Vec4f f = vec4Of(a);
            v->setVec2(ZMath::Vec2<float>(f.x, f.y));
        }
        break;
    case kVec3Value:
        if (type == kAttributeVec2f || type == kAttributeVec3f || type == kAttributeVec4f ||
            type == kAttributeColor4b) {
            ZMath::Vec4f f = vec4Of(a);
            if (type == kAttributeColor4b) {
                ZMath::Color4b colour;
                a->getColor4b(colour);
                f = static_cast<ZMath::Vec4f>(colour);
            }
            v->setVec3(ZMath::Vec3<float>(f.x, f.y, type == kAttributeVec2f ? 0.0f : f.z));
        }
        break;
    case kVec4Value:
        if (type == kAttributeVec2f || type == kAttributeVec3f) {
            const ZMath::Vec4f f = vec4Of(a);
            v->setVec4(ZMath::Vec4f(f.x, f.y, type == kAttributeVec2f ? 0.0f : f.z, 0.0f));
        } else if (type == kAttributeVec4f) {
            v->setVec4(vec4Of(a));
        } else if (type == kAttributeQuat4f) {
            ZMath::Quat4f q;
            a->getQuat4f(q);
            v->setVec4(q.vec());
        } else if (type == kAttributeColor4b) {
            ZMath::Color4b colour;
            a->getColor4b(colour);
            v->setVec4(static_cast<ZMath::Vec4f>(colour));
        } else if (type == kAttributeBox2f) {
            ZMath::Box2f box;
            a->getBox2f(box);
            v->setVec4(ZMath::Vec4f(box.min.x, box.min.y, box.max.x, box.max.y));
        }
        break;
    case kQuatValue:
        if (type == kAttributeVec4f) {
            v->setQuat(ZMath::Quat4f(vec4Of(a)));
        } else if (type == kAttributeQuat4f) {
            ZMath::Quat4f q;
            a->getQuat4f(q);
            v->setQuat(q);
        }
        break;
    case kMatrixValue:
        if (type == kAttributeMatrix4f)
            if (const ZMath::Matrix4f* m = a->getMatrix4f())
                v->setMatrix(*m);
        break;
    case kBox2Value:
        if (type == kAttributeBox2f) {
            ZMath::Box2f box;
            a->getBox2f(box);
            v->setBox2(box);
        }
        break;
    case kBox3Value:
        if (type == kAttributeBox3f) {
            ZMath::Box3f box(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
            a->getBox3f(box);
            v->setBox3(box);
        }
        break;
    default:
        break;
    }
    return v;
}

bool writeAttributeFrom(Attribute* a, Variant* value)
{
    const uint32_t kind = value->getType();
    int8_t small = 0;
    uint8_t smallUnsigned = 0;
    int32_t integer = 0;
    uint32_t unsignedInteger = 0;
    float real = 0.0f;
    bool flag = false;
    ZMath::Vec2<float> v2(0.0f, 0.0f);
    ZMath::Vec3<float> v3(0.0f, 0.0f, 0.0f);
    ZMath::Vec4f v4(0.0f);
    ZMath::Quat4f q(0.0f);
    value->getInt8(&small);
    value->getUInt8(&smallUnsigned);
    value->getInt(&integer);
    value->getUInt(&unsignedInteger);
    value->getFloat(&real);
    value->getBool(&flag);
    value->getVec2(&v2);
    value->getVec3(&v3);
    value->getVec4(&v4);
    value->getQuat(&q);
    switch (a->getType()) {
    case kAttributeBool:
        switch (kind) {
        case kBoolValue:
            a->setBool(flag);
            return true;
        case kInt8Value:
            a->setBool(small != 0);
            return true;
        case kUInt8Value:
            a->setBool(smallUnsigned != 0);
            return true;
        case kIntValue:
            a->setBool(integer != 0);
            return true;
        case kUIntValue:
            a->setBool(unsignedInteger != 0);
            return true;
        case kFloatValue:
            a->setBool(real != 0.0f);
            return true;
        default:
            return false;
        }
    case kAttributeInt:
    case kAttributeUInt: {
        int64_t number = 0;
        switch (kind) {
        case kInt8Value:
            number = small;
            break;
        case kUInt8Value:
            number = smallUnsigned;
            break;
        case kIntValue:
            number = integer;
            break;
        case kUIntValue:
            number = unsignedInteger;
            break;
        case kFloatValue:
            number = a->getType() == kAttributeInt ? truncated32(real) : truncated64(real);
            break;
        case kTextValue:
        case kSecondTextValue:
            number = decimalPrefix(textOf(value));
            break;
        default:
            return false;
        }
        if (a->getType() == kAttributeInt)
            a->setInt(static_cast<int32_t>(number));
        else
            a->setUInt(static_cast<uint32_t>(number));
        return true;
    }
    case kAttributeFloat:
        switch (kind) {
        case kInt8Value:
            a->setFloat(small);
            return true;
        case kUInt8Value:
            a->setFloat(smallUnsigned);
            return true;
        case kIntValue:
            a->setFloat(static_cast<float>(integer));
            return true;
        case kUIntValue:
            a->setFloat(static_cast<float>(unsignedInteger));
            return true;
        case kFloatValue:
            a->setFloat(real);
            return true;
        case kTextValue:
        case kSecondTextValue:
            a->setFloat(floatPrefix(textOf(value)));
            return true;
        default:
            return false;
        }
    case kAttributeVec2f:
        switch (kind) {
        case kFloatValue:
            a->setVec2f(ZMath::Vec2<float>(real, 0.0f));
            return true;
        case kVec2Value:
            a->setVec2f(v2);
            return true;
        case kVec3Value:
            a->setVec2f(ZMath::Vec2<float>(v3.x, v3.y));
            return true;
        case kVec4Value:
            a->setVec2f(ZMath::Vec2<float>(v4.x, v4.y));
            return true;
        default:
            return false;
        }
    case kAttributeVec3f:
        switch (kind) {
        case kFloatValue:
            a->setVec3f(ZMath::Vec3<float>(real, 0.0f, 0.0f));
            return true;
        case kVec2Value:
            a->setVec3f(ZMath::Vec3<float>(v2.x, v2.y, 0.0f));
            return true;
        case kVec3Value:
            a->setVec3f(v3);
            return true;
        case kVec4Value:
            a->setVec3f(ZMath::Vec3<float>(v4.x, v4.y, v4.z));
            return true;
        default:
            return false;
        }
    case kAttributeVec4f:
        switch (kind) {
        case kFloatValue:
            a->setVec4f(ZMath::Vec4f(real, 0.0f, 0.0f, 0.0f));
            return true;
        case kVec2Value:
            a->setVec4f(ZMath::Vec4f(v2.x, v2.y, 0.0f, 0.0f));
            return true;
        case kVec3Value:
            a->setVec4f(ZMath::Vec4f(v3, 1.0f));
            return true;
        case kVec4Value:
            a->setVec4f(v4);
            return true;
        case kQuatValue:
            a->setVec4f(q.vec());
            return true;
        default:
            return false;
        }
    case kAttributeQuat4f:
        switch (kind) {
        case kVec4Value:
            a->setQuat4f(ZMath::Quat4f(v4));
            return true;
        case kQuatValue:
            a->setQuat4f(q);
            return true;
        default:
            return false;
        }
    case kAttributeColor4b:
        switch (kind) {
        case kVec3Value:
            a->setColor4b(ZMath::Color4b(v3));
            return true;
        case kVec4Value:
            a->setColor4b(ZMath::Color4b(v4));
            return true;
        default:
            return false;
        }
    case kAttributeMatrix4f: {
        ZMath::Matrix4f m;
        if (kind != kMatrixValue || ZUtils::failed(value->getMatrix(&m)))
            return false;
        a->setMatrix4f(m);
        return true;
    }
    case kAttributeBox3f: {
        ZMath::Box3f box(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
        if (kind != kBox3Value || ZUtils::failed(value->getBox3(&box)))
            return false;
        a->setBox3f(box);
        return true;
    }
    case kAttributeBox2f: {
        ZMath::Box2f box;
        if (kind == kVec4Value) {
            box.min = ZMath::Vec2<float>(v4.x, v4.y);
            box.max = ZMath::Vec2<float>(v4.z, v4.w);
        } else if (kind != kBox2Value || ZUtils::failed(value->getBox2(&box)))
            return false;
        a->setBox2f(box);
        return true;
    }
    case kAttributeString:
        if (kind != kTextValue && kind != kSecondTextValue)
            return false;
        a->setString(textOf(value));
        return true;
    case kAttributeObject: {
        ZUtils::Ptr<ZUtils::Unknown> object;
        if (kind != kObjectValue || ZUtils::failed(value->getObject(object.put())))
            return false;
        a->setUnknown(object.get());
        return true;
    }
    case kAttributeUUID: {
        ZUtils::UUID id{};
        if (kind != kUUIDValue || ZUtils::failed(value->getUUID(&id)))
            return false;
        a->setUUID(id);
        return true;
    }
    default:
        return false;
    }
}

AttrValueImpl::AttrValueImpl(Entry* entry, Attribute* attribute, ControlDesc* description, uint32_t kind, bool readOnly)
    : FnValueImplBase(nullptr, entry), mAttribute(attribute), mKind(kind)
{
    bind(description, !readOnly);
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
    ZUtils::Ptr<Variant> current = read();
    if (mCached && current)
        mCached->assign(current.get());
    *out = current.detach();
    return ZUtils::kSuccess;
}

ZUtils::Result AttrValueImpl::setValue(Variant* value)
{
    if (writesIgnored() || !value || !mAttribute)
        return ZUtils::kSuccess;
    ZUtils::Ptr<Variant> before = mCached ? mCached : read();
    if (before && before->equals(value))
        return ZUtils::kSuccess;
    ZUtils::Ptr<Variant> stored;
    if (ZUtils::failed(value->clone(stored.put())) || !stored)
        return ZUtils::kFailure;
    writeAttributeFrom(mAttribute.get(), stored.get());
    ZUtils::Result result = ZUtils::kSuccess;
    ZUtils::Ptr<Variant> after = read();
    if (after && !after->equals(stored.get())) {
        stored->assign(after.get());
        result = kValueAdjusted;
    }
    if (mCached)
        mCached->assign(stored.get());
    mBase.notifyValueChanged(stored.get());
    return result;
}

ZUtils::Result AttrValueImpl::updateHandlers()
{
    if (mBase.getState() & ValueImplBase::kSending)
        return ZUtils::kSuccess;
    if (!mCached)
        return mBase.updateHandlers();
    ZUtils::Ptr<Variant> current = read();
    if (current && !current->equals(mCached.get())) {
        mCached->assign(current.get());
        mBase.notifyValueChanged(current.get());
    }
    return ZUtils::kSuccess;
}

} // namespace ZStudio
