// The keep-alive messages: a ping is answered with a pong on the stream it came from; a
// pong tells the stream that its peer is alive. Both persist as their class id and
// version 1 with no fields, and can be made inside an outer object.
#pragma once

#include "hvnet/NetStream.h"
#include "zio/StoredVersion.h"
#include "zutils/Implement.h"

namespace HVNet {

template <class Message, const ZUtils::UUID& ClassId>
class KeepAliveMessage : public ZUtils::ImplementAggregatable<Message> {
public:
    explicit KeepAliveMessage(ZUtils::Unknown* outer) : ZUtils::ImplementAggregatable<Message>(outer) {}

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, ClassId, 1);
    }
    ZUtils::Result persist(ZIO::Codec*, uint32_t) override { return ZUtils::kSuccess; }
    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }
};

class PingImpl : public KeepAliveMessage<Ping, CPing::kCLSID> {
public:
    explicit PingImpl(ZUtils::Unknown* outer = nullptr) : KeepAliveMessage(outer) {}
    ZUtils::Result dispatch(NetStream* stream, ZUtils::Unknown* receiver) override;
};

class PongImpl : public KeepAliveMessage<Pong, CPong::kCLSID> {
public:
    explicit PongImpl(ZUtils::Unknown* outer = nullptr) : KeepAliveMessage(outer) {}
    ZUtils::Result dispatch(NetStream* stream, ZUtils::Unknown* receiver) override;
};

} // namespace HVNet
