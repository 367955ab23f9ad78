// The value operations both persistence codecs share: numbers one by one and in
// counted arrays, and the values stored as one unsigned 32-bit word (a count, a colour)
// or as a run of floats (vectors, quaternions, boxes: FloatRuns.h), coded here once
// over the three coders a codec `Derived` gives:
//
//     template <typename T>  // an integer type or float
//     ZUtils::Result codeNumber(const char* kind, const char* name, T* value);
//     template <typename T>
//     ZUtils::Result codeNumbers(const char* kind, const char* name, uint32_t count, T* values);
//     ZUtils::Result codeRun(const char* kind, const char* name, float* run, uint32_t count);
//
// `kind` is the value's type name: the XML codec's element; the binary codec drops it.
// The members are instantiated once, beside the codec's coders, by an explicit
// instantiation in the codec's source file (the header declares it extern).
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "FloatRuns.h"
#include "IOLog.h"
#include "ObjectGraphCodec.h"
#include "zio/BinaryFormat.h"
#include "zmath/Color.h"

namespace ZIO {

template <class Derived>
class ValueCodec : public ObjectGraphCodec {
public:
    ZUtils::Result codeInt8(const char* name, int8_t* value) override
    {
        return derived().codeNumber("int8", name, value);
    }
    ZUtils::Result codeInt16(const char* name, int16_t* value) override
    {
        return derived().codeNumber("int16", name, value);
    }
    ZUtils::Result codeInt32(const char* name, int32_t* value) override
    {
        return derived().codeNumber("int32", name, value);
    }
    ZUtils::Result codeInt64(const char* name, int64_t* value) override
    {
        return derived().codeNumber("int64", name, value);
    }
    ZUtils::Result codeUInt8(const char* name, uint8_t* value) override
    {
        return derived().codeNumber("uint8", name, value);
    }
    ZUtils::Result codeUInt16(const char* name, uint16_t* value) override
    {
        return derived().codeNumber("uint16", name, value);
    }
    ZUtils::Result codeUInt32(const char* name, uint32_t* value) override
    {
        return derived().codeNumber("uint32", name, value);
    }
    ZUtils::Result codeUInt64(const char* name, uint64_t* value) override
    {
        return derived().codeNumber("uint64", name, value);
    }
    ZUtils::Result codeFloat(const char* name, float* value) override
    {
        return derived().codeNumber("float", name, value);
    }
    // The flags mean nothing to a plain codec.
    ZUtils::Result codeOid(const char* name, uint32_t* oid, uint32_t) override
    {
        return derived().codeNumber("oid", name, oid);
    }
    ZUtils::Result codeUInt16Array(const char* name, uint32_t count, uint16_t* values) override
    {
        return derived().codeNumbers("uint16", name, count, values);
    }
    ZUtils::Result codeUInt32Array(const char* name, uint32_t count, uint32_t* values) override
    {
        return derived().codeNumbers("uint32", name, count, values);
    }
    ZUtils::Result codeUInt64Array(const char* name, uint32_t count, uint64_t* values) override
    {
        return derived().codeNumbers("uint64", name, count, values);
    }
    ZUtils::Result codeFloatArray(const char* name, uint32_t count, float* values) override
    {
        return derived().codeNumbers("float", name, count, values);
    }
    // Writing a size of 2^32 or more fails.
    ZUtils::Result codeSizeT(const char* name, size_t* value) override;
    ZUtils::Result codeColor4b(const char* name, ZMath::Color4b* value) override;
    ZUtils::Result codeVec2f(const char* name, ZMath::Vec2<float>* value) override
    {
        return codeAsRun("Vec2f", name, value);
    }
    ZUtils::Result codeVec3f(const char* name, ZMath::Vec3<float>* value) override
    {
        return codeAsRun("Vec3f", name, value);
    }
    ZUtils::Result codeVec4f(const char* name, ZMath::Vec4f* value) override { return codeAsRun("Vec4f", name, value); }
    ZUtils::Result codeQuat4f(const char* name, ZMath::Quat4f* value) override
    {
        return codeAsRun("Quat4f", name, value);
    }
    ZUtils::Result codeBox3f(const char* name, ZMath::Box3f* value) override { return codeAsRun("Box3f", name, value); }

private:
    Derived& derived() { return static_cast<Derived&>(*this); }

    template <class T>
    ZUtils::Result codeAsRun(const char* kind, const char* name, T* value);
};

template <class Derived>
ZUtils::Result ValueCodec<Derived>::codeSizeT(const char* name, size_t* value)
{
    if (mWrite && *value > 0xFFFFFFFFu)
        return ZUtils::raiseError(BinaryFormat::kFormatError, "Format error: a size of 4 GB or more cannot be stored",
                                  ioCategory());
    uint32_t count = static_cast<uint32_t>(*value);
    ZUtils::Result result = derived().codeNumber("size_t", name, &count);
    if (ZUtils::succeeded(result) && mRead)
        *value = count;
    return result;
}

template <class Derived>
ZUtils::Result ValueCodec<Derived>::codeColor4b(const char* name, ZMath::Color4b* value)
{
    uint32_t word = value->value();
    ZUtils::Result result = derived().codeNumber("Color4b", name, &word);
    if (ZUtils::succeeded(result) && mRead)
        value->setValue(word);
    return result;
}

template <class Derived>
template <class T>
ZUtils::Result ValueCodec<Derived>::codeAsRun(const char* kind, const char* name, T* value)
{
    return codeFloatRun(value, static_cast<bool>(mRead),
                        [&](float* run, uint32_t count) { return derived().codeRun(kind, name, run, count); });
}

} // namespace ZIO
