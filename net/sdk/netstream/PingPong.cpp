#include "PingPong.h"

namespace ZNet {

ZUtils::Result Ping::handle(NetStream* stream, ZUtils::Unknown*)
{
    ZUtils::Ptr<Pong> pong = ZUtils::make<Pong>();
    return stream->write(pong.get());
}

ZUtils::Result Pong::handle(NetStream* stream, ZUtils::Unknown*)
{
    ZUtils::Ptr<PongReceiver> receiver;
    if (ZUtils::succeeded(receiver.query(stream)))
        receiver->pongReceived();
    return ZUtils::kSuccess;
}

} // namespace ZNet
