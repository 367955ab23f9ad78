/*
 * Keeps one call's view of the host's string stack in two file-wide variables and works on the
 * host's entries through them. enterExport has to run first in an export, since popString and
 * pushString take both the stack and the string size from it. The variables hold one call at a
 * time and carry no lock.
 */
#include "zsetuphost/InstallerStack.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>

namespace ZSetup {
namespace {

int callStringSize = 0;
ZSetupStackNode** callStack = nullptr;

} // namespace

void enterExport(int size, ZSetupStackNode** stackTop)
{
    callStringSize = size;
    callStack = stackTop;
}

int stringSize()
{
    return callStringSize;
}

ZSetupStackNode* allocateNode(int size)
{
    // A size of zero or less still gives one byte, enough for the terminator of an empty text.
    size_t room = size > 0 ? static_cast<size_t>(size) : 1;
    return static_cast<ZSetupStackNode*>(std::calloc(1, offsetof(ZSetupStackNode, text) + room));
}

void freeNode(ZSetupStackNode* node)
{
    std::free(node);
}

bool popString(std::string& text)
{
    if (!callStack || !*callStack)
        return false;
    ZSetupStackNode* top = *callStack;
    // The same rule as in allocateNode, so the scan for the terminator stays inside the entry's
    // room.
    size_t room = callStringSize > 0 ? static_cast<size_t>(callStringSize) : 1;
    text.assign(top->text, strnlen(top->text, room));
    *callStack = top->next;
    freeNode(top);
    return true;
}

void pushString(const std::string& text)
{
    if (!callStack)
        return;
    ZSetupStackNode* node = allocateNode(callStringSize);
    if (!node)
        return;
    size_t room = callStringSize > 0 ? static_cast<size_t>(callStringSize) : 1;
    // One byte stays zero from calloc as the terminator: with a string size of 1024 at most 1023
    // bytes are copied.
    size_t length = std::min(text.size(), room - 1);
    std::memcpy(node->text, text.data(), length);
    node->next = *callStack;
    *callStack = node;
}

} // namespace ZSetup
