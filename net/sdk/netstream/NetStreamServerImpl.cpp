/*
 * Accepts sockets and runs a net stream on each, keeping them in a map keyed by the stream
 * pointer. listen() registers for read events on the listening socket, and each event lets
 * readDone() accept one connection, set it up and announce it. When a stream closes, it calls
 * closed(), which takes the entry out and tells the server's listener. mCount follows the map and
 * enforces the connection limit.
 */
#include "NetStreamServerImpl.h"

#include "NetLog.h"
#include "zutils/CollectObjects.h"

namespace ZNet {

NetStreamServerImpl::~NetStreamServerImpl()
{
    if (mIn)
        mIn->setReadListener(nullptr);
    // Streams can outlive the server if others hold them, so they must not keep a pointer to it.
    for (auto& [stream, connection] : mConnections)
        connection.stream->setListener(nullptr);
}

ZUtils::Ptr<Socket> NetStreamServerImpl::bindListener(const char* host, int port)
{
    CAddress address;
    CSocket socket;
    // Without a host the socket binds to the loopback address, reachable from this machine only.
    if (!address || !socket || ZUtils::failed(address->resolvePort(host ? host : "127.0.0.1", port, false, nullptr)))
        return nullptr;
    socket->setLocalAddress(address.get());
    // Must come before bind(), which is where the option takes effect.
    socket->setReuseAddress(true);
    if (ZUtils::failed(socket->bind()))
        return nullptr;
    return ZUtils::Ptr<Socket>(std::move(socket));
}

ZUtils::Result NetStreamServerImpl::listen(Socket* socket)
{
    // The old socket is released first. Passing null therefore stops accepting and returns
    // kFailure, while existing connections stay.
    if (mIn)
        mIn->setReadListener(nullptr);
    mSocket = socket;
    mIn.reset();
    if (!socket || ZUtils::failed(mIn.query(socket)))
        return ZUtils::kFailure;
    return mIn->setReadListener(static_cast<ZIO::ReadListener*>(this));
}

ZUtils::Result NetStreamServerImpl::setListener(NetStreamServerListener* listener)
{
    if (listener && mListener)
        return ZUtils::raiseError(kListenerRegistered, "A listener is already registered", netCategory());
    mListener = listener;
    return ZUtils::kSuccess;
}

ZUtils::Result NetStreamServerImpl::getConnections(ZUtils::UnknownCollector** streams)
{
    auto streamOf = [](const auto& entry) -> ZUtils::Unknown* { return entry.second.stream.get(); };
    if (ZUtils::failed(ZUtils::collectObjects(mConnections, streamOf, streams)))
        return ZUtils::kFailure;
    return ZUtils::kSuccess;
}

void NetStreamServerImpl::readDone(ZIO::ReadStream*)
{
    // The listener may release the server during connectionOpened(); this reference keeps it alive
    // until the end.
    ZUtils::Ptr<NetStreamServerImpl> self(this);
    ZUtils::Ptr<Socket> socket;
    // Nothing to accept (the peer went away meanwhile) is no connection either.
    if (!mSocket || mSocket->accept(socket.put()) != ZUtils::kSuccess || !socket)
        return;
    if (mCount >= kMaxConnections) {
        Z_LOG_WARNING("network", "net stream connection refused: %u connections", mCount);
        socket->close();
        return;
    }
    Connection connection;
    connection.socket = socket;
    // The class id of the plain Unknown interface stands for no context, so none is made.
    if (mContextClass != ZUtils::Unknown::kIID)
        connection.context = ZUtils::Ptr<ZUtils::Unknown>(mContextClass);
    connection.stream = ZUtils::Ptr<NetStream>(kNetStreamClass);
    if (!connection.stream)
        return;
    // Must precede attach(), which starts reading: a message arriving before its class is allowed
    // would be dropped.
    for (const ZUtils::UUID& allowed : mAllowed)
        connection.stream->allowClass(allowed);
    // The stream keeps the context as a plain pointer; the reference held in the Connection keeps
    // it alive.
    connection.stream->attach(socket.get(), connection.context.get());
    ZUtils::Ptr<NetStreamContext> context;
    if (connection.context && ZUtils::succeeded(context.query(connection.context.get())))
        context->setServer(this);
    connection.stream->setListener(this);
    connection.stream->setPingInterval(60);
    // Taken before the move below, which empties connection.stream. The entry is in the map before
    // the listener hears of it, so a stream closed from that callback is found by closed().
    NetStream* key = connection.stream.get();
    mConnections.emplace(key, std::move(connection));
    ++mCount;
    if (mListener)
        mListener->connectionOpened(this, key);
}

void NetStreamServerImpl::closed(NetStream* stream, ZUtils::Unknown*)
{
    auto found = mConnections.find(stream);
    if (found == mConnections.end()) {
        Z_LOG_WARNING("network", "Socket not found in connection list");
        return;
    }
    ZUtils::Ptr<NetStreamServerImpl> self(this);
    // Runs inside the stream's own close(). Moving the entry out keeps socket, context and stream
    // alive until this returns, while the listener already sees a map without it. A second call
    // for the same stream finds nothing, so mCount drops only once.
    Connection connection = std::move(found->second);
    mConnections.erase(found);
    --mCount;
    connection.stream->setListener(nullptr);
    if (mListener)
        mListener->connectionClosed(this, stream);
}

} // namespace ZNet
