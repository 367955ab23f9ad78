// Codes fields straight through a codec into memory and back (the I/O layer's round
// trips), for the stored forms that live inside another object's stored form.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "zio/BinaryCodec.h"
#include "zio/Persistent.h"
#include "zio/XMLCodec.h"
#include "ziotest/CodecRoundTrip.h"
#include "ztest/LogRecorder.h"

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

// A new N (no outer) read from the object's stored form at `version`, both inside the
// group "object"; null, with the failure reported, when nothing was written or the
// read fails.
template <class N>
ZUtils::Ptr<N> storedCopy(const ZUtils::UUID& codec, ZIO::Persistent* object, uint32_t version)
{
    const std::string bytes = writeFields(codec, [&](ZIO::Codec* c) { return persistGrouped(c, object, version); });
    EXPECT_FALSE(bytes.empty());
    if (bytes.empty())
        return nullptr;
    auto copy = ZUtils::make<N>(nullptr);
    const ZUtils::Result read =
        readFields(codec, bytes, [&](ZIO::Codec* c) { return persistGrouped(c, copy.get(), version); });
    EXPECT_EQ(read, ZUtils::kSuccess);
    return ZUtils::succeeded(read) ? copy : nullptr;
}

// The object's stored form written at `version` and read back as the next version:
// refused (kFailure), with one "Version not supported" in the log.
inline void expectNextVersionRefused(const ZUtils::UUID& codec, ZIO::Persistent* object, uint32_t version)
{
    std::string bytes = writeFields(codec, [&](ZIO::Codec* c) { return persistGrouped(c, object, version); });
    ZTest::LogRecorder log;
    EXPECT_EQ(readFields(codec, bytes, [&](ZIO::Codec* c) { return object->persist(c, version + 1); }),
              ZUtils::kFailure);
    EXPECT_EQ(log.count("Version not supported"), 1u);
}

} // namespace RenderablesTest
