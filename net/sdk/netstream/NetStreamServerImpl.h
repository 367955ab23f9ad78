// Accepts net-stream connections on a listening socket: one net stream per connection
// (with a context object of the configured class, when there is one), keep-alive of
// 60 seconds, and the connections kept in a map until their streams close.
#pragma once

#include <stdint.h>

#include <map>
#include <vector>

#include "zio/Streams.h"
#include "znet/NetStream.h"
#include "zutils/Implement.h"

namespace ZNet {

class NetStreamServerImpl : public ZUtils::Implement<NetStreamServer, NetStreamListener, ZIO::ReadListener> {
public:
    // Connections kept at once; further ones are closed at accept.
    static constexpr uint32_t kMaxConnections = 256;

    ~NetStreamServerImpl() override;

    ZUtils::Result listen(Socket* socket) override;
    void setContextClass(const ZUtils::UUID& classId) override { mContextClass = classId; }
    ZUtils::Result setListener(NetStreamServerListener* listener) override;
    ZUtils::Result getConnections(ZUtils::UnknownCollector** streams) override;
    uint32_t connectionCount() override { return mCount; }
    void allowClass(const ZUtils::UUID& classId) override { mAllowed.push_back(classId); }

    void closed(NetStream* stream, ZUtils::Unknown* context) override;
    void disconnected(NetStream*) override {}
    void readDone(ZIO::ReadStream* stream) override;

    // A listening socket bound to the host (loopback when null) and port, for listen.
    static ZUtils::Ptr<Socket> bindListener(const char* host, int port);

private:
    struct Connection {
        ZUtils::Ptr<Socket> socket;
        ZUtils::Ptr<NetStream> stream;
        ZUtils::Ptr<ZUtils::Unknown> context;
    };

    ZUtils::Ptr<Socket> mSocket;
    ZUtils::Ptr<ZIO::ReadStream> mIn;
    std::map<NetStream*, Connection> mConnections;
    NetStreamServerListener* mListener = nullptr;
    ZUtils::UUID mContextClass = ZUtils::Unknown::kIID;
    uint32_t mCount = 0;
    std::vector<ZUtils::UUID> mAllowed;
};

} // namespace ZNet
