// Deferred calls: an object posts its Callback and is called back later, outside the
// call (and outside the poll callback) it posted from.
//
//     ZMessage::CCallbackQueue queue;          // the one queue of the process
//     queue->post(static_cast<ZMessage::Callback*>(this));
//     ...                                      // later: this->invoke()
//
// Each post leads to exactly one invoke: a callback posted twice is invoked twice. The
// queue holds a reference to a posted callback until its invoke has returned, so the
// poster may drop its own references in the meantime. Callbacks are invoked in posting
// order on the cooperative thread, from a poll callback of the engine system library
// (ZIF_PollTasks, or while the thread idles in a wait), or when someone calls
// dispatch; a callback posted during a dispatch waits for the next one.
//
// The queue belongs to the cooperative thread: every operation is called there.
#pragma once

#include <stdint.h>

#include "zutils/Ptr.h"
#include "zutils/Unknown.h"

namespace ZMessage {

class Callback : public ZUtils::Unknown {
public:
    Z_INTERFACE(Callback, ZUtils::Unknown, "{760CFF36-23C5-11DF-A853-001BFC65C205}");

    // Called once per posting. The result is ignored.
    virtual ZUtils::Result invoke() = 0;
};

class CallbackQueue : public ZUtils::Unknown {
public:
    Z_INTERFACE(CallbackQueue, ZUtils::Unknown, "{472D8FD3-23C5-11DF-A853-001BFC65C205}");

    // Queues one invoke of the callback. 0, or kFailure (raised) for null.
    virtual ZUtils::Result post(Callback* callback) = 0;
    // Invokes now every callback posted before this call. The number invoked.
    virtual uint32_t dispatch() = 0;
};

// The process's callback queue (null, with the creation failure raised, when the
// engine message service is not installed). Every creation gives the same queue.
class CCallbackQueue : public ZUtils::Ptr<CallbackQueue> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{472D8FD4-23C5-11DF-A853-001BFC65C205}");
    CCallbackQueue() : Ptr(kCLSID) {}
};

} // namespace ZMessage
