// The "Time Element" page of every time element: its Start Time and End Time (the
// times of its start and end connectors, read-only) and its Duration, editable when the
// element lets its duration be set, all in seconds.
#pragma once

#include "zsdescriptions/ValueGroupDescBase.h"
#include "zutils/UUID.h"

namespace ZShowPlan {

class TimeElementDescImpl final : public ZStudio::ValueGroupDescBase {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{FCD95350-2770-11DB-AFDA-00FFE4CA8D1F}");
    TimeElementDescImpl();
    // The description of the Duration row, by which a page finds its value.
    ZStudio::ControlDesc* durationDesc() const { return rowDesc(kDurationRow); }

private:
    static constexpr uint32_t kDurationRow = 2;
};

} // namespace ZShowPlan
