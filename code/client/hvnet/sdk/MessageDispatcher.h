// The one cooperative task "Halvoran message dispatcher": it dispatches the messages the
// message streams receive, outside the socket manager's callbacks, so that a message's
// dispatch may send and wait. Made when the first message arrives, never stopped.
#pragma once

#include "hvnet/NetStream.h"
#include "znet/MessageTask.h"

namespace HVNet {

class MessageDispatcher : public ZNet::MessageTask<WireMessage, NetStream, &WireMessage::dispatch> {
public:
    static MessageDispatcher& instance();

private:
    MessageDispatcher() : MessageTask("Halvoran message dispatcher") {}
};

} // namespace HVNet
