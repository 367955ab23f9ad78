// The attribute provider's editor objects in zsscene: every object that offers
// attributes (ZShell::AttributeProvider) gets the page "Attributes", built from the
// attributes the object reports, one value per attribute (by id, then slot) with an
// editor chosen by its type, grouped by slot (a slot selector shows when there are
// several). The handler also lists the objects that object attributes refer to.
#pragma once

#include "zutils/UUID.h"

namespace ZStudio {

inline constexpr ZUtils::UUID kAttributeProviderHandlerClass =
    ZUtils::UUID::literal("{C509CDF4-DC19-11D9-8001-000EA6B57523}");
// The page's group box and its slot selector.
inline constexpr const char* kAttributeProviderBoxName = "AttributeProviderGroup";
inline constexpr const char* kAttributeProviderSlotComboName = "attributeProviderSlotCombo";

} // namespace ZStudio
