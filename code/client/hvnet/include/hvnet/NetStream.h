// Message streams: persisted message objects exchanged in both directions over one
// connected socket, each in a frame of start and end markers carrying a decimal time,
// with a ping and pong keep-alive. Received bytes are untrusted: a frame longer than
// kMaxFrame closes the stream, and a message is made only when its class, and that of
// every object inside it, is listed on the stream (ping and pong always are).
// Received messages are dispatched on the one task "Halvoran message dispatcher".
//
//     HVNet::CNetStream stream;
//     stream->allowClass(MyMessage::kCLSID);
//     stream->attach(connectedSocket, receiver);
//     stream->setPingTimeout(10);                  // a ping every 5 s, closed after 10 s silent
//     stream->send(message);                       // queued, written as the socket takes it
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "hvnet/Net.h"
#include "hvnet/Streams.h"
#include "zutils/Ptr.h"
#include "zutils/UUID.h"
#include "zutils/Unknown.h"

namespace HVNet {

class NetStream;

// Longest frame taken from a peer; a longer one closes the stream.
inline constexpr size_t kMaxFrame = 1024 * 1024;

class WireMessage : public HVIO::Streamable {
public:
    Z_INTERFACE(WireMessage, HVIO::Streamable, "{92C6A750-7FA8-11DF-AB03-00044B03032B}");
    // Acts on a received message; called on the dispatcher's task.
    virtual ZUtils::Result dispatch(NetStream* stream, ZUtils::Unknown* receiver) = 0;
};

class Ping : public WireMessage {
public:
    Z_INTERFACE(Ping, WireMessage, "{92C6A757-7FA8-11DF-AB03-00044B03032B}");
};

class Pong : public WireMessage {
public:
    Z_INTERFACE(Pong, WireMessage, "{92C6A759-7FA8-11DF-AB03-00044B03032B}");
};

class PongReceiver : public ZUtils::Unknown {
public:
    Z_INTERFACE(PongReceiver, ZUtils::Unknown, "{92C6A756-7FA8-11DF-AB03-00044B03032B}");
    virtual void pongReceived() = 0;
};

// Told when a stream closes; implemented by the stream's user, never queried.
class NetStreamListener : public ZUtils::Unknown {
public:
    Z_INTERFACE(NetStreamListener, ZUtils::Unknown, "{2DBBFC01-A4F5-4496-A4BF-A2233653D0B4}");
    // The stream closed while its socket was connected.
    virtual void disconnected(NetStream* stream, ZUtils::Unknown* receiver) = 0;
    // The stream closed while its socket was not connected.
    virtual void connectFailed(NetStream* stream) = 0;
};

class NetStream : public ZUtils::Unknown {
public:
    Z_INTERFACE(NetStream, ZUtils::Unknown, "{92C6A752-7FA8-11DF-AB03-00044B03032B}");

    // Reads from the socket from now on; received messages reach `receiver`.
    virtual ZUtils::Result attach(Socket* socket, ZUtils::Unknown* receiver) = 0;
    // Frames the message and queues it; 0 or the codec's failure.
    virtual ZUtils::Result send(WireMessage* message) = 0;
    // kListenerSet when a listener is already set; null clears it.
    virtual ZUtils::Result setListener(NetStreamListener* listener) = 0;
    // A ping every seconds/2; no pong for more than `seconds` closes. 0 ends it.
    virtual void setPingTimeout(uint32_t seconds) = 0;
    virtual uint32_t pendingCount() = 0;
    // Gives way to other tasks until the queue is empty or the stream closed.
    virtual void flush() = 0;
    // Stops reading and writing; queued frames stay. The socket stays open.
    virtual void close() = 0;
    virtual ZUtils::Result resume() = 0;
    virtual ZUtils::Result getSocket(Socket** socket) = 0;
    // Lets messages of the class, and objects of the class inside messages, be made
    // from what this stream receives.
    virtual void allowClass(const ZUtils::UUID& classId) = 0;
};

class CNetStream : public ZUtils::Ptr<NetStream> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{92C6A753-7FA8-11DF-AB03-00044B03032B}");
    CNetStream() : Ptr(kCLSID) {}
};

class CPing : public ZUtils::Ptr<Ping> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{D774FAE2-82A5-11DF-AB03-00044B03032B}");
    CPing() : Ptr(kCLSID) {}
};

class CPong : public ZUtils::Ptr<Pong> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{D774FAE3-82A5-11DF-AB03-00044B03032B}");
    CPong() : Ptr(kCLSID) {}
};

} // namespace HVNet
