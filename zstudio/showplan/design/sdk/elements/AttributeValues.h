// Attribute values held in the engine message service's field objects: a copy of an
// attribute's value, the value between two fields at a fraction, setting an attribute
// from a field, and the stored form of a field. The kinds handled are bool, int32,
// uint32, float, Vec2f, Vec3f, Vec4f, Quat4f and Color4b (kind codes 0 to 8).
#pragma once

#include <stdint.h>

#include "zmessage/Field.h"
#include "zshell/Attribute.h"
#include "zutils/Ptr.h"

namespace ZIO {
class Codec;
}

namespace ZShowPlan {

// Whether values of the kind are handled.
bool isSupportedKind(uint32_t kind);

// A new field holding the attribute's current value; null for a kind not handled (or
// when no field can be made).
ZUtils::Ptr<ZMessage::Field> copyOf(ZShell::Attribute* attribute);

// A new field between `start` and `target` at the fraction (not clamped), in the start
// value's kind (the target is read in that kind): bool steps at 0.5, the integers
// move by the truncated share of their difference (wrapping in 32 bits), floats and
// vectors linearly, quaternions spherically, colours channel by channel. At 1 it is
// the target. Null when either is null or the kind is not handled.
ZUtils::Ptr<ZMessage::Field> interpolate(ZMessage::Field* start, ZMessage::Field* target, float fraction);

// Sets the attribute from the value, read in the attribute's own kind; with no value
// the attribute is set to the bool false. Nothing without an attribute; the setter's
// result.
ZUtils::Result apply(ZShell::Attribute* attribute, ZMessage::Field* value);

// Codes "type" (0 no value, kind + 1 otherwise) and, for a handled kind, "value".
// Reading gives a new field (null for type 0); a type above 9 gives a field with no
// value read into it. Writing a kind not handled stores type 0 (with a warning for
// the matrix, box, text and object kinds).
void persistValue(ZIO::Codec* codec, ZUtils::Ptr<ZMessage::Field>& value);

} // namespace ZShowPlan
