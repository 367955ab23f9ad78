// "ZToolMeta::CountCodec": a codec that stores nothing. Handed to the persist operation
// of a described object, it lets the object code its fields as when writing, ignores
// every value and turns every reference the object codes into a used entry of the
// object's record (with its reference flags; 0x80 added inside embedded objects).
#pragma once

#include "zio/Persistent.h"
#include "ztoolmeta/ToolMeta.h"
#include "zutils/Implement.h"

namespace ZToolMeta {

class CountCodec final : public ZUtils::Implement<ZIO::Codec> {
public:
    // `databaseId`: the database of object ids coded without one; `record` receives
    // the references (held without a reference: it outlives the persist).
    CountCodec(const ZUtils::UUID& databaseId, ObjectMeta* record) : mDatabaseId(databaseId), mRecord(record) {}

    ZUtils::Result beginRead(ZIO::ReadStream*) override { return ZUtils::kNotImplemented; }
    ZUtils::Result beginWrite(ZIO::WriteStream*) override { return ZUtils::kNotImplemented; }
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
    ZUtils::Result codeOid(const char* name, uint32_t* oid, uint32_t flags) override;
    ZUtils::Result codeSymbol(const char*, uint32_t*) override { return ZUtils::kSuccess; }
    ZUtils::Result codeString(const char*, uint32_t, char*) override { return ZUtils::kSuccess; }
    ZUtils::Result codeData(const char*, uint32_t, void*) override { return ZUtils::kSuccess; }
    ZUtils::Result codeUInt16Array(const char*, uint32_t, uint16_t*) override { return ZUtils::kSuccess; }
    ZUtils::Result codeUInt32Array(const char*, uint32_t, uint32_t*) override { return ZUtils::kSuccess; }
    ZUtils::Result codeUInt64Array(const char*, uint32_t, uint64_t*) override { return ZUtils::kSuccess; }
    ZUtils::Result codeFloatArray(const char*, uint32_t, float*) override { return ZUtils::kSuccess; }
    ZUtils::Result codeObject(const char* name, ZUtils::Unknown* outer, const ZUtils::UUID& iid, void** object,
                              uint32_t flags) override;
    ZUtils::Result codeWeakReference(const char* name, uint32_t* oid, ZUtils::UUID* dbid, uint32_t flags) override;
    ZUtils::Result syncLevel() override { return ZUtils::kSuccess; }
    ZUtils::Result setPersistCodec(ZIO::Codec*) override { return ZUtils::kNotImplemented; }

private:
    void record(const ZUtils::UUID& databaseId, uint32_t oid, uint32_t flags);

    ZUtils::UUID mDatabaseId;
    ObjectMeta* mRecord;
    uint32_t mDepth = 0;
};

} // namespace ZToolMeta
