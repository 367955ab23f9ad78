// Codes fields straight through a codec into memory and back (the I/O layer's round
// trips), for the stored forms that live inside another object's stored form.
#pragma once

#include "zio/BinaryCodec.h"
#include "zio/Persistent.h"
#include "zio/XMLCodec.h"
#include "ziotest/CodecRoundTrip.h"

namespace RenderablesTest {

using ZIOTest::CodeFields;
using ZIOTest::readFields;
using ZIOTest::writeFields;

// The object's stored form inside the group "object" (one root for the XML codec).
inline ZUtils::Result persistGrouped(ZIO::Codec* codec, ZIO::Persistent* object, uint32_t version)
{
    ZUtils::Result result = codec->beginGroup("object");
    if (ZUtils::succeeded(result))
        result = object->persist(codec, version);
    return ZUtils::failed(result) ? result : codec->endGroup("object");
}

} // namespace RenderablesTest
