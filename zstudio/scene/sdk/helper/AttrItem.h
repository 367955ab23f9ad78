// The attribute descriptions that scene handlers offer as scene-plug-in items.
#pragma once

#include <stdint.h>

#include "zsdescriptions/AttrDesc.h"
#include "zsdescriptions/HostControls.h"
#include "zutils/Ptr.h"

namespace ZStudio {

// A new attribute description of the attribute id with its display name, the value
// description of a page row (null: none; a description that is no value description
// gives none) and the value type code.
ZUtils::Ptr<AttrDesc> makeAttrItem(uint32_t id, const char* name, ControlDesc* description, int32_t valueType);

} // namespace ZStudio
