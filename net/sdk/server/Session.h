// The common part of the sessions the generic server starts: the server that
// accepted the connection, the connection, and the origin ("scheme://authority") of
// the listen entry it arrived on, from which resource URIs are built. A session holds
// no reference to its server: the server forgets its sessions when it goes, and their
// server pointer becomes null.
#pragma once

#include <string>

#include "SocketStreams.h"
#include "zio/Streams.h"
#include "znet/Net.h"
#include "zutils/Ptr.h"

namespace ZNet {

class ServerImpl;

class Session {
public:
    virtual ~Session();
    // The server is going away.
    void serverGone() { mServer = nullptr; }
    // The server's periodic look at idle sessions, with its clock's time: a session
    // that has waited too long for its peer ends.
    virtual void checkIdle(double) {}
    // Sessions of the process not yet destroyed.
    static size_t liveCount();

protected:
    Session();
    // Keeps the server and the connection; concrete sessions then register as the
    // read listener of the connection.
    void attach(ServerImpl* server, Socket* socket, const std::string& origin);
    // Unregisters `listener` from the connection, closes it and drops it.
    void close(ZIO::ReadListener* listener);
    ZIO::ReadStream* connectionIn() const { return mConnection.in.get(); }
    // One read of what the connection has, without waiting: the bytes appended to
    // `buffer`, nothing yet, or the end (the peer closed or the read failed).
    enum class Received { Bytes, NotYet, Ended };
    Received receiveInto(std::string& buffer);
    ZIO::WriteStream* connectionOut() const { return mConnection.out.get(); }
    // Whether the peer's address is a loopback address.
    bool peerIsLoopback() const;

    ServerImpl* mServer = nullptr;
    SocketStreams mConnection;
    std::string mOrigin;
    ZIO::ReadListener* mRegistered = nullptr;
};

} // namespace ZNet
