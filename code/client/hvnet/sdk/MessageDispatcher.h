// The one cooperative task "Halvoran message dispatcher": it dispatches the messages the
// message streams receive, outside the socket manager's callbacks, so that a message's
// dispatch may send and wait. Made when the first message arrives, never stopped.
#pragma once

#include <stdint.h>

#include <vector>

#include "hvnet/NetStream.h"
#include "zutils/Ptr.h"

namespace HVNet {

class MessageDispatcher {
public:
    static MessageDispatcher& instance();

    // Queues the entry (references taken) and wakes the task.
    void enqueue(WireMessage* message, NetStream* stream, ZUtils::Unknown* receiver);

private:
    struct Entry {
        ZUtils::Ptr<WireMessage> message;
        ZUtils::Ptr<NetStream> stream;
        ZUtils::Ptr<ZUtils::Unknown> receiver;
    };

    MessageDispatcher();
    static int run(void* self);
    void runLoop();

    std::vector<Entry> mQueue;
    int32_t mEvent = -1;
};

} // namespace HVNet
