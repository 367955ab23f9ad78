// Value variants of every kind (ValueKind) beside the framework's number, flag and
// colour creators (EditorFunctions.h), the counted accessors of a control's
// description, and an object-reference value description with a filter of the
// caller. Each creator makes the host's variant by class id and gives it the value;
// null when the host has no variant. (The exact comparison of three-float vectors,
// equalVec3, is the bound values', FnValue.h.)
#pragma once

#include <stdint.h>

#include "zmath/Box.h"
#include "zmath/Matrix.h"
#include "zmath/Quat.h"
#include "zmath/Vector.h"
#include "zsdescriptions/Controls.h"
#include "zsdescriptions/HostControls.h"
#include "zutils/Ptr.h"
#include "zutils/UUID.h"

namespace ZStudio {

ZUtils::Ptr<Variant> createInt8Variant(int8_t value);
ZUtils::Ptr<Variant> createUInt8Variant(uint8_t value);
// The text is copied (null: an empty text).
ZUtils::Ptr<Variant> createStringVariant(const char* value);
// The variant holds its own reference to the object.
ZUtils::Ptr<Variant> createObjectVariant(ZUtils::Unknown* value);
ZUtils::Ptr<Variant> createUUIDVariant(const ZUtils::UUID& value);
ZUtils::Ptr<Variant> createVec2fVariant(const ZMath::Vec2<float>& value);
ZUtils::Ptr<Variant> createVec3fVariant(const ZMath::Vec3<float>& value);
ZUtils::Ptr<Variant> createQuat4fVariant(const ZMath::Quat4f& value);
ZUtils::Ptr<Variant> createMatrix4fVariant(const ZMath::Matrix4f& value);
ZUtils::Ptr<Variant> createBox2fVariant(const ZMath::Box2f& value);
ZUtils::Ptr<Variant> createBox3fVariant(const ZMath::Box3f& value);

// The control's description, counted; null when it has none or reports a failure.
ZUtils::Ptr<ControlDesc> getDescPtr(Control* control);
// The control's description as a property-page description (GroupDesc); null when it
// has none or it is no page description.
ZUtils::Ptr<GroupDesc> getPageDesc(Control* control);

// The host's object-reference value description, named and helped (setNameAndHelp),
// labelled, with the caller's filter (null: none) and the three options.
ZUtils::Ptr<ObjectValueDesc> createFilteredObjectValueDesc(const char* key, const char* label, const char* tip,
                                                           const char* help, ObjectFilter* filter, int32_t firstOption,
                                                           int32_t secondOption, int32_t thirdOption);

} // namespace ZStudio
