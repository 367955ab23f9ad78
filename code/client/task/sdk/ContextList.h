// A circular doubly linked list of task contexts through their own links, with an
// element count. A context is in at most one list at a time.
#pragma once

#include <stdint.h>

#include "TaskContextBase.h"

namespace HV {

class ContextList {
public:
    ContextList();
    ContextList(const ContextList&) = delete;
    ContextList& operator=(const ContextList&) = delete;

    uint32_t count() const { return mCount; }
    bool empty() const { return mSentinel.next == &mSentinel; }
    TaskContextBase* front() const { return empty() ? nullptr : mSentinel.next; }
    TaskContextBase* back() const { return empty() ? nullptr : mSentinel.prev; }
    // The context after (before) `context`, null at the end.
    TaskContextBase* after(TaskContextBase* context) const { return end(context->next); }
    TaskContextBase* before(TaskContextBase* context) const { return end(context->prev); }

    void pushFront(TaskContextBase* context) { linkAfter(&mSentinel, context); }
    void pushBack(TaskContextBase* context) { linkAfter(mSentinel.prev, context); }
    void insertBefore(TaskContextBase* position, TaskContextBase* context) { linkAfter(position->prev, context); }
    void insertAfter(TaskContextBase* position, TaskContextBase* context) { linkAfter(position, context); }
    // Unlinks a context of this list: its links point at itself again.
    void remove(TaskContextBase* context);

private:
    // The sentinel is a context that is never run.
    class Sentinel : public TaskContextBase {
    public:
        Sentinel() : TaskContextBase(nullptr, nullptr) {}

    protected:
        ZUtils::Result runTask() override { return ZUtils::kFailure; }
    };

    TaskContextBase* end(TaskContextBase* context) const { return context == &mSentinel ? nullptr : context; }
    void linkAfter(TaskContextBase* position, TaskContextBase* context);

    mutable Sentinel mSentinel;
    uint32_t mCount = 0;
};

} // namespace HV
