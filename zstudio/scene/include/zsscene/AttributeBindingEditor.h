// The attribute binding's editor objects in zsscene: the handler of
// ZShell::AttributeBinding and ZShell::CAttributeBinding, whose read-only page counts
// the binding's mappings and the distinct source slots they read; the interface
// description (based on ZShell::AttributeProvider) and the class description have
// name-based ids.
#pragma once

#include <stdint.h>

#include "zutils/UUID.h"

namespace ZShell {
class AttributeBinding;
}

namespace ZStudio {

inline constexpr const char* kAttributeBindingMappingCountKey = "zstudio:scene:AttributeBindingMappingCount";
inline constexpr const char* kAttributeBindingUsedSlotsKey = "zstudio:scene:AttributeBindingUsedSlots";

inline constexpr ZUtils::UUID kAttributeBindingHandlerClass =
    ZUtils::UUID::literal("{38F7A8EA-342B-11DA-8002-000EA6B57523}");

// The number of distinct slots of the mapped objects' attributes (a mapping whose
// object is gone still counts its slot).
uint32_t attributeBindingUsedSlots(ZShell::AttributeBinding* binding);

} // namespace ZStudio
