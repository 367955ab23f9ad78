/*
 * Splices contexts into and out of a ring closed by the sentinel, so an empty list and its ends
 * need no branch.
 */
#include "ContextList.h"

namespace HV {

ContextList::ContextList()
{
    mSentinel.list = this;
}

void ContextList::linkAfter(TaskContextBase* position, TaskContextBase* context)
{
    context->prev = position;
    context->next = position->next;
    position->next->prev = context;
    // Comes last, as the lines above still reach the old neighbour through it.
    position->next = context;
    context->list = this;
    ++mCount;
}

void ContextList::remove(TaskContextBase* context)
{
    context->prev->next = context->next;
    context->next->prev = context->prev;
    context->next = context;
    context->prev = context;
    context->list = nullptr;
    --mCount;
}

} // namespace HV
