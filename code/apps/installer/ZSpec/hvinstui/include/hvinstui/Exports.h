// The installer exports of hvinstui: each takes the installer's main window, the string
// size, the installer's variables and its string stack, pops its arguments from the
// stack and pushes its results there.
#pragma once

#include "zspechost/InstallerHost.h"

#ifdef __cplusplus
extern "C" {
#endif

// The window skin and the options panel.
ZSPEC_EXPORT void makeControlsTransparent(void* parentWindow, int stringSize, char* variables,
                                          ZSpecStackNode** stackTop);
ZSPEC_EXPORT void makeInnerControlsTransparent(void* parentWindow, int stringSize, char* variables,
                                               ZSpecStackNode** stackTop);
ZSPEC_EXPORT void makeInnerControlsTransparentInstalling(void* parentWindow, int stringSize, char* variables,
                                                         ZSpecStackNode** stackTop);
ZSPEC_EXPORT void setBackgroundFilename(void* parentWindow, int stringSize, char* variables, ZSpecStackNode** stackTop);
ZSPEC_EXPORT void setInnerBackgroundFilename(void* parentWindow, int stringSize, char* variables,
                                             ZSpecStackNode** stackTop);
ZSPEC_EXPORT void setOuterBackground(void* parentWindow, int stringSize, char* variables, ZSpecStackNode** stackTop);
ZSPEC_EXPORT void setInnerBackgroundStandard(void* parentWindow, int stringSize, char* variables,
                                             ZSpecStackNode** stackTop);
ZSPEC_EXPORT void setInnerBackgroundProgress(void* parentWindow, int stringSize, char* variables,
                                             ZSpecStackNode** stackTop);
ZSPEC_EXPORT void hideInstallDetails(void* parentWindow, int stringSize, char* variables, ZSpecStackNode** stackTop);
ZSPEC_EXPORT void setInstallText(void* parentWindow, int stringSize, char* variables, ZSpecStackNode** stackTop);
ZSPEC_EXPORT void setActionText(void* parentWindow, int stringSize, char* variables, ZSpecStackNode** stackTop);
ZSPEC_EXPORT void enableOptionsButton(void* parentWindow, int stringSize, char* variables, ZSpecStackNode** stackTop);
ZSPEC_EXPORT void makeOptionsVisible(void* parentWindow, int stringSize, char* variables, ZSpecStackNode** stackTop);
ZSPEC_EXPORT void areOptionsVisible(void* parentWindow, int stringSize, char* variables, ZSpecStackNode** stackTop);
ZSPEC_EXPORT void getOptions(void* parentWindow, int stringSize, char* variables, ZSpecStackNode** stackTop);
ZSPEC_EXPORT void unload(void* parentWindow, int stringSize, char* variables, ZSpecStackNode** stackTop);

// The brand slideshow and the requirement-failure page.
ZSPEC_EXPORT void addBrandImageAndText(void* parentWindow, int stringSize, char* variables, ZSpecStackNode** stackTop);
ZSPEC_EXPORT void setBrandImageAndText(void* parentWindow, int stringSize, char* variables, ZSpecStackNode** stackTop);
ZSPEC_EXPORT void showBrandImageAndText(void* parentWindow, int stringSize, char* variables, ZSpecStackNode** stackTop);
ZSPEC_EXPORT void showReqFail(void* parentWindow, int stringSize, char* variables, ZSpecStackNode** stackTop);
ZSPEC_EXPORT void reqResult(void* parentWindow, int stringSize, char* variables, ZSpecStackNode** stackTop);

// Background programs.
ZSPEC_EXPORT void execBackground(void* parentWindow, int stringSize, char* variables, ZSpecStackNode** stackTop);
ZSPEC_EXPORT void execBackgroundWait(void* parentWindow, int stringSize, char* variables, ZSpecStackNode** stackTop);
ZSPEC_EXPORT void unlockForeground(void* parentWindow, int stringSize, char* variables, ZSpecStackNode** stackTop);

// The resumable download and the install progress.
ZSPEC_EXPORT void download(void* parentWindow, int stringSize, char* variables, ZSpecStackNode** stackTop);
ZSPEC_EXPORT void setTotalSize(void* parentWindow, int stringSize, char* variables, ZSpecStackNode** stackTop);
ZSPEC_EXPORT void setChunkSize(void* parentWindow, int stringSize, char* variables, ZSpecStackNode** stackTop);
ZSPEC_EXPORT void setChunkComplete(void* parentWindow, int stringSize, char* variables, ZSpecStackNode** stackTop);
ZSPEC_EXPORT void setComplete(void* parentWindow, int stringSize, char* variables, ZSpecStackNode** stackTop);

#ifdef __cplusplus
}
#endif
