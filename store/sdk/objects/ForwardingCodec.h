// Codecs that stand between a persist operation and a stream codec: every operation
// goes to the stream codec unchanged unless a derived codec gives it its own meaning
// (object references, weak references, object ids). The codec that codes nothing is
// zstore/NullCodec.h.
#pragma once

#include "zio/CodecReadBound.h"
#include "zio/Persistent.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZStore {

// Every operation looks at the stream codec at the moment of the call, so one instance can serve
// several streams in turn: ReloadCodec sets mStream in begin and drops it in end. A coding call
// made while mStream is null returns kFailure and leaves the caller's value as it was, so the
// result has to be checked before the value is used.
class ForwardingCodec : public ZUtils::Implement<ZIO::Codec, ZIO::CodecReadBound> {
public:
    // ReloadCodec refuses this call and beginWrite with kNotImplemented, because its stream codec
    // is handed to it by begin.
    ZUtils::Result beginRead(ZIO::ReadStream* s) override { return to() ? mStream->beginRead(s) : none(); }
    ZUtils::Result beginWrite(ZIO::WriteStream* s) override { return to() ? mStream->beginWrite(s) : none(); }
    // True while there is no stream codec.
    bool isReading() override { return to() ? mStream->isReading() : true; }
    // No depth is kept here. The caller pairs beginGroup with endGroup, and mStream has to stay
    // the same between the two, or the end reaches another codec than the beginning did.
    ZUtils::Result beginGroup(const char* n) override { return to() ? mStream->beginGroup(n) : none(); }
    ZUtils::Result endGroup(const char* n) override { return to() ? mStream->endGroup(n) : none(); }
    // The scalar operations pass the caller's pointer on as it is, so in reading the stream codec
    // stores straight into the caller's field, with no copy in between.
    ZUtils::Result codeInt8(const char* n, int8_t* v) override { return to() ? mStream->codeInt8(n, v) : none(); }
    ZUtils::Result codeInt16(const char* n, int16_t* v) override { return to() ? mStream->codeInt16(n, v) : none(); }
    ZUtils::Result codeInt32(const char* n, int32_t* v) override { return to() ? mStream->codeInt32(n, v) : none(); }
    ZUtils::Result codeInt64(const char* n, int64_t* v) override { return to() ? mStream->codeInt64(n, v) : none(); }
    ZUtils::Result codeUInt8(const char* n, uint8_t* v) override { return to() ? mStream->codeUInt8(n, v) : none(); }
    ZUtils::Result codeUInt16(const char* n, uint16_t* v) override { return to() ? mStream->codeUInt16(n, v) : none(); }
    ZUtils::Result codeUInt32(const char* n, uint32_t* v) override { return to() ? mStream->codeUInt32(n, v) : none(); }
    ZUtils::Result codeUInt64(const char* n, uint64_t* v) override { return to() ? mStream->codeUInt64(n, v) : none(); }
    ZUtils::Result codeSizeT(const char* n, size_t* v) override { return to() ? mStream->codeSizeT(n, v) : none(); }
    ZUtils::Result codeFloat(const char* n, float* v) override { return to() ? mStream->codeFloat(n, v) : none(); }
    ZUtils::Result codeVec2f(const char* n, ZMath::Vec2<float>* v) override
    {
        return to() ? mStream->codeVec2f(n, v) : none();
    }
    ZUtils::Result codeVec3f(const char* n, ZMath::Vec3<float>* v) override
    {
        return to() ? mStream->codeVec3f(n, v) : none();
    }
    ZUtils::Result codeVec4f(const char* n, ZMath::Vec4f* v) override
    {
        return to() ? mStream->codeVec4f(n, v) : none();
    }
    ZUtils::Result codeQuat4f(const char* n, ZMath::Quat4f* v) override
    {
        return to() ? mStream->codeQuat4f(n, v) : none();
    }
    ZUtils::Result codeColor4b(const char* n, ZMath::Color4b* v) override
    {
        return to() ? mStream->codeColor4b(n, v) : none();
    }
    ZUtils::Result codeBox3f(const char* n, ZMath::Box3f* v) override
    {
        return to() ? mStream->codeBox3f(n, v) : none();
    }
    ZUtils::Result codeUUID(const char* n, ZUtils::UUID* v) override { return to() ? mStream->codeUUID(n, v) : none(); }
    ZUtils::Result codeOid(const char* n, uint32_t* oid, uint32_t mask) override
    {
        return to() ? mStream->codeOid(n, oid, mask) : none();
    }
    ZUtils::Result codeSymbol(const char* n, uint32_t* symbol) override
    {
        return to() ? mStream->codeSymbol(n, symbol) : none();
    }
    // The size is passed on unchecked and has to describe the caller's buffer: a char[32] goes
    // with a size of 32 or less.
    ZUtils::Result codeString(const char* n, uint32_t size, char* text) override
    {
        return to() ? mStream->codeString(n, size, text) : none();
    }
    ZUtils::Result codeData(const char* n, uint32_t size, void* data) override
    {
        return to() ? mStream->codeData(n, size, data) : none();
    }
    // The count of the array operations goes on without conversion to bytes: three uint16_t values
    // are passed as 3, not 6.
    ZUtils::Result codeUInt16Array(const char* n, uint32_t count, uint16_t* values) override
    {
        return to() ? mStream->codeUInt16Array(n, count, values) : none();
    }
    ZUtils::Result codeUInt32Array(const char* n, uint32_t count, uint32_t* values) override
    {
        return to() ? mStream->codeUInt32Array(n, count, values) : none();
    }
    ZUtils::Result codeUInt64Array(const char* n, uint32_t count, uint64_t* values) override
    {
        return to() ? mStream->codeUInt64Array(n, count, values) : none();
    }
    ZUtils::Result codeFloatArray(const char* n, uint32_t count, float* values) override
    {
        return to() ? mStream->codeFloatArray(n, count, values) : none();
    }
    // A derived codec that overrides this can still reach the plain coding through mStream.
    // ReloadCodec does so for embedded objects: it reads its own kind byte first and then calls
    // mStream->codeObject, since calling its own override would read a second kind byte.
    ZUtils::Result codeObject(const char* n, ZUtils::Unknown* outer, const ZUtils::UUID& iid, void** object,
                              uint32_t mask) override
    {
        return to() ? mStream->codeObject(n, outer, iid, object, mask) : none();
    }
    ZUtils::Result codeWeakReference(const char* n, uint32_t* oid, ZUtils::UUID* dbid, uint32_t mask) override
    {
        return to() ? mStream->codeWeakReference(n, oid, dbid, mask) : none();
    }
    ZUtils::Result syncLevel() override { return to() ? mStream->syncLevel() : none(); }
    // The stream codec's bound: what it reads, these codecs read.
    uint64_t readBound() override { return to() ? ZIO::readBoundOf(mStream.get()) : ZIO::kUnknownReadBound; }
    // These codecs are persist codecs themselves: they take none.
    ZUtils::Result setPersistCodec(ZIO::Codec*) override { return ZUtils::kNotImplemented; }

protected:
    // A new codec has no stream: isReading gives true and the coding operations fail until a
    // derived class sets mStream.
    ForwardingCodec() = default;

    bool to() const { return mStream.get() != nullptr; }
    // The result of an operation without a stream codec.
    static ZUtils::Result none() { return ZUtils::kFailure; }

    // Holds a reference, so the stream codec lives until a derived codec replaces or clears the
    // pointer. Clear it once a decoding is over, or the stream stays alive as long as this codec.
    ZUtils::Ptr<ZIO::Codec> mStream;
};

} // namespace ZStore
