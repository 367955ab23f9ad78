// The menu system's layouts, made by class id: each arranges the children of the
// container it is attached to (HV::UIControlContainer::setLayout) and then sizes the
// container to fit.
//
//     ZUtils::Ptr<HV::UILayout> column(HV::kVerticalLayoutClass);
//     page->setLayout(column.get());
#pragma once

#include "zutils/UUID.h"

namespace HV {

// Stacked top to bottom at the container's inner width; the container takes the height.
inline constexpr ZUtils::UUID kVerticalLayoutClass = ZUtils::UUID::literal("{A5F9B746-774F-11DC-9900-0019D1030FFD}");
// Stacked top to bottom at the widest child's width; the container wraps them.
inline constexpr ZUtils::UUID kVerticalGrowLayoutClass =
    ZUtils::UUID::literal("{8931416E-AF68-11DF-9ACE-001CDF9D2E58}");
// Side by side, sharing the container's width; the container takes the tallest height.
inline constexpr ZUtils::UUID kHorizontalLayoutClass = ZUtils::UUID::literal("{A5F9B747-774F-11DC-9900-0019D1030FFD}");
// The first child at the inner top-left corner; the container wraps it.
inline constexpr ZUtils::UUID kSingleChildLayoutClass = ZUtils::UUID::literal("{C3D88DA3-15D5-11DF-8400-00044B03032B}");

} // namespace HV
