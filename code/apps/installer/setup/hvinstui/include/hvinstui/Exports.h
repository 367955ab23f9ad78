// The installer exports of hvinstui: each takes the installer's main window, the string
// size, the installer's variables and its string stack, pops its arguments from the
// stack and pushes its results there.
#pragma once

#include "zsetuphost/InstallerHost.h"

#ifdef __cplusplus
extern "C" {
#endif

// The window skin and the options panel.
ZSETUP_EXPORT void makeControlsTransparent(void* parentWindow, int stringSize, char* variables,
                                           ZSetupStackNode** stackTop);
// The extern "C" block gives these functions unmangled names, so they can be looked up by their
// plain spelling. C linkage allows one function for a name: an overload with other parameters
// cannot be added here.
ZSETUP_EXPORT void makeInnerControlsTransparent(void* parentWindow, int stringSize, char* variables,
                                                ZSetupStackNode** stackTop);
// The parameter list repeats that of ZSetupInstallerExport even where an export needs only part of
// it. The host calls through that pointer type, and a list that differs would still compile here
// but make the call undefined.
ZSETUP_EXPORT void makeInnerControlsTransparentInstalling(void* parentWindow, int stringSize, char* variables,
                                                          ZSetupStackNode** stackTop);
// stackTop points at the host's own top pointer, not at an entry. A pop or push replaces
// *stackTop, which is how the host sees the change: with A above B on the stack, one pop leaves
// *stackTop at B.
ZSETUP_EXPORT void setBackgroundFilename(void* parentWindow, int stringSize, char* variables,
                                         ZSetupStackNode** stackTop);
ZSETUP_EXPORT void setInnerBackgroundFilename(void* parentWindow, int stringSize, char* variables,
                                              ZSetupStackNode** stackTop);
// ZSETUP_EXPORT gives default visibility, which keeps the symbol findable even in a library built
// with hidden visibility.
ZSETUP_EXPORT void setOuterBackground(void* parentWindow, int stringSize, char* variables, ZSetupStackNode** stackTop);
ZSETUP_EXPORT void setInnerBackgroundStandard(void* parentWindow, int stringSize, char* variables,
                                              ZSetupStackNode** stackTop);
ZSETUP_EXPORT void setInnerBackgroundProgress(void* parentWindow, int stringSize, char* variables,
                                              ZSetupStackNode** stackTop);
ZSETUP_EXPORT void hideInstallDetails(void* parentWindow, int stringSize, char* variables, ZSetupStackNode** stackTop);
ZSETUP_EXPORT void setInstallText(void* parentWindow, int stringSize, char* variables, ZSetupStackNode** stackTop);
ZSETUP_EXPORT void setActionText(void* parentWindow, int stringSize, char* variables, ZSetupStackNode** stackTop);
ZSETUP_EXPORT void enableOptionsButton(void* parentWindow, int stringSize, char* variables, ZSetupStackNode** stackTop);
ZSETUP_EXPORT void makeOptionsVisible(void* parentWindow, int stringSize, char* variables, ZSetupStackNode** stackTop);
// With no return value, an answer can reach the script only as a text pushed on the stack.
ZSETUP_EXPORT void areOptionsVisible(void* parentWindow, int stringSize, char* variables, ZSetupStackNode** stackTop);
ZSETUP_EXPORT void getOptions(void* parentWindow, int stringSize, char* variables, ZSetupStackNode** stackTop);
ZSETUP_EXPORT void unload(void* parentWindow, int stringSize, char* variables, ZSetupStackNode** stackTop);

// The brand slideshow and the requirement-failure page.
ZSETUP_EXPORT void addBrandImageAndText(void* parentWindow, int stringSize, char* variables,
                                        ZSetupStackNode** stackTop);
ZSETUP_EXPORT void setBrandImageAndText(void* parentWindow, int stringSize, char* variables,
                                        ZSetupStackNode** stackTop);
ZSETUP_EXPORT void showBrandImageAndText(void* parentWindow, int stringSize, char* variables,
                                         ZSetupStackNode** stackTop);
ZSETUP_EXPORT void showReqFail(void* parentWindow, int stringSize, char* variables, ZSetupStackNode** stackTop);
ZSETUP_EXPORT void reqResult(void* parentWindow, int stringSize, char* variables, ZSetupStackNode** stackTop);

// Background programs.
ZSETUP_EXPORT void execBackground(void* parentWindow, int stringSize, char* variables, ZSetupStackNode** stackTop);
// popString and pushString follow the latest call that entered, so work that outlives its export
// must not use them: they may by then act on another call's stack.
ZSETUP_EXPORT void execBackgroundWait(void* parentWindow, int stringSize, char* variables, ZSetupStackNode** stackTop);
ZSETUP_EXPORT void unlockForeground(void* parentWindow, int stringSize, char* variables, ZSetupStackNode** stackTop);

// The resumable download and the install progress.
ZSETUP_EXPORT void download(void* parentWindow, int stringSize, char* variables, ZSetupStackNode** stackTop);
// Numbers travel as decimal or other text like every argument, and take their place within the
// string size: at 1024, at most 1023 characters fit.
ZSETUP_EXPORT void setTotalSize(void* parentWindow, int stringSize, char* variables, ZSetupStackNode** stackTop);
ZSETUP_EXPORT void setChunkSize(void* parentWindow, int stringSize, char* variables, ZSetupStackNode** stackTop);
ZSETUP_EXPORT void setChunkComplete(void* parentWindow, int stringSize, char* variables, ZSetupStackNode** stackTop);
ZSETUP_EXPORT void setComplete(void* parentWindow, int stringSize, char* variables, ZSetupStackNode** stackTop);

#ifdef __cplusplus
}
#endif
