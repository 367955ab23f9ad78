// A codec that codes nothing: every value operation gives 0 without touching the
// value, and it claims to write. Codecs that run an object's persist operation only to
// see what it refers to (the store's scan and count codecs, the tool metadata's count
// codec) give object references their own meaning over it.
#pragma once

#include "zio/Persistent.h"
#include "zutils/Implement.h"

namespace ZStore {

// Lets an object's persist operation run from start to finish with no stream behind it. Groups,
// values and references all report kSuccess, so a persist method that stops at the first failure
// still reaches the references it codes last. A derived codec overrides the reference calls it
// cares about and receives them in the order the object codes them. The class keeps no state, so
// its calls depend on no earlier ones.
class NullCodec : public ZUtils::Implement<ZIO::Codec> {
public:
    ZUtils::Result beginRead(ZIO::ReadStream*) override { return ZUtils::kNotImplemented; }
    ZUtils::Result beginWrite(ZIO::WriteStream*) override { return ZUtils::kNotImplemented; }
    // False sends persist code down its writing path, where the values are the object's own. On a
    // reading path it would go on to use values that nothing here has filled in.
    bool isReading() override { return false; }
    ZUtils::Result beginGroup(const char*) override { return ZUtils::kSuccess; }
    ZUtils::Result endGroup(const char*) override { return ZUtils::kSuccess; }
    ZUtils::Result codeInt8(const char*, int8_t*) override { return ZUtils::kSuccess; }
    ZUtils::Result codeInt16(const char*, int16_t*) override { return ZUtils::kSuccess; }
    ZUtils::Result codeInt32(const char*, int32_t*) override { return ZUtils::kSuccess; }
    ZUtils::Result codeInt64(const char*, int64_t*) override { return ZUtils::kSuccess; }
    ZUtils::Result codeUInt8(const char*, uint8_t*) override { return ZUtils::kSuccess; }
    ZUtils::Result codeUInt16(const char*, uint16_t*) override { return ZUtils::kSuccess; }
    ZUtils::Result codeUInt32(const char*, uint32_t*) override { return ZUtils::kSuccess; }
    ZUtils::Result codeUInt64(const char*, uint64_t*) override { return ZUtils::kSuccess; }
    ZUtils::Result codeSizeT(const char*, size_t*) override { return ZUtils::kSuccess; }
    ZUtils::Result codeFloat(const char*, float*) override { return ZUtils::kSuccess; }
    ZUtils::Result codeVec2f(const char*, ZMath::Vec2<float>*) override { return ZUtils::kSuccess; }
    ZUtils::Result codeVec3f(const char*, ZMath::Vec3<float>*) override { return ZUtils::kSuccess; }
    ZUtils::Result codeVec4f(const char*, ZMath::Vec4f*) override { return ZUtils::kSuccess; }
    ZUtils::Result codeQuat4f(const char*, ZMath::Quat4f*) override { return ZUtils::kSuccess; }
    ZUtils::Result codeColor4b(const char*, ZMath::Color4b*) override { return ZUtils::kSuccess; }
    ZUtils::Result codeBox3f(const char*, ZMath::Box3f*) override { return ZUtils::kSuccess; }
    ZUtils::Result codeUUID(const char*, ZUtils::UUID*) override { return ZUtils::kSuccess; }
    ZUtils::Result codeOid(const char*, uint32_t*, uint32_t) override { return ZUtils::kSuccess; }
    ZUtils::Result codeSymbol(const char*, uint32_t*) override { return ZUtils::kSuccess; }
    // Neither the length nor the buffer is looked at, so a null buffer or a zero length also gives
    // kSuccess.
    ZUtils::Result codeString(const char*, uint32_t, char*) override { return ZUtils::kSuccess; }
    ZUtils::Result codeData(const char*, uint32_t, void*) override { return ZUtils::kSuccess; }
    ZUtils::Result codeUInt16Array(const char*, uint32_t, uint16_t*) override { return ZUtils::kSuccess; }
    ZUtils::Result codeUInt32Array(const char*, uint32_t, uint32_t*) override { return ZUtils::kSuccess; }
    ZUtils::Result codeUInt64Array(const char*, uint32_t, uint64_t*) override { return ZUtils::kSuccess; }
    ZUtils::Result codeFloatArray(const char*, uint32_t, float*) override { return ZUtils::kSuccess; }
    // The holder is left as it was and gains no reference. For a Ref with oid 7, RefBase::code
    // passes a null scratch pointer, which stays null, so nothing is released afterwards.
    ZUtils::Result codeObject(const char*, ZUtils::Unknown*, const ZUtils::UUID&, void**, uint32_t) override
    {
        return ZUtils::kSuccess;
    }
    // Success matters to RefBase::code: only then, with oid 0, does it hand codeObject the slot of
    // its real target. After a failure an overriding codeObject would see just the null scratch
    // pointer.
    ZUtils::Result codeWeakReference(const char*, uint32_t*, ZUtils::UUID*, uint32_t) override
    {
        return ZUtils::kSuccess;
    }
    ZUtils::Result syncLevel() override { return ZUtils::kSuccess; }
    ZUtils::Result setPersistCodec(ZIO::Codec*) override { return ZUtils::kNotImplemented; }

protected:
    // Protected, so the class serves only as a base.
    NullCodec() = default;
};

} // namespace ZStore
