// The persistence codec of the message stream: the engine's binary codec over a memory
// stream. Writing collects the coded bytes and hands them to the write stream at `end`;
// reading takes the read stream's bytes to their end first. Reading makes objects only
// of the allowed classes (the binary codec's class filter).
#pragma once

#include <stdint.h>

#include <vector>

#include "hvnet/Streams.h"
#include "zio/MemoryStream.h"
#include "zio/Persistent.h"
#include "zutils/Implement.h"

namespace HVNet {

class CodecImpl : public ZUtils::Implement<HVIO::Codec> {
public:
    ZUtils::Result beginWrite(HVIO::WriteStream* stream) override;
    ZUtils::Result beginRead(HVIO::ReadStream* stream) override;
    ZUtils::Result codeObject(const char* name, ZUtils::Unknown* outer, const ZUtils::UUID& iid, void** object,
                              uint32_t flags) override;
    ZUtils::Result end() override;
    ZUtils::Result allowOnlyClasses(const ZUtils::UUID* classes, uint32_t count) override;

private:
    // A fresh memory stream and binary codec, with the allowed classes.
    ZUtils::Result begin();

    ZUtils::Ptr<ZIO::DataStream> mData;
    ZUtils::Ptr<ZIO::Codec> mCodec;
    ZUtils::Ptr<HVIO::WriteStream> mOut;
    bool mLimited = false;
    std::vector<ZUtils::UUID> mAllowed;
};

} // namespace HVNet
