// A message stream over one connected socket: outgoing frames queued and written as
// the socket takes them, received bytes collected until a frame is complete, its
// message made (when its class is listed) and handed to the message dispatcher, and
// the ping and pong keep-alive on the tick broadcaster.
#pragma once

#include <stdint.h>

#include <deque>
#include <vector>

#include "Frames.h"
#include "hvnet/NetStream.h"
#include "zmessage/TickBroadcaster.h"
#include "znet/KeepAlive.h"
#include "zutils/Implement.h"

namespace HVNet {

class NetStreamImpl : public ZUtils::Implement<NetStream, HVIO::ReadListener, HVIO::WriteListener,
                                               ZMessage::TickListener, PongReceiver> {
public:
    NetStreamImpl();
    ~NetStreamImpl() override;

    ZUtils::Result attach(Socket* socket, ZUtils::Unknown* receiver) override;
    ZUtils::Result send(WireMessage* message) override;
    ZUtils::Result setListener(NetStreamListener* listener) override;
    void setPingTimeout(uint32_t seconds) override;
    uint32_t pendingCount() override { return uint32_t(mQueue.size()); }
    void flush() override;
    void close() override;
    ZUtils::Result resume() override;
    ZUtils::Result getSocket(Socket** socket) override { return ZUtils::handOut(mSocket.get(), socket); }
    void allowClass(const ZUtils::UUID& classId) override { mAllowed.push_back(classId); }

    void readReady(HVIO::ReadStream* stream) override;
    void writeReady(HVIO::WriteStream* stream) override;
    ZUtils::Result tick(ZMessage::TickBroadcaster* broadcaster, uint32_t tag, float seconds) override;
    void pongReceived() override { mKeepAlive.pongReceived(); }

    // Where the keep-alive takes the time from (ZUtils::Time::now unless replaced).
    void setClock(ZNet::KeepAlive::Clock clock) { mKeepAlive.setClock(clock); }

private:
    ZUtils::Ptr<Socket> mSocket;
    ZUtils::Ptr<HVIO::ReadStream> mIn;
    ZUtils::Ptr<HVIO::WriteStream> mOut;
    ZUtils::Unknown* mReceiver = nullptr;
    NetStreamListener* mListener = nullptr;
    bool mClosed = true;
    std::deque<ZUtils::Ptr<HVIO::Buffer>> mQueue;
    uint32_t mWriteOffset = 0;
    FrameReader mReceived;
    ZNet::KeepAlive mKeepAlive;
    std::vector<ZUtils::UUID> mAllowed;
};

} // namespace HVNet
