// The tile image ("image/kedg", extension "kedg"): a lossy main image plus an exact
// correction of its border pixels, so that neighbouring tiles agree along their
// edges. Reached through the URI manager as a ZImageTools::Source or
// ZImageTools::Destination of a media object of that MIME type; these are the two
// interfaces its reader and writer add.
#pragma once

#include <stdint.h>

#include "zimagetools/ImageTools.h"

namespace HV {

// A source that reads in two steps: startRead, then finishRead with the handle it
// gave (none when the read completed at once). A handle that is a task's
// (HV::TaskHandle) is waited for before finishRead: until that task has ended,
// finishRead changes nothing and gives kTaskNotReady.
class AsyncSource : public ZImageTools::Source {
public:
    Z_INTERFACE(AsyncSource, ZImageTools::Source, "{E2AC2B04-57DE-11DC-9900-0019D1030FFD}");

    virtual ZUtils::Result startRead(ZImageTools::Image* image, ZUtils::Unknown** handle) = 0;
    virtual ZUtils::Result finishRead(ZImageTools::Image* image, ZUtils::Unknown* handle) = 0;
};

// The range of values a tile stands for; both 0 for a tile without content.
class KEDGInfo : public ZUtils::Unknown {
public:
    Z_INTERFACE(KEDGInfo, ZUtils::Unknown, "{2B2F3962-AD60-11E0-9C87-00FF02678DFB}");

    virtual ZUtils::Result setMinValue(int64_t value) = 0;
    virtual ZUtils::Result getMinValue(int64_t* value) = 0;
    virtual ZUtils::Result setMaxValue(int64_t value) = 0;
    virtual ZUtils::Result getMaxValue(int64_t* value) = 0;
};

// The writer's attributes (symbol ids, slot 0): the border width (unsigned, 1), and
// the main codec's quality (unsigned, 75) and rate (float, 0) handed on to it.
inline constexpr uint32_t kBoundaryAttribute = 0x100007F;
inline constexpr uint32_t kMainQualityAttribute = 0x1000080;
inline constexpr uint32_t kMainRateAttribute = 0x1000052;

} // namespace HV
