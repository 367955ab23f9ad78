// The indices of the diagram manager's metrics (DiagramMgr::getMetric) that the diagram
// items read besides the named ones of DiagramMgr.h (the depth step between an item's
// layers, the row height that is an element box's height): the outline's line width,
// an element box's smallest width, the gap beside a label, a row's top margin, the
// band above a box, a label's text size, an icon's size and margin, the plan's bar, a
// connection's arrow, a group's first-member offset, bottom margin and expand button,
// and the radii of a connector's disc (its height is the row margin's index).
#pragma once

#include <stdint.h>

namespace ZStudio {

inline constexpr uint32_t kLineWidthMetric = 0;
inline constexpr uint32_t kSmallestWidthMetric = 9;
inline constexpr uint32_t kLabelGapMetric = 11;
inline constexpr uint32_t kRowMarginMetric = 12;
inline constexpr uint32_t kDiscRadiusYMetric = 12;
inline constexpr uint32_t kDiscRadiusXMetric = 13;
inline constexpr uint32_t kBandMetric = 14;
inline constexpr uint32_t kLabelSizeMetric = 15;
inline constexpr uint32_t kIconSizeMetric = 16;
inline constexpr uint32_t kIconMarginMetric = 17;
inline constexpr uint32_t kBarHeightMetric = 18;
inline constexpr uint32_t kArrowMetric = 20;
inline constexpr uint32_t kFirstMemberMetric = 37;
inline constexpr uint32_t kBottomMarginMetric = 38;
inline constexpr uint32_t kButtonMetric = 39;

} // namespace ZStudio
