// The installer string stack as an export sees it: each export stores its call's string
// size and stack pointer on entry; popString and pushString work on those of the latest
// call.
#pragma once

#include <string>

#include "zsetuphost/InstallerHost.h"

namespace ZSetup {

// Remembers the call's string size and stack (the variables are never touched).
void enterExport(int stringSize, ZSetupStackNode** stackTop);

// The top entry's text into `text`, the entry unlinked and freed; false (and `text`
// unchanged) when there is no stack or it is empty.
bool popString(std::string& text);
// A new entry on top holding `text` cut to the string size minus one characters;
// nothing without a stack.
void pushString(const std::string& text);

// The string size of the latest call.
int stringSize();

// Entries are allocated zero-filled with room for the string size after the link, and
// freed with freeNode: the host and the plug-ins share this rule.
ZSetupStackNode* allocateNode(int stringSize);
void freeNode(ZSetupStackNode* node);

} // namespace ZSetup
