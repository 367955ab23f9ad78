/*
 * Logs a failed value set with the result's number and name; refuseKind also returns kInvalidData,
 * so a caller can log and refuse in one statement.
 */
#include "zsdescriptions/FnValue.h"

namespace ZStudio {

void logSetValueFailure(ZUtils::Result result)
{
    Z_LOG_WARNING("zstudio", "Couldn't set value %u:%s", static_cast<uint32_t>(result), ZUtils::resultToString(result));
}

ZUtils::Result refuseKind()
{
    logSetValueFailure(ZUtils::kInvalidData);
    return ZUtils::kInvalidData;
}

} // namespace ZStudio
