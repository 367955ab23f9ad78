// What an installer plug-in relies on when the installer host calls it: every export is
// a plain C function of four arguments (the installer's parent window, the capacity of
// every installer string, the installer's variables, the top of its string stack) that
// returns nothing; arguments and results travel on the string stack as 8-bit texts.
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

// One entry of the installer's string stack: the next entry, then the text, with room
// for the string size of the call (terminator included).
typedef struct ZSetupStackNode {
    struct ZSetupStackNode* next;
    char text[1];
} ZSetupStackNode;

#define ZSETUP_EXPORT __attribute__((visibility("default")))

// The signature of every installer export.
typedef void (*ZSetupInstallerExport)(void* parentWindow, int stringSize, char* variables, ZSetupStackNode** stackTop);

#ifdef __cplusplus
}
#endif
