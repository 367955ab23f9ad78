// Formatted text for a logger: the message is formatted first and written as one text,
// so that a logger which adds a prefix or a line break to each write sees it once.
#pragma once

#include <stdarg.h>

#include "zutils/Logger.h"
#include "zutils/String.h"

namespace ZUtils {

// Nothing without a logger.
inline void writeText(Logger* logger, const char* format, ...) __attribute__((format(printf, 2, 3)));

inline void writeText(Logger* logger, const char* format, ...)
{
    if (!logger)
        return;
    String text;
    va_list arguments;
    va_start(arguments, format);
    text.vprintf(format, arguments);
    va_end(arguments);
    logger->write(text.utf8());
}

} // namespace ZUtils
