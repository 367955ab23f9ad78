// Sections of the process log: loggers that group their output (an HTML export log, a
// tree view) nest what is logged while a section is open under its title.
//
//     ZUtils::LogSection section("Constructing joint maps for '%s'", name);
//     ... messages logged here belong to the section ...
//
// Trace sections announce a call to the log's trace listeners; they close when the
// object goes out of scope, so every path out of the call closes its section:
//
//     ZUtils::TraceSection trace("ContainerCondenser::optimizeScene");
//
// Where the text's arguments cost something to find, they are found only when traced:
//
//     ZUtils::TraceSection trace;
//     if (ZUtils::isTracing())
//         trace.open("connect( input = %s )", symbolText(input));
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

// Whether the process log has trace listeners.
bool isTracing();

// A trace section open while the object lives. Without trace listeners the text is
// never formatted and nothing is opened.
class TraceSection {
public:
    // A section opened later with open, or never.
    TraceSection() = default;
    explicit TraceSection(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // Opens the section (once) when the log has trace listeners; whether it is open.
    bool open(const char* format, ...) __attribute__((format(printf, 2, 3)));
    ~TraceSection();
    TraceSection(const TraceSection&) = delete;
    TraceSection& operator=(const TraceSection&) = delete;

private:
    bool mOpen = false;
};

} // namespace ZUtils
