// The one cooperative task of the networking library, "ZSDK network": it delivers
// received net-stream messages by calling their `handle`, so that a handler may write
// and wait without blocking the socket manager's poll. Made on first use, never stopped.
#pragma once

#include <stdint.h>

#include <vector>

#include "znet/NetStream.h"
#include "zutils/Ptr.h"

namespace ZNet {

class NetworkTask {
public:
    static NetworkTask& instance();

    // Queues a delivery (references taken) and wakes the task.
    void post(WireMessage* message, NetStream* stream, ZUtils::Unknown* context);

private:
    struct Delivery {
        ZUtils::Ptr<WireMessage> message;
        ZUtils::Ptr<NetStream> stream;
        ZUtils::Ptr<ZUtils::Unknown> context;
    };

    NetworkTask();
    static int run(void* self);
    void runLoop();

    std::vector<Delivery> mQueue;
    int32_t mEvent = -1;
};

} // namespace ZNet
