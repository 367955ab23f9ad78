// The keep-alive messages of net streams: a Ping is answered with a Pong, a Pong tells
// the stream that its peer is alive. Both persist as their class id, version 1, no fields.
#pragma once

#include "zio/StoredVersion.h"
#include "znet/NetStream.h"
#include "zutils/Implement.h"

namespace ZNet {

template <const ZUtils::UUID& ClassId>
class KeepAliveMessage : public ZUtils::Implement<WireMessage> {
public:
    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, ClassId, 1);
    }
    ZUtils::Result persist(ZIO::Codec*, uint32_t version) override
    {
        return version == 1 ? ZUtils::kSuccess : ZUtils::kFailure;
    }
    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }
};

class Ping : public KeepAliveMessage<kPingClass> {
public:
    ZUtils::Result handle(NetStream* stream, ZUtils::Unknown* context) override;
};

class Pong : public KeepAliveMessage<kPongClass> {
public:
    ZUtils::Result handle(NetStream* stream, ZUtils::Unknown* context) override;
};

} // namespace ZNet
