// The binary persistence codec: objects and their fields coded to and from a
// "CORV0200" byte stream (the layout is in BinaryFormat.h).
//
//     ZIO::CBinaryCodec codec;                       // a new codec for one stream
//     codec->beginWrite(stream);
//     codec->codeObject("root object", nullptr, ZIO::Persistent::kIID, (void**)&object, 0);
//     codec->syncLevel();                            // writes out the last chunk
//
// Reading mirrors writing: beginRead, then the same calls; codeObject creates the
// stored objects by class id (they belong to the caller).
#pragma once

#include "zio/Persistent.h"
#include "zutils/Ptr.h"

namespace ZIO {

class CBinaryCodec : public ZUtils::Ptr<Codec> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{7A2B9351-6397-11D7-9C53-0050DADF7A2A}");
    CBinaryCodec() : Ptr(kCLSID) {}
};

} // namespace ZIO
