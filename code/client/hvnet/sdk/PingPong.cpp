/*
 * Handles both messages through the stream alone: the receiver is ignored, and success is returned
 * even when no pong could be made.
 */
#include "PingPong.h"

namespace HVNet {

ZUtils::Result PingImpl::dispatch(NetStream* stream, ZUtils::Unknown*)
{
    CPong pong;
    if (pong)
        stream->send(pong.get());
    return ZUtils::kSuccess;
}

ZUtils::Result PongImpl::dispatch(NetStream* stream, ZUtils::Unknown*)
{
    ZUtils::Ptr<PongReceiver> receiver;
    if (ZUtils::succeeded(receiver.query(stream)))
        receiver->pongReceived();
    return ZUtils::kSuccess;
}

} // namespace HVNet
