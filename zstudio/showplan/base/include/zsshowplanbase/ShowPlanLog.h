// The log category of the plan runtime.
#pragma once

namespace ZShowPlan {

inline constexpr const char* kShowPlanCategory = "zstudio";

} // namespace ZShowPlan
