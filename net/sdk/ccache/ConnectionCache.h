// Idle keep-alive connections, kept after an exchange for the next exchange with the
// same server. The cache listens to each idle connection, so one that the server
// closes (or that sends anything unasked) is dropped.
#pragma once

#include <vector>

#include "zio/Streams.h"
#include "znet/Net.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZNet {

class ConnectionCache : public ZUtils::Implement<ZIO::ReadListener> {
public:
    // Idle connections kept at most; the oldest goes first.
    static constexpr size_t kMaxIdle = 32;

    // The library's cache.
    static ConnectionCache& instance();

    // A live cached connection to the address, or a new socket connecting to it.
    ZUtils::Result getConnection(Address* address, Socket** connection, bool wait);
    // The live cached connection to the address, removed from the cache, or null.
    ZUtils::Ptr<Socket> take(Address* address);
    void put(Socket* connection);
    size_t idleCount() const { return mConnections.size(); }

    void readDone(ZIO::ReadStream* stream) override;

private:
    void forget(size_t index);

    std::vector<ZUtils::Ptr<Socket>> mConnections;
};

} // namespace ZNet
