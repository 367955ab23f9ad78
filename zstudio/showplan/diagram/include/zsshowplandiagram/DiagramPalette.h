// The diagram palette (kStandardDiagramPaletteClass, one per process, answering
// ZStudio::Palette): the colours with which diagrams draw element groups, the guides
// and the time axis; every other colour id (the items' lines, fills and texts) is
// answered by the editor host's palette.
//
//     ZUtils::Ptr<ZStudio::Palette> palette(ZStudio::kStandardDiagramPaletteClass);
//     ZMath::Vec4f fill;
//     palette->getColor(ZStudio::kGroupForegroundFillColour, &fill);
#pragma once

#include "zsdescriptions/HostPalette.h"
#include "zutils/UUID.h"

namespace ZStudio {

inline constexpr ZUtils::UUID kStandardDiagramPaletteClass =
    ZUtils::UUID::literal("{C7035C7E-6670-11DA-8CCC-00FFC29517CE}");

inline constexpr ZUtils::UUID kGroupForegroundFillColour =
    ZUtils::UUID::literal("{C7035C74-6670-11DA-8CCC-00FFC29517CE}");
inline constexpr ZUtils::UUID kGroupSelectedFillColour =
    ZUtils::UUID::literal("{C7035C75-6670-11DA-8CCC-00FFC29517CE}");
inline constexpr ZUtils::UUID kTimeVerticalGuideLineColour =
    ZUtils::UUID::literal("{C7035C78-6670-11DA-8CCC-00FFC29517CE}");
inline constexpr ZUtils::UUID kTimeExecuteGuideLineColour =
    ZUtils::UUID::literal("{C7035C79-6670-11DA-8CCC-00FFC29517CE}");
inline constexpr ZUtils::UUID kTimeExecuteGuideFillColour =
    ZUtils::UUID::literal("{C7035C7A-6670-11DA-8CCC-00FFC29517CE}");
inline constexpr ZUtils::UUID kTimeAxisLineColour = ZUtils::UUID::literal("{C7035C7C-6670-11DA-8CCC-00FFC29517CE}");
inline constexpr ZUtils::UUID kTimeAxisFillColour = ZUtils::UUID::literal("{C7035C7B-6670-11DA-8CCC-00FFC29517CE}");
inline constexpr ZUtils::UUID kTimeAxisTextColour = ZUtils::UUID::literal("{C7035C7D-6670-11DA-8CCC-00FFC29517CE}");

} // namespace ZStudio
