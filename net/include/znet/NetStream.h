// Net streams: persistent objects (wire messages) exchanged over one TCP connection in
// both directions, each framed between a 12-byte header and a 12-byte trailer, with a
// Ping and Pong keep-alive. A received message is decoded only when its class, and
// that of every object inside it, is on the stream's allow-list (Ping and Pong always
// are) and is then handled on the one network task, "ZSDK network".
//
//     ZUtils::Ptr<ZNet::NetStream> stream(ZNet::kNetStreamClass);
//     stream->allowClass(MyMessage::kCLSID);
//     stream->attach(connectedSocket, nullptr);
//     stream->write(message);                      // queued, sent as the socket takes it
#pragma once

#include <stdint.h>

#include "zio/Persistent.h"
#include "znet/Net.h"
#include "zutils/Collectors.h"
#include "zutils/UUID.h"
#include "zutils/Unknown.h"

namespace ZNet {

class NetStream;
class NetStreamServer;

class WireMessage : public ZIO::Persistent {
public:
    Z_INTERFACE(WireMessage, ZIO::Persistent, "{871A361F-4D4F-49E2-B413-1A1A0C6A2EE3}");

    // Runs on the network task for every message received; may write and wait.
    virtual ZUtils::Result handle(NetStream* stream, ZUtils::Unknown* context) = 0;
};

class PongReceiver : public ZUtils::Unknown {
public:
    Z_INTERFACE(PongReceiver, ZUtils::Unknown, "{91936865-389C-11D9-8F3A-0003C923BD89}");
    virtual void pongReceived() = 0;
};

class NetStreamListener : public ZUtils::Unknown {
public:
    Z_INTERFACE(NetStreamListener, ZUtils::Unknown, "{39DD5F5E-3910-4E36-BEDD-F6659DFB98EA}");
    // The stream closed while its socket was still connected.
    virtual void closed(NetStream* stream, ZUtils::Unknown* context) = 0;
    // The stream closed after its socket had lost the connection.
    virtual void disconnected(NetStream* stream) = 0;
};

class NetStream : public ZUtils::Unknown {
public:
    Z_INTERFACE(NetStream, ZUtils::Unknown, "{66FBDB1D-21F2-4561-B2EE-391587ABEFD6}");

    virtual ZUtils::Result attach(Socket* socket, ZUtils::Unknown* context) = 0;
    // Frames the message and queues it; 0 or the codec's failure.
    virtual ZUtils::Result write(WireMessage* message) = 0;
    // 0x80040A02 when a listener is already set; null clears it.
    virtual ZUtils::Result setListener(NetStreamListener* listener) = 0;
    // Keep-alive: a Ping every seconds/2; no Pong for more than `seconds` closes.
    virtual void setPingInterval(uint32_t seconds) = 0;
    virtual uint32_t pendingCount() = 0;
    // Waits (cooperatively) until the queue is empty or the stream closed.
    virtual void flush() = 0;
    virtual void close() = 0;
    virtual void resume() = 0;
    virtual ZUtils::Result getSocket(Socket** socket) = 0;
    virtual ZUtils::Result getContext(ZUtils::Unknown** context) = 0;
    // Lets messages of the class, and objects of the class inside messages, be decoded
    // on this stream.
    virtual void allowClass(const ZUtils::UUID& classId) = 0;
};

class NetStreamServerListener : public ZUtils::Unknown {
public:
    Z_INTERFACE(NetStreamServerListener, ZUtils::Unknown, "{5B0C8A3E-2F61-4D7A-9C4B-8E1D3F6A2B70}");
    virtual void connectionOpened(NetStreamServer* server, NetStream* stream) = 0;
    virtual void connectionClosed(NetStreamServer* server, NetStream* stream) = 0;
};

class NetStreamContext : public ZUtils::Unknown {
public:
    Z_INTERFACE(NetStreamContext, ZUtils::Unknown, "{9BE3E44F-A43E-11DD-8658-001BFC65C205}");
    virtual void setServer(NetStreamServer* server) = 0;
};

class NetStreamServer : public ZUtils::Unknown {
public:
    Z_INTERFACE(NetStreamServer, ZUtils::Unknown, "{D2760CED-A04D-11DD-8658-001BFC65C205}");

    // Accepts on a socket that is already bound and listening.
    virtual ZUtils::Result listen(Socket* socket) = 0;
    virtual void setContextClass(const ZUtils::UUID& classId) = 0;
    virtual ZUtils::Result setListener(NetStreamServerListener* listener) = 0;
    virtual ZUtils::Result getConnections(ZUtils::UnknownCollector** streams) = 0;
    virtual uint32_t connectionCount() = 0;
    // Message classes allowed on every stream accepted from now on.
    virtual void allowClass(const ZUtils::UUID& classId) = 0;
};

inline constexpr ZUtils::UUID kNetStreamClass = ZUtils::UUID::literal("{A942E236-D3B8-40EC-8F21-A8788B90828B}");
inline constexpr ZUtils::UUID kNetStreamServerClass = ZUtils::UUID::literal("{EE1CE11A-A04D-11DD-8658-001BFC65C205}");
inline constexpr ZUtils::UUID kPingClass = ZUtils::UUID::literal("{7EDE46C2-0195-45EB-85CD-5BC13CDA4A2A}");
inline constexpr ZUtils::UUID kPongClass = ZUtils::UUID::literal("{B691322E-84F7-4C27-96F0-320BF4A13814}");

} // namespace ZNet
