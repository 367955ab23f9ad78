// Sections of the process log: loggers that group their output (an HTML export log, a
// tree view) nest what is logged while a section is open under its title.
//
//     ZUtils::LogSection section("Constructing joint maps for '%s'", name);
//     ... messages logged here belong to the section ...
#pragma once

#include <cstdarg>

namespace ZUtils {

// Opens a section titled by the printf-style text when the log has a logger that
// groups its output; whether one was opened (then endLogSection closes it).
bool beginLogSection(const char* format, ...) __attribute__((format(printf, 1, 2)));
bool beginLogSectionV(const char* format, va_list arguments) __attribute__((format(printf, 1, 0)));
void endLogSection();

// A section open while the object lives.
class LogSection {
public:
    explicit LogSection(const char* format, ...) __attribute__((format(printf, 2, 3)));
    ~LogSection();
    LogSection(const LogSection&) = delete;
    LogSection& operator=(const LogSection&) = delete;

private:
    bool mOpen;
};

} // namespace ZUtils
