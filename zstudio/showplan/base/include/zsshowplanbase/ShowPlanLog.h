// The log category of the plan runtime.
#pragma once

#include "zutils/LogSite.h"

namespace ZShowPlan {

inline constexpr const char* kShowPlanCategory = "zstudio";
inline ZUtils::LogCategory gShowPlanLog(kShowPlanCategory);

} // namespace ZShowPlan
