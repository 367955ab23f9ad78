// A persistence codec that prints what an object writes about itself, one line per
// field ("name: value"), indented by one tab per open group (at most 1023), instead
// of storing it. Objects write into it (it is never reading); it fails only when asked
// to start a stream.
#pragma once

#include <stdint.h>

#include <string>
#include <type_traits>

#include "zio/Persistent.h"
#include "zutils/Implement.h"
#include "zutils/Logger.h"

namespace ZStore {

// "Name: \"n\"" or "ID: n" for a stored object, "PTR: p" for another, "null" for none;
// then ", Type: <class name>" for a persistent object (", " when its class has no
// factory).
std::string describeObject(ZUtils::Unknown* object);
// "Type: <class name>" of a persistent object's class, "" when it has no factory.
std::string typeDescription(ZIO::Persistent* object);
// Prints the object's fields to the logger; the result of its persist.
ZUtils::Result printObject(ZIO::Persistent* object, ZUtils::Logger* output);

class PrintCodec final : public ZUtils::Implement<ZIO::Codec> {
public:
    static constexpr int32_t kMaxIndent = 1023;

    // The logger is not counted: the caller keeps it alive while the codec is used.
    explicit PrintCodec(ZUtils::Logger* output) : mOutput(output) {}

    ZUtils::Result beginRead(ZIO::ReadStream*) override { return ZUtils::kFailure; }
    ZUtils::Result beginWrite(ZIO::WriteStream*) override { return ZUtils::kFailure; }
    bool isReading() override { return false; }
    ZUtils::Result beginGroup(const char* name) override;
    ZUtils::Result endGroup(const char* name) override;
    ZUtils::Result codeInt8(const char* name, int8_t* value) override { return integer(name, *value); }
    ZUtils::Result codeInt16(const char* name, int16_t* value) override { return integer(name, *value); }
    ZUtils::Result codeInt32(const char* name, int32_t* value) override { return integer(name, *value); }
    ZUtils::Result codeInt64(const char* name, int64_t* value) override { return integer(name, *value); }
    ZUtils::Result codeUInt8(const char* name, uint8_t* value) override { return integer(name, *value); }
    ZUtils::Result codeUInt16(const char* name, uint16_t* value) override { return integer(name, *value); }
    ZUtils::Result codeUInt32(const char* name, uint32_t* value) override { return integer(name, *value); }
    ZUtils::Result codeUInt64(const char* name, uint64_t* value) override { return integer(name, *value); }
    ZUtils::Result codeSizeT(const char* name, size_t* value) override
    {
        return line(name, "%d", static_cast<int32_t>(*value));
    }
    ZUtils::Result codeFloat(const char* name, float* value) override;
    ZUtils::Result codeVec2f(const char* name, ZMath::Vec2<float>* value) override;
    ZUtils::Result codeVec3f(const char* name, ZMath::Vec3<float>* value) override;
    ZUtils::Result codeVec4f(const char* name, ZMath::Vec4f* value) override;
    ZUtils::Result codeQuat4f(const char* name, ZMath::Quat4f* value) override;
    ZUtils::Result codeColor4b(const char* name, ZMath::Color4b* value) override;
    ZUtils::Result codeBox3f(const char* name, ZMath::Box3f* value) override;
    ZUtils::Result codeUUID(const char* name, ZUtils::UUID* value) override;
    ZUtils::Result codeOid(const char* name, uint32_t* oid, uint32_t flags) override;
    ZUtils::Result codeSymbol(const char* name, uint32_t* symbol) override;
    ZUtils::Result codeString(const char* name, uint32_t size, char* text) override;
    // Blocks and arrays print their type alone.
    ZUtils::Result codeData(const char* name, uint32_t, void*) override { return line(name, "uint8_t[...]"); }
    ZUtils::Result codeUInt16Array(const char* name, uint32_t, uint16_t*) override
    {
        return line(name, "uint16_t[...]");
    }
    ZUtils::Result codeUInt32Array(const char* name, uint32_t, uint32_t*) override
    {
        return line(name, "uint32_t[...]");
    }
    ZUtils::Result codeUInt64Array(const char* name, uint32_t, uint64_t*) override
    {
        return line(name, "uint64_t[...]");
    }
    ZUtils::Result codeFloatArray(const char* name, uint32_t, float*) override { return line(name, "float[...]"); }
    ZUtils::Result codeObject(const char* name, ZUtils::Unknown* outer, const ZUtils::UUID& iid, void** object,
                              uint32_t flags) override;
    ZUtils::Result codeWeakReference(const char* name, uint32_t* oid, ZUtils::UUID* dbid, uint32_t flags) override;
    ZUtils::Result syncLevel() override { return ZUtils::kSuccess; }
    ZUtils::Result setPersistCodec(ZIO::Codec*) override { return ZUtils::kSuccess; }

private:
    // One tab per open group, at most kMaxIndent.
    std::string indentation() const;
    // Writes the indentation, the field name and the formatted value; kSuccess.
    ZUtils::Result line(const char* name, const char* format, ...) __attribute__((format(printf, 3, 4)));
    // A signed integer in decimal, an unsigned one likewise.
    template <typename T>
    ZUtils::Result integer(const char* name, T value)
    {
        if constexpr (std::is_signed_v<T>)
            return line(name, "%lld", static_cast<long long>(value));
        else
            return line(name, "%llu", static_cast<unsigned long long>(value));
    }

    ZUtils::Logger* mOutput;
    int32_t mDepth = 0;
};

} // namespace ZStore
