// The receiving side of engine messages.
#pragma once

#include "zutils/Unknown.h"

namespace ZMessage {

class Message;
class MessageManager;

class Receiver : public ZUtils::Unknown {
public:
    Z_INTERFACE(Receiver, ZUtils::Unknown, "{3F0BBBE0-8D55-11D8-9DDC-02004C4F4F50}");

    // One delivered message. `service` is the message manager that delivers it (null
    // when a sender calls the receiver directly); `sender` is the sender given to
    // send or post, or null. A receiver may add fields to the message: a sender that
    // used send reads them once send has returned. The service ignores the result.
    virtual ZUtils::Result receive(MessageManager* service, ZUtils::Unknown* sender, Message* message) = 0;
};

} // namespace ZMessage
