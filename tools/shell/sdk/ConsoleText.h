// Formatted text for the console's loggers: each message is formatted first and
// written as one text.
#pragma once

#include <stdarg.h>

#include "zutils/Logger.h"
#include "zutils/String.h"

namespace ZShell {

inline void writeText(ZUtils::Logger* logger, const char* format, ...) __attribute__((format(printf, 2, 3)));

inline void writeText(ZUtils::Logger* logger, const char* format, ...)
{
    if (!logger)
        return;
    ZUtils::String text;
    va_list arguments;
    va_start(arguments, format);
    text.vprintf(format, arguments);
    va_end(arguments);
    logger->write(text.utf8());
}

} // namespace ZShell
