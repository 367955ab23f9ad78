// The one cooperative task of the networking library, "ZSDK network": it delivers
// received net-stream messages by calling their `handle`, so that a handler may write
// and wait without blocking the socket manager's poll. Made on first use, never stopped.
#pragma once

#include "znet/MessageTask.h"
#include "znet/NetStream.h"

namespace ZNet {

class NetworkTask : public MessageTask<WireMessage, NetStream, &WireMessage::handle> {
public:
    static NetworkTask& instance();

private:
    NetworkTask() : MessageTask("ZSDK network") {}
};

} // namespace ZNet
