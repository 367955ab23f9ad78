/*
 * Ties an accepted connection to the server that started it. attach() makes the session known to
 * the server, receiveInto() and close() work on the socket streams, and the destructor undoes the
 * registration. mRegistered is the listener left on the connection, null when there is none.
 */
#include "Session.h"

#include <netdb.h>
#include <netinet/in.h>

#include "ServerImpl.h"

namespace ZNet {

namespace {

size_t sLive = 0;

} // namespace

Session::Session()
{
    ++sLive;
}

size_t Session::liveCount()
{
    return sLive;
}

Session::~Session()
{
    --sLive;
    // mServer is null once serverGone() was called, so a server that went first is not touched
    // here.
    if (mServer)
        mServer->forget(this);
    if (mConnection.in && mRegistered)
        mConnection.in->setReadListener(nullptr);
}

void Session::attach(ServerImpl* server, Socket* socket, const std::string& origin)
{
    if (mServer)
        mServer->forget(this);
    mServer = server;
    if (server)
        server->remember(this);
    mConnection.attach(socket);
    mOrigin = origin;
}

void Session::close(ZIO::ReadListener* listener)
{
    if (mConnection.in && mRegistered == listener)
        mConnection.in->setReadListener(nullptr);
    mRegistered = nullptr;
    // Bytes left unread would make the close a reset, which can destroy an answer
    // still on its way to the peer: take what is there first.
    if (mConnection.in) {
        // At most 16 reads of 4096 bytes, 65536 in all, so a peer that keeps sending cannot hold
        // up the close.
        char discard[4096];
        uint32_t count = 0;
        for (int i = 0;
             i < 16 && mConnection.in->read(discard, sizeof discard, &count, false) == ZUtils::kSuccess && count; ++i) {
        }
    }
    if (mConnection.socket)
        mConnection.socket->close();
    mConnection.attach(nullptr);
}

Session::Received Session::receiveInto(std::string& buffer)
{
    char bytes[8192];
    uint32_t count = 0;
    ZUtils::Result result = mConnection.in->read(bytes, sizeof bytes, &count, false);
    // Tested before the failure check, so that an idle connection is not taken for an ended one.
    if (result == ZIO::kNotYet)
        return Received::NotYet;
    if (ZUtils::failed(result) || count == 0)
        return Received::Ended;
    buffer.append(bytes, count);
    return Received::Bytes;
}

bool Session::peerIsLoopback() const
{
    if (!mConnection.socket)
        return false;
    ZUtils::Ptr<Address> peer;
    mConnection.socket->getRemoteAddress(peer.put());
    const addrinfo* entry = peer ? peer->getAddrInfo() : nullptr;
    if (!entry)
        return false;
    if (entry->ai_family == AF_INET) {
        const auto* v4 = reinterpret_cast<const sockaddr_in*>(entry->ai_addr);
        return (ntohl(v4->sin_addr.s_addr) >> 24) == 127;
    }
    if (entry->ai_family == AF_INET6) {
        const auto* v6 = reinterpret_cast<const sockaddr_in6*>(entry->ai_addr);
        return IN6_IS_ADDR_LOOPBACK(&v6->sin6_addr) ||
               (IN6_IS_ADDR_V4MAPPED(&v6->sin6_addr) && v6->sin6_addr.s6_addr[12] == 127);
    }
    return false;
}

} // namespace ZNet
