/*
 * Builds one text by appending each written piece without a separator; null adds nothing and still
 * succeeds.
 */
#include "zeditcommand/StringLogger.h"

namespace ZStore {

ZUtils::Result StringLogger::write(const char* text)
{
    if (text)
        mText += text;
    return ZUtils::kSuccess;
}

ZUtils::Result StringLogger::logMessage(ZUtils::Log*, uint32_t, uint32_t, const char*)
{
    return ZUtils::kNotImplemented;
}

} // namespace ZStore
