// What every export does on entry, and its argument texts.
#pragma once

#include <cstdint>
#include <string>

#include "zsetuphost/InstallerStack.h"
#include "zsetupwindows/WindowModel.h"

namespace HvInstUi {

// The installer's windows.
using namespace ZSetupWindows;

// Remembers the call's string size and stack; gives the installer's main window.
inline Window* enterCall(void* parentWindow, int stringSize, ZSetupStackNode** stackTop)
{
    ZSetup::enterExport(stringSize, stackTop);
    return static_cast<Window*>(parentWindow);
}

// The popped text cut to `limit` characters; empty when the stack is empty.
inline std::string popText(size_t limit)
{
    std::string text;
    ZSetup::popString(text);
    if (text.size() > limit)
        text.resize(limit);
    return text;
}

// The C library's reading of a decimal number: leading white space, a sign, digits; 0
// without digits. Values beyond 64 bits are cut to its range.
int64_t readDecimal(const std::string& text);

} // namespace HvInstUi
