#include "zutils/Assert.h"

#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

namespace ZUtils {

namespace {

// A debugger (or any tracer) is attached when /proc/self/status names a tracer.
bool debuggerAttached()
{
    FILE* status = fopen("/proc/self/status", "re");
    if (!status)
        return false;
    char line[256];
    long tracer = 0;
    while (fgets(line, sizeof line, status)) {
        if (strncmp(line, "TracerPid:", 10) == 0) {
            tracer = strtol(line + 10, nullptr, 10);
            break;
        }
    }
    fclose(status);
    return tracer != 0;
}

} // namespace

void DebugBreak()
{
    // Without a debugger SIGTRAP would end the process with a core dump of its
    // own kind; abort() gives the usual abnormal end instead.
    if (!debuggerAttached())
        abort();
    raise(SIGTRAP);
}

void Assert__(const char* expression, const char* file, int line)
{
    fprintf(stderr, "Assertion failed: %s, file %s, line %d\n", expression, file, line);
    fflush(stderr);
    DebugBreak();
}

} // namespace ZUtils

// The C++ runtime calls this when a pure virtual operation is called (an interface
// slot that no class implements). Defining it here replaces the runtime's own
// handler for every module of the process that links the foundation, so such a
// call stops in the debugger, or aborts, like any other fatal fault.
extern "C" void __cxa_pure_virtual()
{
    ZUtils::DebugBreak();
    abort(); // a pure call cannot continue, even after the debugger resumes
}
