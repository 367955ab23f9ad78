// The attribute descriptions that scene handlers offer as scene-plug-in items.
#pragma once

#include <stdint.h>

#include "zsdescriptions/AttrDesc.h"
#include "zsdescriptions/HostControls.h"
#include "zutils/Ptr.h"

namespace ZStudio {

// The value type codes of the attributes' values.
constexpr int32_t kBoolAttribute = 1;
constexpr int32_t kUIntAttribute = 5;
constexpr int32_t kFloatAttribute = 6;
constexpr int32_t kVec2Attribute = 11;
constexpr int32_t kColourAttribute = 12;
constexpr int32_t kMatrixAttribute = 15;

// A new attribute description of the attribute id with its display name, the value
// description of a page row (null: none; a description that is no value description
// gives none) and the value type code.
ZUtils::Ptr<AttrDesc> makeAttrItem(uint32_t id, const char* name, ControlDesc* description, int32_t valueType);

} // namespace ZStudio
