// A net stream over one connected socket: outgoing frames queued and written as the
// socket takes them, incoming bytes collected until a frame is complete, its message
// decoded (when its class is allowed) and handed to the network task, and the Ping
// and Pong keep-alive on the tick broadcaster.
#pragma once

#include <stdint.h>

#include <deque>
#include <string>
#include <vector>

#include "SocketStreams.h"
#include "zio/Streams.h"
#include "zmessage/TickBroadcaster.h"
#include "znet/KeepAlive.h"
#include "znet/NetStream.h"
#include "zutils/Implement.h"

namespace ZNet {

class NetStreamImpl : public ZUtils::Implement<NetStream, PongReceiver> {
public:
    NetStreamImpl();
    ~NetStreamImpl() override;

    ZUtils::Result attach(Socket* socket, ZUtils::Unknown* context) override;
    ZUtils::Result write(WireMessage* message) override;
    ZUtils::Result setListener(NetStreamListener* listener) override;
    void setPingInterval(uint32_t seconds) override;
    uint32_t pendingCount() override { return uint32_t(mQueue.size()); }
    void flush() override;
    void close() override;
    void resume() override;
    ZUtils::Result getSocket(Socket** socket) override { return ZUtils::handOut(mConnection.socket.get(), socket); }
    ZUtils::Result getContext(ZUtils::Unknown** context) override;
    void allowClass(const ZUtils::UUID& classId) override { mAllowed.push_back(classId); }
    void pongReceived() override { mKeepAlive.pongReceived(); }

private:
    // The socket's listeners and the keep-alive tick, inside the stream.
    class Events : public ZUtils::Implement<ZIO::ReadListener, ZIO::WriteListener, ZMessage::TickListener> {
    public:
        explicit Events(NetStreamImpl& owner) : mOwner(owner) {}
        void readDone(ZIO::ReadStream*) override { mOwner.receive(); }
        void writeDone(ZIO::WriteStream*) override { mOwner.send(); }
        ZUtils::Result tick(ZMessage::TickBroadcaster* broadcaster, uint32_t, float) override;

    private:
        NetStreamImpl& mOwner;
    };

    void send();
    void receive();
    void listenForWrites(bool on);
    void listenForReads(bool on);

    SocketStreams mConnection;
    ZUtils::Unknown* mContext = nullptr;
    NetStreamListener* mListener = nullptr;
    bool mClosed = true;
    std::deque<std::string> mQueue;
    size_t mSent = 0;
    std::string mReceived;
    size_t mReadPos = 0;
    KeepAlive mKeepAlive;
    std::vector<ZUtils::UUID> mAllowed;
    ZUtils::Ptr<Events> mEvents;
    bool mReading = false;
    bool mWriting = false;
};

} // namespace ZNet
