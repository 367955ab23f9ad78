/*
 * Lends out sockets and takes them back: getConnection reuses a live one for the address or starts
 * a new connect, and put stores an idle one with the cache as its read listener. Sockets leave the
 * list through forget, which ends that listening first. The list runs from oldest to newest.
 */
#include "ConnectionCache.h"

#include "NetLog.h"

namespace ZNet {

ConnectionCache& ConnectionCache::instance()
{
    static ConnectionCache* sCache = new (ZUtils::CAllocator::theAllocator()) ConnectionCache;
    return *sCache;
}

// Needs index < size. The socket is not closed here: a caller that wants it afterwards takes its
// own reference first.
void ConnectionCache::forget(size_t index)
{
    ZUtils::Ptr<ZIO::ReadStream> stream;
    if (ZUtils::succeeded(stream.query(mConnections[index].get())))
        stream->setReadListener(nullptr);
    mConnections.erase(mConnections.begin() + static_cast<long>(index));
}

ZUtils::Ptr<Socket> ConnectionCache::take(Address* address)
{
    ZUtils::Ptr<Socket> taken;
    // After forget(i) the next entry has moved to i, so only the mismatch branch advances. Dead
    // matches are closed on the way to the first live one.
    for (size_t i = 0; i < mConnections.size() && !taken;) {
        ZUtils::Ptr<Address> remote;
        mConnections[i]->getRemoteAddress(remote.put());
        if (!remote || !remote->matches(address)) {
            ++i;
            continue;
        }
        ZUtils::Ptr<Socket> connection = mConnections[i];
        forget(i);
        // One look at the connection: a server that closes it after this look is met
        // by the exchange, which asks again on a new connection.
        if (connection->isAlive()) {
            taken = connection;
        } else {
            Z_LOG_INFO("network", "Socket %p is bad, discarding", static_cast<void*>(connection.get()));
            connection->close();
        }
    }
    return taken;
}

ZUtils::Result ConnectionCache::getConnection(Address* address, Socket** connection, bool wait)
{
    *connection = nullptr;
    if (!address)
        return ZUtils::kFailure;
    ZUtils::Ptr<Socket> socket = take(address);
    if (!socket) {
        socket = CSocket();
        if (!socket)
            return ZUtils::kFailure;
        socket->setRemoteAddress(address);
        ZUtils::Result result = socket->connect(wait);
        if (ZUtils::failed(result))
            return result;
    }
    *connection = socket.detach();
    return ZUtils::kSuccess;
}

void ConnectionCache::put(Socket* connection)
{
    ZUtils::Ptr<ZIO::ReadStream> stream;
    if (!connection || ZUtils::failed(stream.query(connection)))
        return;
    // Evicting before the insertion keeps the list at kMaxIdle entries or fewer.
    if (mConnections.size() >= kMaxIdle) {
        ZUtils::Ptr<Socket> oldest = mConnections.front();
        forget(0);
        oldest->close();
    }
    mConnections.emplace_back(connection);
    stream->setReadListener(this);
}

void ConnectionCache::readDone(ZIO::ReadStream* stream)
{
    // Dropping the entry may release the last other reference to the stream, so one is held for
    // the whole call.
    ZUtils::Ptr<ZIO::ReadStream> held(stream);
    for (size_t i = 0; i < mConnections.size(); ++i) {
        ZUtils::Ptr<ZIO::ReadStream> cached;
        cached.query(mConnections[i].get());
        if (cached.get() == stream) {
            ZUtils::Ptr<Socket> connection = mConnections[i];
            forget(i);
            connection->close();
            return;
        }
    }
}

} // namespace ZNet
