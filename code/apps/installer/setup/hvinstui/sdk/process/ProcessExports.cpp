// The exports that start background programs and release the foreground.
#include "BackgroundProcess.h"
#include "ExportCall.h"
#include "hvinstui/Exports.h"

using namespace HvInstUi;

namespace {

constexpr size_t kCommandLimit = 4095;

} // namespace

extern "C" {

void execBackground(void* parentWindow, int stringSize, char*, ZSetupStackNode** stackTop)
{
    enterCall(parentWindow, stringSize, stackTop);
    startProcess(popText(kCommandLimit), false);
}

void execBackgroundWait(void* parentWindow, int stringSize, char*, ZSetupStackNode** stackTop)
{
    enterCall(parentWindow, stringSize, stackTop);
    startProcess(popText(kCommandLimit), true);
}

// The window system here has no foreground lock to release.
void unlockForeground(void* parentWindow, int stringSize, char*, ZSetupStackNode** stackTop)
{
    enterCall(parentWindow, stringSize, stackTop);
}

} // extern "C"
