// Networking: resolved Internet addresses and non-blocking TCP/UDP sockets.
//
//     ZUtils::Ptr<ZNet::Address> address(ZNet::CAddress::kCLSID);
//     address->resolveURI("http://127.0.0.1:8080/", nullptr);
//     ZUtils::Ptr<ZNet::Socket> socket(ZNet::CSocket::kCLSID);
//     socket->setRemoteAddress(address.get());
//     socket->connect(true);                  // waits cooperatively
//
// A socket is also a ZIO::ReadStream and a ZIO::WriteStream (queryInterface). Its
// readiness is reported through the stream listeners by the process's socket manager,
// which polls every registered handle from the engine system library's poll callbacks.
#pragma once

#include <stdint.h>

#include "zutils/Ptr.h"
#include "zutils/Unknown.h"

struct addrinfo;

namespace ZNet {

// Result codes of the networking library.
inline constexpr ZUtils::Result kParseError = ZUtils::resultCode(0x80040401);
inline constexpr ZUtils::Result kNoDelayFailed = ZUtils::resultCode(0x80040402);
// The peer closed the connection before any byte of the answer (a kept-alive
// connection that the server ended as the request went out, or a server going away).
inline constexpr ZUtils::Result kConnectionClosed = ZUtils::resultCode(0x80040404);
inline constexpr ZUtils::Result kListenerRegistered = ZUtils::resultCode(0x80040A02);
inline constexpr ZUtils::Result kEmptyResource = ZUtils::resultCode(0x80040A04);

class Address : public ZUtils::Unknown {
public:
    Z_INTERFACE(Address, ZUtils::Unknown, "{66E0AE90-854A-4D33-A8A5-30B1C17E2A29}");

    // Resolves the URI's host with its port, or the scheme's default ("http" 80,
    // "rtsp" 554), or the scheme as a service name. A stream lookup.
    virtual ZUtils::Result resolveURI(const char* uri, Address* hint) = 0;
    virtual ZUtils::Result resolvePort(const char* host, int port, bool datagram, Address* hint) = 0;
    virtual ZUtils::Result resolve(const char* host, const char* service, bool datagram, Address* hint) = 0;
    // The port of the first entry, 0 when there is none.
    virtual int getPort() = 0;
    // The host or service text of the first entry (empty when there is none); valid
    // until the next getHost or getService.
    virtual const char* getHost(bool numeric) = 0;
    virtual const char* getService(bool numeric) = 0;
    virtual const addrinfo* getAddrInfo() = 0;
    // Whether some entry equals some entry of the other address.
    virtual bool matches(Address* other) = 0;
};

class Socket : public ZUtils::Unknown {
public:
    Z_INTERFACE(Socket, ZUtils::Unknown, "{36640680-E484-44D1-9295-814F847DE8C5}");

    enum State : uint32_t { Closed = 0, Bound = 1, Connected = 2, Connecting = 3 };

    virtual ZUtils::Result getRemoteAddress(Address** address) = 0;
    virtual ZUtils::Result getLocalAddress(Address** address) = 0;
    virtual void setRemoteAddress(Address* address) = 0;
    virtual void setAddresses(Address* local, Address* remote) = 0;
    virtual void setLocalAddress(Address* address) = 0;
    // The peer has not closed the connection (a one-byte peek).
    virtual bool isAlive() = 0;
    virtual void setReuseAddress(bool reuse) = 0;
    // Connects to the remote address's entries in turn; without wait it may stay
    // Connecting, and the write listener is told when the attempt has ended.
    virtual ZUtils::Result connect(bool wait) = 0;
    virtual bool isConnected() = 0;
    // Binds to the local address and listens (stream) or becomes non-blocking (datagram).
    virtual ZUtils::Result bind() = 0;
    // A connection waiting on a listening socket; ZIO::kNotYet (and null) when none is.
    virtual ZUtils::Result accept(Socket** socket) = 0;
    virtual void close() = 0;
    virtual int shutdown() = 0;
    virtual State getState() = 0;
};

class CAddress : public ZUtils::Ptr<Address> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{FCCFCE98-DB5D-4844-9AD8-C385A5B32B97}");
    CAddress() : Ptr(kCLSID) {}
};

class CSocket : public ZUtils::Ptr<Socket> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{A7BE0A84-1369-488E-AF87-33D9FA4E74B8}");
    CSocket() : Ptr(kCLSID) {}
};

// What an "http" media object was answered (ask the media object for it).
class HTTPResource : public ZUtils::Unknown {
public:
    Z_INTERFACE(HTTPResource, ZUtils::Unknown, "{14B76EF4-E645-4E00-91CE-0F6904FE4249}");

    // The status of the answer to the header exchange, waiting for it; 0 when no
    // answer came (no connection, a broken answer, a redirect not followed).
    virtual uint32_t status() = 0;
    // The address the answer says its body is of (its "Content-Location"), waiting for
    // the header exchange; empty when it names none. Valid until the next call.
    virtual const char* contentLocation() = 0;
    // Waits at most `seconds` (0: not at all) for the header exchange under way to end
    // (answered, failed or timed out), sending nothing itself; whether it has ended.
    virtual bool answered(double seconds) = 0;
};

// The longest waits of every http exchange in the process, set on the "http" scheme
// handler (query it for this interface): for an answer's header block, for the next
// body byte, and the window in which a body that is being waited for must bring at
// least 1 KB (a server sending a byte now and then is a stall as well). An exchange
// that runs out of its wait fails, and its connection is closed, never reused.
class HTTPTimeouts : public ZUtils::Unknown {
public:
    Z_INTERFACE(HTTPTimeouts, ZUtils::Unknown, "{0C2A7E31-5B44-4C8E-9D36-7F1E2B90A6D4}");

    static constexpr double kDefaultAnswer = 60.0;
    static constexpr double kDefaultStall = 60.0;
    static constexpr double kDefaultSlowWindow = 20.0;

    // Seconds; a value of 0 or less keeps that wait as it is. Exchanges under way
    // take the new waits at their next check (waits that were ended begin again).
    virtual void setTimeouts(double answer, double stall, double slowWindow) = 0;
    // The seconds an exchange now waits for an answer's header block (0 once the waits
    // were ended).
    virtual double answerWait() = 0;
    // Ends every wait of the process's exchanges within half a second, as a failure,
    // and fails those begun later: for a program that quits and waits for no download.
    virtual void endAllWaits() = 0;
};

// The "http" scheme handler (a ZIO::URIHandler and ZNet::HTTPTimeouts).
inline constexpr ZUtils::UUID kHTTPProtocolClass = ZUtils::UUID::literal("{48F72F5E-D7B3-11DB-9AF4-0003C923BD89}");

} // namespace ZNet
