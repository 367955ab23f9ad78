#include "OptionBaseImpl.h"

#include <stdarg.h>
#include <string.h>

#include "zshell/Options.h"

namespace ZShell {

void OptionBaseImpl::describe(const char* text)
{
    description = text;
    if (!text || strlen(text) <= 2 || text[0] != '=')
        return;
    const char* colon = strchr(text, ':');
    if (!colon)
        return;
    uint32_t length = static_cast<uint32_t>(colon - text - 1);
    // A byte count of 0 would read up to the terminator: an empty name is set as such.
    argumentName = length ? ZUtils::String(text + 1, length, ZUtils::String::UTF8) : ZUtils::String();
    description = colon + 1;
}

void OptionBaseImpl::noteGiven(Options* options, const char* value)
{
    if (given && !acceptsRepeats)
        report(options, "Option '%s' repeated", name.utf8());
    given = true;
    if (requiresValue && (!value || !*value))
        report(options, "Option '%s' requires a value", name.utf8());
}

void OptionBaseImpl::report(Options* options, const char* format, ...)
{
    if (!options)
        return;
    ZUtils::String text;
    va_list arguments;
    va_start(arguments, format);
    text.vprintf(format, arguments);
    va_end(arguments);
    options->setError(text.utf8());
}

} // namespace ZShell
