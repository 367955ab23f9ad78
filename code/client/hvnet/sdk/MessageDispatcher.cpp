/*
 * Keeps the dispatcher on the heap, so no destructor runs at exit.
 */
#include "MessageDispatcher.h"

namespace HVNet {

MessageDispatcher& MessageDispatcher::instance()
{
    static MessageDispatcher* sDispatcher = new MessageDispatcher;
    return *sDispatcher;
}

} // namespace HVNet
