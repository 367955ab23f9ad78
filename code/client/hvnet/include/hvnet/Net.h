// The application's TCP networking: addresses resolved from host and service texts and
// non-blocking stream sockets, polled by the process's socket manager.
//
//     HVNet::CAddress address;
//     address->lookupPort("127.0.0.1", 8400, false, nullptr);
//     HVNet::CSocket socket;
//     socket->setRemoteAddress(address.get());
//     socket->connect(true);                       // waits cooperatively
//
// A socket is also an HVIO::ReadStream and an HVIO::WriteStream (queryInterface); its
// listeners are told from the callback queue when it can be read or written.
#pragma once

#include <stdint.h>

#include "zutils/Ptr.h"
#include "zutils/String.h"
#include "zutils/Unknown.h"

struct addrinfo;

namespace HVNet {

// Result codes of the library.
inline constexpr ZUtils::Result kInvalidAddress = ZUtils::resultCode(0x80000003);
inline constexpr ZUtils::Result kNoDelayFailed = ZUtils::resultCode(0x80040102);
inline constexpr ZUtils::Result kListenerSet = ZUtils::resultCode(0x80040A02);

class Address : public ZUtils::Unknown {
public:
    Z_INTERFACE(Address, ZUtils::Unknown, "{92C6A755-7FA8-11DF-AB03-00044B03032B}");

    // The URI's host with its port, or the scheme's port ("http" 80, "rtsp" 554), or
    // the scheme as a service name.
    virtual ZUtils::Result lookupURI(const char* uri) = 0;
    virtual ZUtils::Result lookupPort(const char* host, int port, bool datagram, Address* hint) = 0;
    // A null host gives addresses to bind to. A failure leaves the address empty.
    virtual ZUtils::Result lookup(const char* host, const char* service, bool datagram, Address* hint) = 0;
    // The port of the first entry, 0 without entries.
    virtual int getPort() = 0;
    virtual void getHost(bool numeric, ZUtils::String& host) = 0;
    virtual void getService(bool numeric, ZUtils::String& service) = 0;
    virtual const addrinfo* getEntries() = 0;
    virtual bool matches(Address* other) = 0;
};

class Socket : public ZUtils::Unknown {
public:
    Z_INTERFACE(Socket, ZUtils::Unknown, "{92C6A754-7FA8-11DF-AB03-00044B03032B}");

    virtual ZUtils::Result getRemoteAddress(Address** address) = 0;
    virtual ZUtils::Result getLocalAddress(Address** address) = 0;
    virtual void setRemoteAddress(Address* address) = 0;
    virtual void setAddresses(Address* local, Address* remote) = 0;
    virtual void setLocalAddress(Address* address) = 0;
    // The peer has not closed the connection.
    virtual bool isAlive() = 0;
    virtual void setReuseAddress(bool reuse) = 0;
    // Without wait the socket may stay connecting; a registered write listener is told
    // when the attempt has ended.
    virtual ZUtils::Result connect(bool wait) = 0;
    virtual bool isConnected() = 0;
    // Binds to the local address and listens.
    virtual ZUtils::Result listen() = 0;
    // A connection waiting on a listening socket (connected, one reference).
    virtual ZUtils::Result accept(Socket** socket) = 0;
    virtual void close() = 0;
    virtual void shutdown() = 0;
};

class CAddress : public ZUtils::Ptr<Address> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{D774FAE5-82A5-11DF-AB03-00044B03032B}");
    CAddress() : Ptr(kCLSID) {}
};

class CSocket : public ZUtils::Ptr<Socket> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{D774FAE4-82A5-11DF-AB03-00044B03032B}");
    CSocket() : Ptr(kCLSID) {}
};

} // namespace HVNet
