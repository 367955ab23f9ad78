#include "zspechost/InstallerStack.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>

namespace ZSpec {
namespace {

int callStringSize = 0;
ZSpecStackNode** callStack = nullptr;

} // namespace

void enterExport(int size, ZSpecStackNode** stackTop)
{
    callStringSize = size;
    callStack = stackTop;
}

int stringSize()
{
    return callStringSize;
}

ZSpecStackNode* allocateNode(int size)
{
    size_t room = size > 0 ? static_cast<size_t>(size) : 1;
    return static_cast<ZSpecStackNode*>(std::calloc(1, offsetof(ZSpecStackNode, text) + room));
}

void freeNode(ZSpecStackNode* node)
{
    std::free(node);
}

bool popString(std::string& text)
{
    if (!callStack || !*callStack)
        return false;
    ZSpecStackNode* top = *callStack;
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
    ZSpecStackNode* node = allocateNode(callStringSize);
    if (!node)
        return;
    size_t room = callStringSize > 0 ? static_cast<size_t>(callStringSize) : 1;
    size_t length = std::min(text.size(), room - 1);
    std::memcpy(node->text, text.data(), length);
    node->next = *callStack;
    *callStack = node;
}

} // namespace ZSpec
