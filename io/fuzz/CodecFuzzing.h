// What the codec fuzz targets share: a persistent class whose objects form a tree,
// and a fixed sequence of fields (objects, values of every size, strings, data,
// symbols, groups) that the targets read from random bytes the way a persistent
// class would.
#pragma once

#include <stdint.h>

#include "zio/MemoryStream.h"
#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "zmath/Box.h"
#include "zmath/Quat.h"
#include "zmath/Vec4f.h"
#include "zmath/Vector.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace CodecFuzzing {

// A stored node: values, a bounded label, and up to two child nodes.
class Node : public ZUtils::Implement<ZIO::Persistent> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{9C1F4A2E-6B3D-4E58-A7F0-1D2C3B4A5E6F}");
    // The longest label length persist accepts; its buffer holds one byte more.
    static constexpr uint32_t kMaxLabel = 256;

    // The only part of a node that outlives persist: the other coded values are locals there and
    // are dropped on return.
    ZUtils::Ptr<ZIO::Persistent> children[2];

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        // The 1 must match the version test in persist, which refuses any other number.
        return ZIO::describePersistent(info, kCLSID, 1);
    }
    // Each step runs only while the result is still a success, so the first failure skips the rest
    // and is what the caller gets, with the group possibly left open.
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override
    {
        if (version != 1)
            return ZUtils::kFailure;
        // The initial values matter when a node is written, as they are then what goes into the
        // stream: baseVersion has to be 1 to pass the check below.
        uint32_t baseVersion = 1;
        int16_t small = 0;
        uint64_t wide = 0;
        uint32_t length = 0;
        char label[kMaxLabel + 1];
        ZUtils::Result result = codec->beginGroup("Base");
        if (ZUtils::succeeded(result))
            result = codec->codeUInt32("version", &baseVersion);
        if (ZUtils::succeeded(result) && baseVersion != 1)
            result = ZUtils::kFailure;
        if (ZUtils::succeeded(result))
            result = codec->codeInt16("small", &small);
        if (ZUtils::succeeded(result))
            result = codec->endGroup("Base");
        // In the binary form the closed group ends its chunk, so this value starts a new one: a
        // 4-byte header, a 4-byte gap, then the value on a multiple of 8.
        if (ZUtils::succeeded(result))
            result = codec->codeUInt64("wide", &wide);
        if (ZUtils::succeeded(result))
            result = codec->codeUInt32("length", &length);
        // The length comes from the stream, so it is bounded before it sizes the read into label:
        // 256 gives 257 bytes, exactly the buffer, while 0xFFFFFFFF would wrap to 0 when 1 is
        // added.
        if (ZUtils::succeeded(result) && length > kMaxLabel)
            result = ZUtils::kFailure;
        if (ZUtils::succeeded(result))
            result = codec->codeString("label", length + 1, label);
        // When the second child fails, the first stays in its Ptr and is released with the node.
        for (ZUtils::Ptr<ZIO::Persistent>& child : children)
            if (ZUtils::succeeded(result))
                result = codec->codeObject("child", nullptr, ZIO::Persistent::kIID, child.putVoid(), 0);
        return result;
    }
    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }
};

// Registration lets a codec create a node from the class id in a stream.
inline const ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<Node>> sNode(
    Node::kCLSID, "Fuzz::CNode", "A node of the fuzzed streams");

// Codes the fields in order until one fails.
inline void readFields(ZIO::Codec* codec)
{
    // The second object lets a stream refer back to one already read instead of storing it in
    // full.
    ZUtils::Ptr<ZIO::Persistent> root, again;
    // The plain values from here on start out unset and serve only as outputs, so the codec must
    // be open for reading.
    int8_t i8;
    uint32_t u32;
    size_t count;
    float f;
    ZMath::Vec3<float> v3;
    ZMath::Vec4f v4;
    ZMath::Quat4f q;
    ZMath::Box3f box;
    ZUtils::UUID id;
    uint32_t symbol;
    char text[16];
    uint8_t data[40];
    uint64_t wide[3];
    uint32_t oid;
    ZUtils::UUID dbid;
    // The order and names are the layout the inputs have to follow; changing them makes existing
    // seeds fail earlier. The && chain stops at the first failure.
    bool ok = ZUtils::succeeded(codec->codeObject("root", nullptr, ZIO::Persistent::kIID, root.putVoid(), 0)) &&
              ZUtils::succeeded(codec->codeObject("again", nullptr, ZIO::Persistent::kIID, again.putVoid(), 0)) &&
              ZUtils::succeeded(codec->beginGroup("values")) && ZUtils::succeeded(codec->codeInt8("i8", &i8)) &&
              ZUtils::succeeded(codec->codeUInt32("u32", &u32)) &&
              ZUtils::succeeded(codec->codeSizeT("count", &count)) && ZUtils::succeeded(codec->codeFloat("f", &f)) &&
              ZUtils::succeeded(codec->codeVec3f("v3", &v3)) && ZUtils::succeeded(codec->codeVec4f("v4", &v4)) &&
              ZUtils::succeeded(codec->codeQuat4f("q", &q)) && ZUtils::succeeded(codec->codeBox3f("box", &box)) &&
              ZUtils::succeeded(codec->codeUUID("id", &id)) &&
              ZUtils::succeeded(codec->codeSymbol("symbol", &symbol)) &&
              ZUtils::succeeded(codec->codeString("text", sizeof text, text)) &&
              ZUtils::succeeded(codec->codeData("data", sizeof data, data)) &&
              ZUtils::succeeded(codec->codeUInt64Array("wide", 3, wide)) &&
              ZUtils::succeeded(codec->codeWeakReference("weak", &oid, &dbid, 0)) &&
              ZUtils::succeeded(codec->endGroup("values"));
    if (ok)
        codec->syncLevel();
}

// A stream that holds the bytes and then ends.
inline ZUtils::Ptr<ZIO::ReadStream> closedStream(const uint8_t* data, size_t size)
{
    ZIO::CDataStream pipe;
    ZUtils::Ptr<ZIO::WriteStream> out;
    out.query(pipe.get());
    uint32_t written = 0;
    // The size is cut to 32 bits, so callers turn away larger inputs first.
    out->write(data, static_cast<uint32_t>(size), &written, true);
    // Closing after the write gives the reader its end.
    pipe->close();
    ZUtils::Ptr<ZIO::ReadStream> in;
    in.query(pipe.get());
    // The returned pointer keeps the stream alive once the local ones are gone.
    return in;
}

// Damaged streams are the normal case here: their errors are expected.
inline void quietExpectedErrors()
{
    // Being static, these are made on the first call and last until the program ends, so targets
    // can call this for every input.
    static ZUtils::ErrorSuppression quietFailure(ZUtils::kFailure);
    static ZUtils::ErrorSuppression quietInvalid(ZUtils::kInvalidData);
    // The same code as BinaryFormat::kFormatError.
    static ZUtils::ErrorSuppression quietFormat(ZUtils::resultCode(0x80040004));
    // Random bytes can name a class id that nobody registered.
    static ZUtils::ErrorSuppression quietClass(ZUtils::kClassNotAvailable);
    static ZUtils::ErrorSuppression quietInterface(ZUtils::kNoInterface);
    static ZUtils::ErrorSuppression quietAggregation(ZUtils::kNoAggregation);
}

} // namespace CodecFuzzing
