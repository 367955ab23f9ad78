// The XML persistence codec: every coded value becomes an element named after its
// type ("int32", "string", "object" ...) with the field name as its "name"
// attribute. The document is built in memory and written out as a whole by
// syncLevel; reading parses the whole stream first (without network access and
// without loading external entities or DTDs), then walks the tree.
//
//     ZIO::CXMLCodec codec;
//     codec->beginWrite(stream);
//     codec->codeObject("scene", nullptr, ZIO::Persistent::kIID, (void**)&object, 0);
//     codec->syncLevel();                            // serialises the document
#pragma once

#include "zio/Persistent.h"
#include "zutils/Ptr.h"

namespace ZIO {

class CXMLCodec : public ZUtils::Ptr<Codec> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{7A2B9352-6397-11D7-9C53-0050DADF7A2A}");
    CXMLCodec() : Ptr(kCLSID) {}
};

} // namespace ZIO
