// Attribute values in field objects: copying, interpolating, applying and storing them.
#include "AttributeValues.h"

#include <math.h>

#include "zio/Persistent.h"
#include "zsshowplanbase/ShowPlanLog.h"
#include "zutils/LogSite.h"

namespace ZShowPlan {

namespace {

using ZMessage::Field;

// The share of a 32-bit difference at the fraction, truncated toward zero. The
// difference is read as a signed number, so a smaller target counts down; shares
// beyond the 64-bit range stop at its ends (the sum wraps in 32 bits anyway).
uint32_t share(uint32_t difference, float fraction)
{
    // Reading the wrapped difference as signed gives the direction: 0xFFFFFFFB is -5, and at
    // fraction 0.5 the product -2.5 truncates to -2. A double holds every 32-bit integer exactly.
    double product = static_cast<double>(static_cast<int32_t>(difference)) * static_cast<double>(fraction);
    // Converting NaN to an integer is undefined in C++; a share of 0 leaves the result at the
    // start value.
    if (isnan(product))
        return 0;
    // The limit lies just below 2^63, about 9.223e18, because a conversion beyond the 64-bit range
    // is undefined too. Only the low 32 bits survive the cast: all ones here, all zeros at the
    // negative end.
    if (product >= 9.2e18)
        return static_cast<uint32_t>(INT64_MAX);
    if (product <= -9.2e18)
        return static_cast<uint32_t>(INT64_MIN);
    return static_cast<uint32_t>(static_cast<int64_t>(trunc(product)));
}

float between(float start, float target, float fraction)
{
    // Working in double keeps the difference of two large floats finite: from -3e38 to 3e38 it is
    // 6e38, more than a float can hold, yet the halfway result is a plain 0.
    double s = start;
    return static_cast<float>(s + (static_cast<double>(target) - s) * static_cast<double>(fraction));
}

// Copies the value of the kind from `from` into `to`, each a field or an attribute
// (which number the nine kinds they share alike and read and write them through the
// same operations): what `to` answered; kSuccess for any other kind.
template <class From, class To>
ZUtils::Result copyValue(uint32_t kind, From* from, To* to)
{
    // The kind picks both the getter and the setter, so the source is read as this kind whatever
    // its own type is. Only the setter's answer is returned.
    switch (kind) {
    case Field::KindBool:
        return to->setBool(from->getBool());
    case Field::KindInt:
        return to->setInt(from->getInt());
    case Field::KindUInt:
        return to->setUInt(from->getUInt());
    case Field::KindFloat:
        return to->setFloat(from->getFloat());
    case Field::KindVec2f: {
        ZMath::Vec2<float> value(0.0f);
        from->getVec2f(value);
        return to->setVec2f(value);
    }
    case Field::KindVec3f: {
        ZMath::Vec3<float> value(0.0f);
        from->getVec3f(value);
        return to->setVec3f(value);
    }
    case Field::KindVec4f: {
        ZMath::Vec4f value(0.0f);
        from->getVec4f(value);
        return to->setVec4f(value);
    }
    case Field::KindQuat4f: {
        // The fallback is the identity rotation, not zero as for the vectors, since an all-zero
        // quaternion describes no rotation.
        ZMath::Quat4f value(0.0f, 0.0f, 0.0f, 1.0f);
        from->getQuat4f(value);
        return to->setQuat4f(value);
    }
    case Field::KindColor4b: {
        ZMath::Color4b value;
        from->getColor4b(value);
        return to->setColor4b(value);
    }
    default:
        return ZUtils::kSuccess;
    }
}

} // namespace

bool isSupportedKind(uint32_t kind)
{
    // Rests on KindColor4b being the highest of the handled kinds; the argument is unsigned, so no
    // lower bound is needed. A kind added above it needs this limit raised and a case in each
    // switch of copyValue, interpolate and persistValue.
    return kind <= Field::KindColor4b;
}

ZUtils::Ptr<Field> copyOf(ZShell::Attribute* attribute)
{
    // Null comes back for a missing attribute, an unsupported kind or a field that could not be
    // created, so callers have to test the result.
    if (!attribute || !isSupportedKind(attribute->getType()))
        return nullptr;
    ZMessage::CField field;
    if (!field)
        return nullptr;
    copyValue(attribute->getType(), attribute, field.get());
    return ZUtils::Ptr<Field>(field.get());
}

ZUtils::Ptr<Field> interpolate(Field* start, Field* target, float fraction)
{
    // The start value decides the kind of the result; the target is read through the getters of
    // that same kind.
    if (!start || !target || !isSupportedKind(start->getType()))
        return nullptr;
    ZMessage::CField field;
    if (!field)
        return nullptr;
    uint32_t kind = start->getType();
    // At the end of a change the target is copied, so the result carries no rounding from the
    // interpolation below. Only exactly 1 takes this path; fractions outside 0 to 1 are not
    // clamped.
    if (fraction == 1.0f) {
        copyValue(kind, target, field.get());
        return ZUtils::Ptr<Field>(field.get());
    }
    switch (kind) {
    case Field::KindBool:
        // A bool has nothing in between and flips at the middle: 0.49 still gives the start, 0.5
        // already the target.
        field->setBool(fraction < 0.5f ? start->getBool() : target->getBool());
        break;
    case Field::KindInt: {
        // Unsigned arithmetic wraps where signed overflow would be undefined. From -3 to 5 the
        // difference wraps to 8, a quarter of it is 2, and the sum converts back to -1.
        uint32_t s = static_cast<uint32_t>(start->getInt());
        uint32_t t = static_cast<uint32_t>(target->getInt());
        field->setInt(static_cast<int32_t>(s + share(t - s, fraction)));
        break;
    }
    case Field::KindUInt: {
        uint32_t s = start->getUInt();
        uint32_t t = target->getUInt();
        // A falling value works through the same wrap: from 10 to 4 the difference stands for -6,
        // half of it is -3, and the sum is 7.
        field->setUInt(s + share(t - s, fraction));
        break;
    }
    case Field::KindFloat:
        field->setFloat(between(start->getFloat(), target->getFloat(), fraction));
        break;
    case Field::KindVec2f: {
        ZMath::Vec2<float> s(0.0f);
        ZMath::Vec2<float> t(0.0f);
        start->getVec2f(s);
        target->getVec2f(t);
        field->setVec2f({between(s.x, t.x, fraction), between(s.y, t.y, fraction)});
        break;
    }
    case Field::KindVec3f: {
        ZMath::Vec3<float> s(0.0f);
        ZMath::Vec3<float> t(0.0f);
        start->getVec3f(s);
        target->getVec3f(t);
        field->setVec3f({between(s.x, t.x, fraction), between(s.y, t.y, fraction), between(s.z, t.z, fraction)});
        break;
    }
    case Field::KindVec4f: {
        ZMath::Vec4f s(0.0f);
        ZMath::Vec4f t(0.0f);
        start->getVec4f(s);
        target->getVec4f(t);
        field->setVec4f({between(s.x, t.x, fraction), between(s.y, t.y, fraction), between(s.z, t.z, fraction),
                         between(s.w, t.w, fraction)});
        break;
    }
    case Field::KindQuat4f: {
        ZMath::Quat4f s(0.0f, 0.0f, 0.0f, 1.0f);
        ZMath::Quat4f t(0.0f, 0.0f, 0.0f, 1.0f);
        start->getQuat4f(s);
        target->getQuat4f(t);
        // Mixing the four components separately, as for vectors, would not keep a rotation at unit
        // length, so the math library does it. Its functions take the fraction first, whereas
        // between() takes it last.
        field->setQuat4f(ZMath::sInterpolate(fraction, s, t));
        break;
    }
    case Field::KindColor4b: {
        ZMath::Color4b s;
        ZMath::Color4b t;
        start->getColor4b(s);
        target->getColor4b(t);
        field->setColor4b(ZMath::interpolate(fraction, s, t));
        break;
    }
    }
    return ZUtils::Ptr<Field>(field.get());
}

ZUtils::Result apply(ZShell::Attribute* attribute, Field* value)
{
    // Without an attribute there is nothing to change, and that counts as success.
    if (!attribute)
        return ZUtils::kSuccess;
    // A missing value is applied as false through setBool, whatever the attribute's type, and the
    // attribute's answer is passed on.
    if (!value)
        return attribute->setBool(false);
    // Here the attribute's type decides, not the value's. For a type outside the nine kinds
    // nothing is set and the answer is still kSuccess.
    return copyValue(attribute->getType(), value, attribute);
}

void persistValue(ZIO::Codec* codec, ZUtils::Ptr<Field>& value)
{
    if (!codec->isReading()) {
        // The stored type is the kind plus one, which frees 0 to mean "no value"; kind 3, for
        // instance, is stored as 4. Changing this offset would make stored values unreadable.
        uint8_t type = value && isSupportedKind(value->getType()) ? static_cast<uint8_t>(value->getType() + 1) : 0;
        // A null value is stored as 0 without a warning, and so is a value whose type lies above
        // kAttributeObject.
        if (value && type == 0 && value->getType() <= ZShell::kAttributeObject)
            Z_LOG_WARNING(kShowPlanCategory, "Unsupported value type %u for ChangeAttributeElement", value->getType());
        codec->codeUInt8("type", &type);
        // No "value" entry follows a type of 0, and the reading half stops at the same place.
        if (type == 0)
            return;
        // Each case has to use the same codec call and entry name as its counterpart in the
        // reading switch below. The codec takes a pointer for both directions, hence the local
        // copies.
        switch (value->getType()) {
        case Field::KindBool: {
            uint8_t flag = value->getBool() ? 1 : 0;
            codec->codeUInt8("value", &flag);
            break;
        }
        case Field::KindInt: {
            int32_t v = value->getInt();
            codec->codeInt32("value", &v);
            break;
        }
        case Field::KindUInt: {
            uint32_t v = value->getUInt();
            codec->codeUInt32("value", &v);
            break;
        }
        case Field::KindFloat: {
            float v = value->getFloat();
            codec->codeFloat("value", &v);
            break;
        }
        case Field::KindVec2f: {
            ZMath::Vec2<float> v(0.0f);
            value->getVec2f(v);
            codec->codeVec2f("value", &v);
            break;
        }
        case Field::KindVec3f: {
            ZMath::Vec3<float> v(0.0f);
            value->getVec3f(v);
            codec->codeVec3f("value", &v);
            break;
        }
        case Field::KindVec4f: {
            ZMath::Vec4f v(0.0f);
            value->getVec4f(v);
            codec->codeVec4f("value", &v);
            break;
        }
        case Field::KindQuat4f: {
            ZMath::Quat4f v(0.0f, 0.0f, 0.0f, 1.0f);
            value->getQuat4f(v);
            codec->codeQuat4f("value", &v);
            break;
        }
        case Field::KindColor4b: {
            ZMath::Color4b v;
            value->getColor4b(v);
            codec->codeColor4b("value", &v);
            break;
        }
        }
        return;
    }

    // Cleared first, so that a failed type read, a stored 0 or a field that cannot be created
    // leaves null and not the previous value.
    value = nullptr;
    uint8_t type = 0;
    if (ZUtils::failed(codec->codeUInt8("type", &type)) || type == 0)
        return;
    ZMessage::CField field;
    if (!field)
        return;
    // Takes back the offset added on writing; 0 has already returned, so the result is not
    // negative.
    switch (type - 1) {
    case Field::KindBool: {
        // The codec's answer is not looked at here or in the cases below, so the locals start from
        // a default: zero, or the identity for a quaternion. Any nonzero byte reads as true.
        uint8_t flag = 0;
        codec->codeUInt8("value", &flag);
        field->setBool(flag != 0);
        break;
    }
    case Field::KindInt: {
        int32_t v = 0;
        codec->codeInt32("value", &v);
        field->setInt(v);
        break;
    }
    case Field::KindUInt: {
        uint32_t v = 0;
        codec->codeUInt32("value", &v);
        field->setUInt(v);
        break;
    }
    case Field::KindFloat: {
        float v = 0.0f;
        codec->codeFloat("value", &v);
        field->setFloat(v);
        break;
    }
    case Field::KindVec2f: {
        ZMath::Vec2<float> v(0.0f);
        codec->codeVec2f("value", &v);
        field->setVec2f(v);
        break;
    }
    case Field::KindVec3f: {
        ZMath::Vec3<float> v(0.0f);
        codec->codeVec3f("value", &v);
        field->setVec3f(v);
        break;
    }
    case Field::KindVec4f: {
        ZMath::Vec4f v(0.0f);
        codec->codeVec4f("value", &v);
        field->setVec4f(v);
        break;
    }
    case Field::KindQuat4f: {
        ZMath::Quat4f v(0.0f, 0.0f, 0.0f, 1.0f);
        codec->codeQuat4f("value", &v);
        field->setQuat4f(v);
        break;
    }
    case Field::KindColor4b: {
        ZMath::Color4b v;
        codec->codeColor4b("value", &v);
        field->setColor4b(v);
        break;
    }
    // For a type above the known kinds no "value" entry is read, and the field is handed on as it
    // was created.
    default:
        break;
    }
    value = ZUtils::Ptr<Field>(field.get());
}

} // namespace ZShowPlan
